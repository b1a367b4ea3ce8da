/*
 * The preview window is driven through a Preview helper that builds a job with the given number of
 * pages, a scripted prompter, an in-memory settings store and a fake shell, then opens the window.
 * Answers to messages, inputs, file dialogs and printer setup are queued before the action that
 * asks for them. The prompter records what was shown, the beeps, and whether every answer was
 * used. The tests cover page navigation, printing through the raster, PNG and PDF printers, zoom
 * geometry and scrolling, stored settings, the menus and toolbar, and the exit codes of the
 * command-line tool.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "AiutiDisegno.h"
#include "FinestraDiProva.h"
#include "GeometriaAnteprima.h"
#include "Printer.h"
#include "Prompter.h"
#include "Righello.h"
#include "SettingsStore.h"
#include "ShellOpen.h"
#include "Surface.h"
#include "clsModStampa.h"
#include "frmStampa.h"

using platform::Printer;
using prova::FakeShell;
using prova::Preview;
using velmora::frmStampa;

// With one page, navigation and the typed-page field are disabled, while printing and zoom stay
// available.
TEST(FrmStampaNavigation, OnePageDisablesEveryPageCommand) {
    Preview p(1);
    frmStampa& w = p.open();
    EXPECT_EQ(w.controlli().TxtPag->text(), "1 / 1");
    for (QAction* a :
         {p.azioni().Prima, p.azioni().Precedente, p.azioni().Successiva, p.azioni().Ultima})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(w.controlli().TxtPag->isEnabled());
    EXPECT_TRUE(p.azioni().Stampa->isEnabled());
    EXPECT_TRUE(w.controlli().CmbZoom->isEnabled());
    EXPECT_TRUE(w.paginaWidget()->isVisible());
    EXPECT_EQ(w.controlli().Label11->text(), "DB Oggetti - Pag. 1 / 1");
}

TEST(FrmStampaNavigation, ButtonsMoveAndEnableByPosition) {
    Preview p(3);
    frmStampa& w = p.open();
    using Azione = QAction* velmora::Ui::AzionifrmStampa::*;
    struct Step {
        Azione key;
        int page;
        bool prev, next;
    } steps[] = {{&velmora::Ui::AzionifrmStampa::Successiva, 2, true, true},
                 {&velmora::Ui::AzionifrmStampa::Ultima, 3, true, false},
                 {&velmora::Ui::AzionifrmStampa::Precedente, 2, true, true},
                 {&velmora::Ui::AzionifrmStampa::Prima, 1, false, true}};
    for (const Step& s : steps) {
        (p.azioni().*s.key)->trigger();
        SCOPED_TRACE((p.azioni().*s.key)->text().toStdString());
        EXPECT_EQ(p.page(), s.page);
        EXPECT_EQ(w.controlli().TxtPag->text(), QString("%1 / 3").arg(s.page));
        EXPECT_EQ(p.azioni().Precedente->isEnabled(), s.prev);
        EXPECT_EQ(p.azioni().Successiva->isEnabled(), s.next);
        EXPECT_TRUE(p.azioni().Prima->isEnabled());
        EXPECT_TRUE(p.azioni().Ultima->isEnabled());
    }
}

TEST(FrmStampaNavigation, TypedPage) {
    Preview p(3);
    frmStampa& w = p.open();
    w.controlli().TxtPag->setFocus();
    // Letters are dropped, digits pass.
    w.controlli().TxtPag->clear();
    // The field drops non-digits, so "x3a" becomes "3". Return confirms it and rewrites the field
    // as "3 / 3".
    QTest::keyClicks(w.controlli().TxtPag, "x3a");
    EXPECT_EQ(w.controlli().TxtPag->text(), "3");
    QTest::keyClick(w.controlli().TxtPag, Qt::Key_Return);
    EXPECT_EQ(p.page(), 3);
    EXPECT_EQ(w.controlli().TxtPag->text(), "3 / 3");

    // Leaving without typing keeps the page.
    w.confermaTxtPag();
    EXPECT_EQ(p.page(), 3);

    // "0" and "4" are outside 1..3, and "" is no number. Each gives one exclamation message, and
    // the page stays at 3.
    for (const char* bad : {"0", "4", ""}) {
        p.prompter.answerMessage(platform::vbOK);
        w.controlli().TxtPag->setText(bad);
        w.confermaTxtPag();
        EXPECT_EQ(p.page(), 3) << bad;
    }
    EXPECT_EQ(p.prompter.messages(), QStringList(3, QStringLiteral("Numero di pagina non valido")));
    EXPECT_EQ(p.prompter.shown().last().style, platform::vbExclamation);
}

TEST(FrmStampaNavigation, RemovingTheOnlyPageHidesThePicture) {
    Preview p(1);
    frmStampa& w = p.open();
    p.prompter.answerMessage(platform::vbNo);
    w.controlli().azioni.delPage->trigger();
    EXPECT_EQ(p.job->PagineTotAnteprima(), 1);
    EXPECT_EQ(p.prompter.shown().last().text, "Eliminare la pagina corrente n° 1 ?");
    EXPECT_EQ(p.prompter.shown().last().title, "Conferma eliminazione pagina");

    // Answering yes leaves zero pages, hides the picture, clears the field and disables every
    // page-bound action. Printer setup and exit stay enabled.
    p.prompter.answerMessage(platform::vbYes);
    w.controlli().azioni.delPage->trigger();
    EXPECT_EQ(p.job->PagineTotAnteprima(), 0);
    EXPECT_EQ(p.page(), 0);
    EXPECT_FALSE(w.paginaWidget()->isVisible());
    EXPECT_TRUE(w.controlli().TxtPag->text().isEmpty());
    const velmora::Ui::AzionifrmStampa& a = p.azioni();
    for (QAction* x : {a.Stampa, a.Pagine, a.Adatta, a.Zoom, a.delPage, a.AggiungiPagina, a.Prima})
        EXPECT_FALSE(x->isEnabled()) << x->text().toStdString();
    EXPECT_TRUE(a.ShowPrinter->isEnabled());
    EXPECT_TRUE(a.Esci->isEnabled());
    EXPECT_FALSE(w.controlli().CmbZoom->isEnabled());
    EXPECT_FALSE(w.controlli().VScroll1->isEnabled());
}

TEST(FrmStampaNavigation, AddingPagesAndTheModelCheck) {
    Preview p(2);
    frmStampa& w = p.open();
    // newPage appends the page and moves to it, so 2 pages become 3 and page 3 is shown.
    w.controlli().azioni.newPage->trigger();
    EXPECT_EQ(p.job->PagineTotAnteprima(), 3);
    EXPECT_EQ(p.page(), 3);
    EXPECT_EQ(w.controlli().TxtPag->text(), "3 / 3");

    Preview m(1, Printer::rasterPrinterName(), "Modello Fattura");
    m.job->AggiungiClasseComando("Campo Colonna",
                                 "|Campo=Quantità|x1=20|x2=40|Y=100|DX=2|NCar=12|");
    frmStampa& wm = m.open();
    // A model holding a "Campo Colonna" refuses newPage with a beep and the message below.
    m.prompter.answerMessage(platform::vbOK);
    wm.controlli().azioni.newPage->trigger();
    EXPECT_EQ(m.job->PagineTotAnteprima(), 1);
    EXPECT_EQ(m.prompter.beeps(), 1);
    EXPECT_EQ(m.prompter.messages(),
              QStringList("Impossibile aggiungere Nuova Pagina, nel Modello è presente l'oggetto "
                          "'Campo Colonna' che può essere usato solo nei documenti a pagina "
                          "singola."));
    // The first menu's entry adds without the check.
    wm.controlli().azioni.AggiungiPagina->trigger();
    EXPECT_EQ(m.job->PagineTotAnteprima(), 2);
    // A model job gets the model manager's title and labels and shows the "Nuovo" action.
    EXPECT_EQ(wm.windowTitle(), "[Tessaro] - Gestore Modelli di Stampa Documenti [Vortanel]");
    EXPECT_EQ(wm.controlli().lblPag->text(), "Pagine Modello");
    EXPECT_TRUE(wm.controlli().azioni.Nuovo->isVisible());
}

TEST(FrmStampaPrinting, CurrentAllAndRangeOnTheRasterPrinter) {
    QTemporaryDir dir;
    const QString out = dir.filePath("pagine.png");
    Preview p(3);
    frmStampa& w = p.open();
    Printer& pr = p.job->printer();
    w.controlli().azioni.Successiva->trigger();
    p.prompter.answerSaveFile(out);
    // stampaP prints only the current page (page 2), and the Stampa button prints all three. Each
    // job replaces the printer's page list.
    w.controlli().azioni.stampaP->trigger();
    ASSERT_EQ(pr.rasterPages().size(), 1);

    p.prompter.answerSaveFile(out);
    w.controlli().azioni.Stampa->trigger();  // the button itself prints all
    EXPECT_EQ(pr.rasterPages().size(), 3);

    // 5-2 beeps and asks again, 2-3 prints two pages.
    p.prompter.answerInput(QString("5-2")).answerInput(QString("2-3")).answerSaveFile(out);
    w.controlli().azioni.stampaI->trigger();
    EXPECT_EQ(pr.rasterPages().size(), 2);
    EXPECT_EQ(p.prompter.beeps(), 1);
    // The last dialog shown is the save-file dialog, so the range question is the one before it.
    const auto& ask = p.prompter.shown()[p.prompter.shown().size() - 2];
    EXPECT_EQ(ask.title, "Stampa Intervallo");
    EXPECT_EQ(ask.text,
              "N* Pagine = 3\n\nSpecificare l'intervallo di pagine da stampare, Separato dal "
              "simbolo - .\nES. specificare 1-10 per stampare le pagine da 1 a 10");

    // An empty answer ends without printing; so does a cancel.
    p.prompter.answerInput(QString("")).answerInput(std::nullopt);
    const int before = p.prompter.shown().size();
    w.controlli().azioni.stampaI->trigger();
    w.controlli().azioni.stampaI->trigger();
    EXPECT_EQ(p.prompter.shown().size(), before + 2);
    EXPECT_EQ(pr.rasterPages().size(), 2);
    EXPECT_FALSE(pr.isPrinting());
    EXPECT_TRUE(p.prompter.allAnswered());
    // The preview goes on drawing on its own picture.
    EXPECT_EQ(p.job->stato().PicPrinter, w.superficie());
}

TEST(FrmStampaPrinting, OnePageDocumentPrintsOneSheet) {
    QTemporaryDir dir;
    Preview p(1);
    frmStampa& w = p.open();
    // A name with no extension gets ".png". A one-page job writes a single file with no page
    // suffix.
    p.prompter.answerSaveFile(dir.filePath("foglio"));
    w.controlli().azioni.stampaT->trigger();
    EXPECT_EQ(p.job->printer().rasterPages().size(), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList("foglio.png"));
}

// The PNG printer asks for the file as the PDF printer does and writes a
// picture per page; a page it cannot write is reported.
TEST(FrmStampaPrinting, PngPrinterAsksForTheFileAndWritesEveryPage) {
    QTemporaryDir dir;
    Preview p(3);
    // The suggested name comes from the document's base name with ".png", in the folder given to
    // setNomedir. A cancel here prints and writes nothing.
    p.job->NomeDocumento = "/archivio/fattura.DSS";
    p.job->setNomedir(dir.path());
    p.open();
    const velmora::Ui::AzionifrmStampa& a = p.azioni();
    p.prompter.answerSaveFile(std::nullopt);
    a.stampaT->trigger();
    const auto& dlg = p.prompter.shown().last();
    EXPECT_EQ(dlg.kind, platform::ScriptedPrompter::SaveFile);
    EXPECT_EQ(dlg.file.title, "Stampa su file PNG");
    EXPECT_EQ(dlg.file.fileName, "fattura.png");
    EXPECT_EQ(dlg.file.initDir, dir.path());
    EXPECT_TRUE(p.job->printer().rasterPages().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    p.prompter.answerSaveFile(dir.filePath("fattura"));
    a.stampaT->trigger();
    // With three pages, each file gets a "-N" suffix, and each image has the printer's page size
    // in pixels.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({"fattura-1.png", "fattura-2.png", "fattura-3.png"}));
    const QImage pagina(dir.filePath("fattura-2.png"));
    ASSERT_FALSE(pagina.isNull());
    EXPECT_EQ(pagina.size(), p.job->printer().pageSizePixels());

    // A file that cannot be written gives a beep and the message below, and the job is ended.
    p.prompter.answerSaveFile(QString("/nonexistent-folder/fattura.png"))
        .answerMessage(platform::vbOK);
    a.stampaP->trigger();
    EXPECT_EQ(p.prompter.beeps(), 1);
    EXPECT_EQ(p.prompter.messages(), QStringList("Errore di Stampa.\nImpossibile scrivere il file "
                                                 "\"/nonexistent-folder/fattura.png\""));
    EXPECT_FALSE(p.job->printer().isPrinting());
    EXPECT_TRUE(p.prompter.allAnswered());
}

TEST(FrmStampaPrinting, PdfPrinterAsksForTheFile) {
    QTemporaryDir dir;
    Preview p(2, Printer::pdfPrinterName());
    frmStampa& w = p.open();
    // Cancelling the file dialog leaves nothing printing. A chosen name without an extension gets
    // ".pdf".
    p.prompter.answerSaveFile(std::nullopt);
    w.controlli().azioni.stampaT->trigger();
    EXPECT_FALSE(p.job->printer().isPrinting());

    const QString out = dir.filePath("analisi");
    p.prompter.answerSaveFile(out);
    w.controlli().azioni.stampaT->trigger();
    EXPECT_TRUE(QFileInfo(out + ".pdf").size() > 0);
    EXPECT_TRUE(p.prompter.allAnswered());
}

TEST(FrmStampaZoom, PictureSizeScaleAndScrollFollowTheZoom) {
    Preview p(1);
    frmStampa& w = p.open();
    const QSizeF foglio = p.job->printer().pageSizeMillimetres();
    const double pxMm = w.pixelPerMm();
    const QSize area = w.areaPagina()->size();
    for (int z : {10, 50, 100, 150, 400}) {
        w.controlli().CmbZoom->setCurrentIndex(velmora::anteprima::indiceZoom(z));
        SCOPED_TRACE(z);
        // The area in pixels is turned into millimetres and fed to the same calculation the window
        // uses. Positions may differ by one pixel of rounding, and FattoreScala is z/100; for
        // example, 150 gives 1.5.
        const velmora::anteprima::GeometriaPagina g = velmora::anteprima::calcolaGeometria(
            area.width() / pxMm, area.height() / pxMm, foglio.width(), foglio.height(), z);
        const QRect r = w.rettangoloPagina();
        EXPECT_NEAR(r.width(), g.larghezza * pxMm, 1);
        EXPECT_NEAR(r.height(), g.altezza * pxMm, 1);
        EXPECT_NEAR(r.x(), g.PosBaseX * pxMm, 1);
        EXPECT_NEAR(r.y(), g.PosBaseY * pxMm, 1);
        EXPECT_EQ(w.controlli().VScroll1->maximum(), g.maxScrollV);
        EXPECT_EQ(w.controlli().HScroll1->maximum(), g.maxScrollH);
        EXPECT_NEAR(p.job->stato().FattoreScala, z / 100.0, 0.01);
        EXPECT_NEAR(p.job->stato().LarghezzaFoglioCm, foglio.width() / 10, 1e-4);
        // The shadow stays beside the page.
        EXPECT_EQ(w.rettangoloOmbra().size(), r.size());
        EXPECT_GE(w.rettangoloOmbra().x(), r.x());
    }
    // Zoom 400: the thumb moves page and shadow together.
    ASSERT_GT(w.controlli().VScroll1->maximum(), 30);
    const QRect before = w.rettangoloPagina();
    const QPoint shadowOffset = w.rettangoloOmbra().topLeft() - before.topLeft();
    // Scroll units are millimetres, so 30 units move the page up by 30 * pxMm pixels. The shadow
    // keeps its offset within 2 px.
    w.controlli().VScroll1->setValue(30);
    EXPECT_NEAR(w.rettangoloPagina().y(), before.y() - 30 * pxMm, 1);
    EXPECT_LE((w.rettangoloOmbra().topLeft() - w.rettangoloPagina().topLeft() - shadowOffset)
                  .manhattanLength(),
              2);

    // Dragging the page 20 mm up and 10 mm left scrolls by as much.
    w.controlli().HScroll1->setValue(0);
    w.controlli().VScroll1->setValue(0);
    w.iniziaTrascina(50, 50);
    w.trascina(40, 30);
    w.fineTrascina();
    EXPECT_EQ(w.controlli().HScroll1->value(), 10);
    EXPECT_EQ(w.controlli().VScroll1->value(), 20);

    // "Zoom 100%" and "Adatta".
    w.controlli().azioni.Zoom->trigger();
    EXPECT_EQ(w.zoomCorrente(), 100);
    // "Adatta" fits the whole page, so there is no vertical scroll and the page's bottom lies
    // inside the area.
    w.controlli().azioni.Adatta->trigger();
    EXPECT_EQ(w.controlli().VScroll1->maximum(), 0);
    EXPECT_LE(w.rettangoloPagina().bottom(), w.areaPagina()->height());
}

TEST(FrmStampaZoom, HidingTheRulersKeepsThePageCentredInView) {
    Preview p(1);
    frmStampa& w = p.open();
    w.controlli().CmbZoom->setCurrentIndex(velmora::anteprima::indiceZoom(20));
    const int32_t base = w.PosBaseY;
    // Hiding the rulers stores 0, enlarges the page area and recomputes PosBaseY, so the page is
    // drawn where PosBaseY says and still fits.
    w.controlli().azioni.Righelli->trigger();
    EXPECT_EQ(w.impostazioni().vis_Righelli, 0);
    EXPECT_FALSE(w.controlli().PicRighello[0]->isVisible());
    EXPECT_NEAR(w.rettangoloPagina().y(), w.PosBaseY * w.pixelPerMm(), 1);
    EXPECT_GE(w.PosBaseY, base);  // the area grew by the ruler
    EXPECT_TRUE(w.areaPagina()->rect().contains(w.rettangoloPagina()));
}

TEST(FrmStampaSettings, ZoomAndPanelsSurviveClosing) {
    Preview p(1);
    frmStampa& w = p.open();
    EXPECT_EQ(w.zoomCorrente(), 100);
    // whileShown runs while the modal window is up. After it closes, the store holds zoom 150,
    // command bar "0" and a width.
    w.whileShown = [](frmStampa& f) {
        f.controlli().CmbZoom->setCurrentIndex(velmora::anteprima::indiceZoom(150));
        f.controlli().azioni.RigaComandi->trigger();
    };
    w.showModal();
    EXPECT_FALSE(w.isVisible());
    const QString app = velmora::titoloLibreria();
    EXPECT_EQ(p.settings.get(app, "Zoom", "Valore", ""), "150");
    EXPECT_EQ(p.settings.get(app, "BarraComandi", "Attivo", ""), "0");
    EXPECT_FALSE(p.settings.get(app, "frmStampa", "Width", "").isEmpty());

    // A new window on the same store and job reads these values back. The rulers were never
    // touched, so they stay checked.
    frmStampa again(frmStampa::Servizi{&p.prompter, &p.settings, &p.shell});
    again.Init(p.job);
    EXPECT_EQ(again.zoomCorrente(), 150);
    EXPECT_EQ(again.impostazioni().vis_BarraComandi, 0);
    EXPECT_FALSE(again.controlli().azioni.RigaComandi->isChecked());
    EXPECT_TRUE(again.controlli().azioni.Righelli->isChecked());
}

TEST(FrmStampaSettings, PrinterChangeReturnsToTheStoredZoom) {
    Preview p(1, Printer::pdfPrinterName());
    // The stored 75 applies when the window opens. After zoom 200 and a printer change, the window
    // returns to 75, and the landscape orientation set before the change carries over to the new
    // printer.
    p.settings.save(velmora::titoloLibreria(), "Zoom", "Valore", "75");
    frmStampa& w = p.open();
    EXPECT_EQ(w.zoomCorrente(), 75);
    w.controlli().CmbZoom->setCurrentIndex(velmora::anteprima::indiceZoom(200));
    p.job->printer().setOrientation(Printer::Landscape);
    w.controlli().CmbPrinter->setCurrentText(Printer::rasterPrinterName());
    EXPECT_EQ(p.job->printer().deviceName(), Printer::rasterPrinterName());
    EXPECT_EQ(p.job->printer().orientation(), Printer::Landscape);  // remembered and applied
    EXPECT_EQ(w.zoomCorrente(), 75);
    const QSizeF foglio = p.job->printer().pageSizeMillimetres();
    EXPECT_GT(foglio.width(), foglio.height());
    EXPECT_NEAR(w.rettangoloPagina().width(), foglio.width() * 0.75 * w.pixelPerMm(), 1);
}

TEST(FrmStampaSettings, TextFactorField) {
    Preview p(1);
    frmStampa& w = p.open();
    EXPECT_EQ(w.controlli().Text8->text(), "1");
    w.controlli().Text8->selectAll();
    // A typed '.' is shown and stored as ',', giving "0,8".
    QTest::keyClicks(w.controlli().Text8, "0.8");
    EXPECT_EQ(w.controlli().Text8->text(), "0,8");
    EXPECT_FLOAT_EQ(p.job->fc, 0.8f);
    EXPECT_EQ(p.settings.get(velmora::titoloLibreria(), "FattoreStampa", "Testo", ""), "0,8");
    w.controlli().Text8->selectAll();
    QTest::keyClicks(w.controlli().Text8, "3");
    EXPECT_FLOAT_EQ(p.job->fc, 1.0f);  // outside (0, 1]
}

TEST(FrmStampaFrame, MakersLinkReportsAFailure) {
    Preview p(1);
    frmStampa& w = p.open();
    p.prompter.answerMessage(platform::vbOK);
    // The fake shell fails by default, so the click gives one message, with the double space as
    // the message is built. Once it succeeds, the second click adds none.
    QTest::mouseClick(w.controlli().Label3, Qt::LeftButton);
    EXPECT_EQ(p.shell.opened, QStringList(frmStampa::indirizzoProduttore()));
    EXPECT_EQ(p.prompter.messages(),
              QStringList("Impossibile collegarsi con  " + frmStampa::indirizzoProduttore()));
    p.shell.result = platform::SHELL_OK;
    QTest::mouseClick(w.controlli().Label3, Qt::LeftButton);
    EXPECT_EQ(p.prompter.messages().size(), 1);
}

TEST(FrmStampaFrame, FirstMenuAndItsButtonsShareOneAction) {
    Preview p(1);
    frmStampa& w = p.open();
    const velmora::Ui::frmStampa& ui = w.controlli();
    QStringList voci;
    // Entries are read with '&' removed and separators written as "-".
    for (QAction* a : ui.menuPrimo->actions())
        voci << (a->isSeparator() ? QString("-") : a->text().remove('&'));
    EXPECT_EQ(voci, QStringList({"Nuovo", "Apri", "Salva", "Salva con Nome", "Chiudi", "-",
                                 "Imposta Stampante", "Stampa", "Aggiungi Pagina", "Rimuovi Pagina",
                                 "Crea DXF", "-", "Esci"}));
    const velmora::Ui::AzionifrmStampa& a = ui.azioni;
    const QList<QAction*> bottoni = ui.Toolbar1[0]->actions();
    for (QAction* x : {a.Nuovo, a.Apri, a.Salva, a.SalvaConNome, a.Chiudi, a.ShowPrinter, a.Stampa,
                       a.CreaDXF, a.Esci}) {
        SCOPED_TRACE(x->text().toStdString());
        EXPECT_TRUE(ui.menuPrimo->actions().contains(x));
        EXPECT_TRUE(bottoni.contains(x));
        // The entry acts; only the button drops down.
        EXPECT_EQ(x->menu(), nullptr);
    }
    // The Stampa and Pagine buttons carry drop-down menus of their own, while the shared actions
    // have none.
    auto* stampa = qobject_cast<QToolButton*>(ui.Toolbar1[0]->widgetForAction(a.Stampa));
    ASSERT_NE(stampa, nullptr);
    ASSERT_NE(stampa->menu(), nullptr);
    EXPECT_EQ(stampa->menu()->actions(), QList<QAction*>({a.stampaP, a.stampaT, a.stampaI}));
    auto* pagine = qobject_cast<QToolButton*>(ui.Toolbar1[0]->widgetForAction(a.Pagine));
    ASSERT_NE(pagine, nullptr);
    ASSERT_NE(pagine->menu(), nullptr);
    EXPECT_EQ(pagine->menu()->actions(), QList<QAction*>({a.newPage, a.delPage}));
    // The top-level "Esci" is the same command.
    QAction* esci = ui.barra->actions().last();
    EXPECT_EQ(esci->text(), "&Esci");
    esci->trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST(FrmStampaFrame, PageReplayDrawsOnThePicture) {
    Preview p(1);
    frmStampa& w = p.open();
    const QImage& img = w.superficie()->image();
    ASSERT_FALSE(img.isNull());
    // The printable-area frame and the recorded line leave non-white pixels.
    int dark = 0;
    // Every other pixel in each direction is sampled, and a gray level below 100 counts as dark.
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if (qGray(img.pixel(x, y)) < 100) ++dark;
    EXPECT_GT(dark, 20);
}

TEST(FrmStampaFrame, EndDocOpensTheRealWindow) {
    platform::ScriptedPrompter prompter;
    prompter.setOnUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    platform::MemorySettingsStore settings;
    FakeShell shell;
    velmora::clsModStampa::Servizi s;
    s.prompter = &prompter;
    s.settings = &settings;
    s.printerName = Printer::rasterPrinterName();
    QStringList seen;
    // endDoc builds its window through this factory. whileShown records the title and the page
    // field, jumps to the last page and records the field again.
    s.window = [&]() -> std::unique_ptr<velmora::PreviewWindow> {
        auto w = std::make_unique<frmStampa>(frmStampa::Servizi{&prompter, &settings, &shell});
        w->whileShown = [&seen](frmStampa& f) {
            seen << f.windowTitle() << f.controlli().TxtPag->text();
            f.controlli().azioni.Ultima->trigger();
            seen << f.controlli().TxtPag->text();
        };
        return w;
    };
    auto* job = new velmora::clsModStampa(s);
    job->NomeSoftware = "Tessaro";
    job->setAnteprima(true);
    job->AggiungiClasseComando("Linea", "|x1=1|y1=1|x2=50|y2=50|");
    job->newPage();
    job->endDoc();
    EXPECT_EQ(seen, QStringList({"[Tessaro] - Anteprima di Stampa [Vortanel]", "1 / 2", "2 / 2"}));
    // After endDoc the job no longer draws on the window's picture.
    EXPECT_EQ(job->stato().PicPrinter, nullptr);
    job->Release();
}

TEST(VelmoraCli, PreviewAndDesignRefuseWhatTheyCannotOpen) {
    struct Case {
        QStringList args;
        int code;
        QString message;
    } cases[] = {
        {{"preview", "/nonexistent/doc.DSS"},
         1,
         "impossibile leggere il file \"/nonexistent/doc.DSS\""},
        {{"preview"}, 2, "Uso: velmora preview FILE"},
        {{"design", "/nonexistent/model.VLM"}, 1, "la cartella \"/nonexistent\" non esiste"},
        {{"design", "--pagina"}, 2, "Uso: velmora design [FILE]"},
    };
    for (const Case& c : cases) {
        QProcess p;
        // The built tool is run from the test binary folder and given up to 60 s. Unreadable input
        // exits with 1, bad usage with 2, and stderr holds the reason.
        p.start(QStringLiteral(TESSARO_TEST_BIN_DIR) + "/velmora", c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(p.exitCode(), c.code);
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(c.message));
    }
}

TEST(FrmStampaSettings, PrinterSetupReshapesThePage) {
    Preview p(1);
    frmStampa& w = p.open();
    const int portraitWidth = w.rettangoloPagina().width();
    // Cancelled: nothing changes.
    p.dialogs.setupAnswers.push_back(std::nullopt);
    w.controlli().azioni.ShowPrinter->trigger();
    EXPECT_EQ(w.rettangoloPagina().width(), portraitWidth);
    // A3 landscape confirmed: the page follows.
    velmora::ImpostazioniDocumento a3;
    a3.orientamento = Printer::Landscape;
    a3.formato = 8;
    // The confirmed setup reaches the printer. The page width becomes 420 mm, that is 42 cm.
    p.dialogs.setupAnswers.push_back(a3);
    w.controlli().azioni.ShowPrinter->trigger();
    EXPECT_EQ(p.dialogs.shown, 2);
    EXPECT_EQ(p.job->printer().orientation(), Printer::Landscape);
    EXPECT_EQ(p.job->printer().paperSize(), 8);
    EXPECT_NEAR(w.rettangoloPagina().width(), 420 * w.pixelPerMm(), 2);
    EXPECT_NEAR(p.job->stato().LarghezzaFoglioCm, 42, 0.01);
}

TEST(FrmStampaPrinting, AJobThatCannotStartIsReported) {
    // Each action is reached through a pointer to member. A file in a folder that does not exist
    // keeps the job from starting, so there is one beep and a message with a reason after the
    // "Errore di Stampa." heading.
    for (QAction* velmora::Ui::AzionifrmStampa::*key :
         {&velmora::Ui::AzionifrmStampa::stampaP, &velmora::Ui::AzionifrmStampa::stampaT}) {
        Preview p(1, Printer::pdfPrinterName());
        p.open();
        p.prompter.answerSaveFile(QString("/nonexistent-folder/sub/out.pdf"));
        p.prompter.answerMessage(platform::vbOK);
        QAction* a = p.azioni().*key;
        a->trigger();
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_EQ(p.prompter.beeps(), 1);
        ASSERT_EQ(p.prompter.messages().size(), 1);
        EXPECT_TRUE(p.prompter.messages()[0].startsWith("Errore di Stampa.\n"));
        EXPECT_GT(p.prompter.messages()[0].size(), QString("Errore di Stampa.\n").size());
        EXPECT_FALSE(p.job->printer().isPrinting());
    }
}

TEST(FrmStampaFrame, GridDotsEveryStepOfPaper) {
    Preview p(1);
    const QString app = velmora::titoloLibreria();
    p.settings.save(app, "Grid", "Attivo", "1");
    p.settings.save(app, "PassoGridStep", "Valore", "5");
    frmStampa& w = p.open();
    const platform::PictureSurface* pic = w.superficie();
    // Dots at whole multiples of 5 paper millimetres, none in between.
    const double pxPerMm = pic->dpiX() / 25.4 * p.job->stato().FattoreScala;
    const QColor dot(0, 128, 128);
    // A dot lies within a pixel of where the step puts it.
    auto dotNear = [&](double mmX, double mmY, double pxMm) {
        // The dot colour is looked for in the 3x3 pixels around the computed point. Points at 50
        // and 100 are multiples of 5, while 52.5 and 102.5 fall halfway between dots.
        const int cx = int(mmX * pxMm), cy = int(mmY * pxMm);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (QColor(pic->image().pixel(cx + dx, cy + dy)) == dot) return true;
        return false;
    };
    EXPECT_TRUE(dotNear(50, 100, pxPerMm));
    EXPECT_TRUE(dotNear(100, 150, pxPerMm));
    EXPECT_FALSE(dotNear(52.5, 102.5, pxPerMm));
    w.controlli().CmbZoom->setCurrentIndex(velmora::anteprima::indiceZoom(200));
    // At zoom 200 the scale doubles, and the dots stay on 5 mm multiples such as (60, 120).
    const double px2 = pic->dpiX() / 25.4 * p.job->stato().FattoreScala;
    EXPECT_NEAR(px2, 2 * pxPerMm, 0.01 * pxPerMm);
    EXPECT_TRUE(dotNear(60, 120, px2));
    EXPECT_FALSE(dotNear(62.5, 122.5, px2));
}

TEST(FrmStampaSettings, AidsSwitchByKeyAndAreStored) {
    Preview p(1);
    frmStampa& w = p.open();
    // The window is made active so the function keys reach it. Each key toggles its aid: one F7
    // turns the grid on, and two F8 presses leave ortho off.
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_F7);
    QTest::keyClick(&w, Qt::Key_F8);
    QTest::keyClick(&w, Qt::Key_F8);
    EXPECT_EQ(w.aiuti().GridAttivo, 1);
    EXPECT_EQ(w.aiuti().OrtoAttivo, 0);
    w.close();
    EXPECT_EQ(p.settings.get(velmora::titoloLibreria(), "Grid", "Attivo", ""), "1");
    EXPECT_EQ(p.settings.get(velmora::titoloLibreria(), "Orto", "Attivo", ""), "0");
}

TEST(FrmStampaSettings, PlacementOffEveryScreenFallsBackToTheDefault) {
    Preview p(1);
    const QString app = velmora::titoloLibreria();
    // A stored position off every screen is ignored. The window takes its default size, 80% of the
    // screen's available width.
    p.settings.save(app, "frmStampa", "Left", "900000");
    p.settings.save(app, "frmStampa", "Top", "900000");
    frmStampa w(frmStampa::Servizi{&p.prompter, &p.settings, &p.shell});
    const QRect area = w.screen()->availableGeometry();
    EXPECT_TRUE(area.intersects(w.geometry()));
    EXPECT_NEAR(w.geometry().width(), area.width() * 0.8, 2);

    p.settings.save(app, "frmStampa", "Left", "1500");
    p.settings.save(app, "frmStampa", "Top", "1500");
    p.settings.save(app, "frmStampa", "Width", "9000");
    p.settings.save(app, "frmStampa", "Height", "6000");
    frmStampa w2(frmStampa::Servizi{&p.prompter, &p.settings, &p.shell});
    // Stored values are in twips, at 1440 per inch. At 96 dpi twPx is 15, so 1500 becomes 100 px,
    // 9000 becomes 600 px and 6000 becomes 400 px.
    const double twPx = 1440.0 / w2.logicalDpiX();
    EXPECT_EQ(w2.geometry(),
              QRect(int(1500 / twPx), int(1500 / twPx), int(9000 / twPx), int(6000 / twPx)));
}
