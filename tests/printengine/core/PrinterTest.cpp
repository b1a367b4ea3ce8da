/*
 * Exercises the platform Printer wrapper and the job members built on it. The printer list must
 * end with the built-in PDF and raster printers. The raster printer renders each page to an image
 * and writes numbered files, while the PDF printer writes a file that killDoc removes. The
 * settings tests check which paper, orientation, quality and copy values are accepted. The
 * job-level tests check how each refusal is reported: by a message box, an Errore exception, a
 * failing HRESULT or silence, with dialog and message answers queued on the fixture beforehand.
 */
#include <QPainter>
#include <QTemporaryDir>

#include "Errore.h"
#include "JobTestSupport.h"
#include "Registry.h"

using namespace velmora;
using platform::Printer;

TEST(Printer, BuiltInPrintersAreListedAfterTheInstalledOnes) {
    const QStringList all = Printer::availablePrinterNames();
    // Even with nothing installed, the two built-ins are expected at the end: the PDF printer
    // second to last and the raster printer last.
    ASSERT_GE(all.size(), 2);
    EXPECT_EQ(all[all.size() - 2], Printer::pdfPrinterName());
    EXPECT_EQ(all.last(), Printer::rasterPrinterName());
    EXPECT_TRUE(all.contains(Printer::defaultPrinterName()));
    // With no installed printer, the default falls back to the PDF printer.
    if (Printer::installedPrinterNames().isEmpty()) {
        EXPECT_EQ(Printer::defaultPrinterName(), Printer::pdfPrinterName());
    }
}

TEST(Printer, RasterPrinterMakesOneImagePerPage) {
    QTemporaryDir dir;
    Printer p(Printer::rasterPrinterName());
    ASSERT_EQ(p.kind(), Printer::Kind::Raster);
    ASSERT_TRUE(p.setResolution(100));
    // A4 is 210 x 297 mm, so at 100 dpi it is 210 / 25.4 * 100 = 826.8 and 297 / 25.4 * 100 =
    // 1169.3, each rounded to the nearest pixel.
    EXPECT_EQ(p.pageSizePixels(), QSize(827, 1169));  // A4 at 100 dpi
    p.setOutputFile(dir.filePath("page.png"));
    // The first painter() call opens the document, so the black square lands on page 1.
    p.painter()->fillRect(QRect(0, 0, 10, 10), Qt::black);
    // newPage moves to page 2, which stays blank and white.
    EXPECT_TRUE(p.newPage());
    EXPECT_EQ(p.page(), 2);
    ASSERT_TRUE(p.endDoc());
    ASSERT_EQ(p.rasterPages().size(), 2);
    EXPECT_EQ(p.rasterPages()[0].pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(p.rasterPages()[1].pixelColor(5, 5), QColor(Qt::white));
    // The single output name page.png is expanded to one file per page with a -N suffix.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("page-1.png")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("page-2.png")));
    // After endDoc the page counter is back at 1.
    EXPECT_EQ(p.page(), 1);
}

TEST(Printer, SettingsAndRefusals) {
    Printer p(Printer::rasterPrinterName());
    p.setResolution(50);
    EXPECT_TRUE(p.setOrientation(Printer::Landscape));
    // Landscape swaps A4's 210 x 297 to 297 x 210.
    EXPECT_EQ(p.pageSizeMillimetres(), QSizeF(297, 210));
    // A5 in landscape then reports 210 x 148.
    EXPECT_TRUE(p.setPaperSize(11));  // A5
    EXPECT_EQ(p.pageSizeMillimetres(), QSizeF(210, 148));
    EXPECT_FALSE(p.setPaperSize(16));  // no such code
    // Orientation 3 is refused, as 0 is at the job level below; the refused paper code leaves 11
    // in place, as the next check shows.
    EXPECT_FALSE(p.setOrientation(3));
    EXPECT_EQ(p.paperSize(), 11);
    // PaperUser keeps the millimetre size already in use rather than switching to another.
    EXPECT_TRUE(p.setPaperSize(Printer::PaperUser));  // keeps the size in use
    EXPECT_EQ(p.pageSizeMillimetres(), QSizeF(210, 148));
    // -1 is accepted and -7 refused; the refusal leaves -1 in place.
    EXPECT_TRUE(p.setPrintQuality(-1));
    EXPECT_FALSE(p.setPrintQuality(-7));
    EXPECT_EQ(p.printQuality(), -1);
    // The raster printer refuses more than one copy, and the count stays 1.
    EXPECT_FALSE(p.setCopies(2));
    EXPECT_EQ(p.copies(), 1);
    // With no unprintable margin set, the origin offset is zero.
    EXPECT_EQ(p.physicalOffsetPixels(), QPoint(0, 0));
}

TEST(Printer, PdfPrinterWritesAndKillRemoves) {
    QTemporaryDir dir;
    Printer p(Printer::pdfPrinterName());
    p.setOutputFile(dir.filePath("a.pdf"));
    // The PDF printer defaults to 1200 dpi, so the A4 width is about 210 / 25.4 * 1200 ≈ 9921
    // pixels.
    EXPECT_EQ(p.resolution(), 1200);
    EXPECT_NEAR(p.pageSizePixels().width(), 210 / 25.4 * 1200, 10);  // A4 in whole points
    p.painter()->drawLine(0, 0, 100, 100);
    // The first painter() call opened a.pdf, so the printer now reports that it is printing.
    EXPECT_TRUE(p.isPrinting());
    EXPECT_FALSE(p.setOrientation(Printer::Landscape));  // not in the middle of a document
    ASSERT_TRUE(p.endDoc());
    QFile f(dir.filePath("a.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every PDF file starts with the five bytes %PDF-.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    f.close();
    p.setOutputFile(dir.filePath("b.pdf"));
    // painter() is called only to open b.pdf; killDoc then abandons the document and deletes the
    // partial file.
    p.painter();
    p.killDoc();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("b.pdf")));
}

namespace {
// A list control as the preview window offers one.
class FakeList : public com::EarlyBound<IListaStampanti> {
public:
    // Filled by AddItem and emptied by Clear.
    QStringList items;
    // Starts at -2; Clear resets it to -1, and put_ListIndex stores the row selected.
    int32_t index = -2;
    // Answers IUnknown, IDispatch and IListaStampanti with the same interface pointer.
    com::HRESULT QueryInterface(com::REFIID riid, void** ppv) override {
        if (riid == com::IID_IUnknown || riid == com::IID_IDispatch ||
            riid == IID_IListaStampanti) {
            *ppv = static_cast<IListaStampanti*>(this);
            return com::S_OK;
        }
        *ppv = nullptr;
        return com::E_NOINTERFACE;
    }
    com::ULONG AddRef() override { return 1; }
    com::ULONG Release() override { return 1; }
    com::HRESULT Clear() override {
        items.clear();
        index = -1;
        return com::S_OK;
    }
    com::HRESULT AddItem(com::BSTR* item) override {
        items << com::fromBstr(*item);
        return com::S_OK;
    }
    // Index of the last item added, as a list control reports it after AddItem; -1 when the list
    // is empty.
    com::HRESULT get_NewIndex(int32_t* r) override {
        *r = static_cast<int32_t>(items.size() - 1);
        return com::S_OK;
    }
    com::HRESULT put_ListIndex(int32_t* i) override {
        index = *i;
        return com::S_OK;
    }
    com::HRESULT get_ListIndex(int32_t* r) override {
        *r = index;
        return com::S_OK;
    }
};
}  // namespace

TEST(PrinterMembers, LoadComboPrintersSelectsTheSystemPrinter) {
    JobFixture f(Printer::rasterPrinterName());
    FakeList list;
    // A stale entry checks that loading clears the list first.
    list.items << "stale";
    f.j().LoadComboPrinters(&list);
    EXPECT_EQ(list.items, Printer::availablePrinterNames());
    ASSERT_GE(list.index, 0);
    // The fixture was built on the raster printer, so that is the row selected.
    EXPECT_EQ(list.items[list.index], Printer::rasterPrinterName());
    // Through the component face too.
    IDispatch* d = &list;
    FakeList list2;
    IDispatch* d2 = &list2;
    // The IDispatch** overload fills a second list the same way and returns S_OK.
    EXPECT_EQ(f.j().LoadComboPrinters(&d2), com::S_OK);
    EXPECT_EQ(list2.items, list.items);
    (void)d;
}

TEST(PrinterMembers, CopiesRefusedIsReportedAndLeavesOne) {
    JobFixture f(Printer::rasterPrinterName());
    // Queues one answer for the single message the refusal shows.
    f.prompter.answerMessage();
    int16_t copies = 3;
    // setCopies takes its argument by reference and writes back the value actually in force, 1.
    f.j().setCopies(copies);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(f.j().Copies(), 1);
    ASSERT_EQ(f.prompter.shown().size(), 1);
    EXPECT_EQ(f.prompter.shown()[0].text,
              QStringLiteral("Impossibile impostare Numero Copie = 3 per la stampante \"") +
                  Printer::rasterPrinterName() + "\"\n\nValore della proprietà non valido");
    EXPECT_EQ(f.prompter.shown()[0].title, QStringLiteral("Velmora"));
    // Accepted: no message.
    int16_t one = 1;
    f.j().setCopies(one);
    // The count is still 1: an accepted value shows no message.
    EXPECT_EQ(f.prompter.shown().size(), 1);
}

TEST(PrinterMembers, PaperOrientationQuality) {
    JobFixture f(Printer::rasterPrinterName());
    // 8 is accepted, while 17 throws Errore and leaves 8 in place.
    f.j().setPaperSize(8);
    EXPECT_EQ(f.j().printer().paperSize(), 8);
    EXPECT_THROW(f.j().setPaperSize(17), Errore);
    EXPECT_EQ(f.j().printer().paperSize(), 8);
    // Orientation 2 is accepted and 0 throws; quality -4 is kept, and 12345 is refused with
    // neither a message nor a throw.
    f.j().setOrientation(2);
    EXPECT_EQ(f.j().printer().orientation(), 2);
    EXPECT_THROW(f.j().setOrientation(0), Errore);
    f.j().setPrintQuality(-4);
    f.j().setPrintQuality(12345);  // refused silently
    EXPECT_EQ(f.j().printer().printQuality(), -4);
    EXPECT_TRUE(f.prompter.shown().isEmpty());
    // Through the component face a refusal is an error to the caller.
    Dimensioni_Foglio bad = static_cast<Dimensioni_Foglio>(17);
    // The same refusal made through put_PaperSize becomes a failing HRESULT instead of an
    // exception.
    EXPECT_TRUE(com::FAILED(f.j().put_PaperSize(&bad)));
    QualitàDiStampa q = AltaRisoluzione;
    EXPECT_EQ(f.j().put_PrintQuality(&q), com::S_OK);
}

TEST(PrinterMembers, OffsetsFontsAndPage) {
    JobFixture f;
    // With no unprintable margins, both offsets stay zero.
    f.j().getPrinterOffsets();
    EXPECT_EQ(f.j().stato().OffsetStampanteX, 0.0f);
    EXPECT_EQ(f.j().stato().OffsetStampanteY, 0.0f);
    const int16_t n = f.j().FontCount();
    // At least one font is expected; Fonts is indexed from 0 to FontCount() - 1 and throws outside
    // that range.
    EXPECT_GT(n, 0);
    EXPECT_FALSE(f.j().Fonts(0).isEmpty());
    EXPECT_THROW(f.j().Fonts(n), Errore);
    EXPECT_THROW(f.j().Fonts(-1), Errore);
}

TEST(PrinterMembers, SetupDialog) {
    JobFixture f(Printer::rasterPrinterName());
    // Cancelled: nothing changes.
    QString name;
    // No setup answer is queued, so the dialog counts as cancelled; name is filled with the
    // current printer, and orientation 1 and paper 9 stay as they were.
    EXPECT_FALSE(f.j().ShowPrinterSetup(0, name));
    EXPECT_EQ(name, Printer::rasterPrinterName());
    EXPECT_EQ(f.j().printer().orientation(), 1);
    EXPECT_EQ(f.j().printer().paperSize(), 9);

    ImpostazioniDocumento s;
    s.orientamento = 2;
    s.copie = 1;
    s.qualita = -2;
    s.formato = 11;
    // The queued answer is applied: orientation, quality and paper take its values, and no message
    // is shown.
    f.dialogs.setupAnswers.push_back(s);
    EXPECT_TRUE(f.j().ShowPrinterSetup(0, name));
    EXPECT_EQ(f.j().printer().orientation(), 2);
    EXPECT_EQ(f.j().printer().printQuality(), -2);
    EXPECT_EQ(f.j().printer().paperSize(), 11);
    EXPECT_TRUE(f.prompter.shown().isEmpty());
}

TEST(PrinterMembers, PropertiesDialogAndUnknownPrinter) {
    JobFixture f(Printer::rasterPrinterName());
    QString name;
    // A queued true accepts the properties dialog.
    f.dialogs.propertiesAnswers.push_back(true);
    EXPECT_TRUE(f.j().ShowPrinterProperties(0, name));
    EXPECT_EQ(name, Printer::rasterPrinterName());

    QString missing = "Nessuna";
    // Two answers are queued: the first for the routine-error message, the second, vbNo, for the
    // prompt that follows it, after which later failures show nothing.
    f.prompter.answerMessage().answerMessage(platform::vbNo);
    EXPECT_FALSE(f.j().ShowPrinterProperties(0, missing));
    ASSERT_EQ(f.prompter.shown().size(), 2);
    EXPECT_TRUE(f.prompter.shown()[0].text.startsWith("Errore nella routine di stampa\r\n"));
    // Silenced: the next failure shows nothing.
    EXPECT_FALSE(f.j().ShowPrinterSetup(0, missing));
    EXPECT_EQ(f.prompter.shown().size(), 2);
}

TEST(PrinterMembers, OffsetsOfAPrinterWithMargins) {
    JobFixture f(Printer::rasterPrinterName());
    // At 600 dpi a 100-pixel left margin is 100 * 25.4 / 600 ≈ 4.2333 mm; it is reported as a
    // negative offset, and the zero top margin gives a Y offset of 0.
    ASSERT_TRUE(f.j().printer().setResolution(600));
    // 100 pixels at 600 pixels per inch on the left, none on top.
    ASSERT_TRUE(f.j().printer().setUnprintableMargins(QMarginsF(100 * 25.4 / 600, 0, 5, 5)));
    f.j().getPrinterOffsets();
    EXPECT_NEAR(f.j().stato().OffsetStampanteX, -4.2333f, 1e-4);
    EXPECT_EQ(f.j().stato().OffsetStampanteY, 0.0f);
    // The device's origin is the printable corner: (0, 0) lands 100 pixels in.
    ASSERT_TRUE(f.j().printer().setResolution(60));
    f.j().printer().painter()->fillRect(QRect(0, 0, 2, 2), Qt::black);
    f.j().printer().endDoc();
    const QImage page = f.j().printer().rasterPages().value(0);
    EXPECT_EQ(page.pixelColor(10, 0), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(9, 0), QColor(Qt::white));
}
