// Both programs print unattended to a real print queue: a private scheduler
// with a cups-pdf queue, whose PDFs are read back (pages and drawing; their
// texts arrive as outlines, so text is not compared).

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <unistd.h>

#include <optional>

#include <gtest/gtest.h>

#include "PrivateCups.h"

namespace {

// Folder of the built programs and path of the sample analysis file, both set by the build through
// macros.
const QString kBin = QStringLiteral(TESSARO_TEST_BIN_DIR);
const QString kSample = QStringLiteral(TESSARO_FIXTURES_DIR "/sample.TSR");

struct Result {
    int status = -1;
    QString out, err;
};

// Runs a program with the given environment, usually the private scheduler's; on a timeout the
// Result keeps status -1 and empty outputs.
Result runIn(const QProcessEnvironment& env, const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Result r;
    if (!p.waitForFinished(120000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Page count taken from pdfinfo's "Pages:" line, or -1 when no such line appears, for instance
// when pdfinfo fails.
int pageCount(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// Where page `page` of a PDF has ink, in millimetres from the paper's corner.
QRectF inkMm(const QString& pdf, int page, const QString& scratch) {
    // At 50 dpi one pixel is 25.4 / 50 = 0.508 mm, which is coarse enough to be fast and fine
    // enough for the 1.1 mm tolerances below.
    constexpr int dpi = 50;
    const QString base = scratch + QStringLiteral("/ink");
    // The old picture is removed first, so a failed render gives a null image and hence an empty
    // rectangle, never the previous page's ink.
    QFile::remove(base + QStringLiteral(".png"));
    QProcess pdftoppm;
    pdftoppm.setStandardErrorFile(QProcess::nullDevice());
    // -singlefile makes pdftoppm write exactly base.png instead of numbering the file by page.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                    QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                    QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, base});
    pdftoppm.waitForFinished(60000);
    const QImage img =
        QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            // Grey values below 128 count as ink; the box grows around every such pixel.
            if (row[x] >= 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    const double mm = 25.4 / dpi;
    // Converts pixel edges to millimetres; the +1 counts the last column and row, so a box from
    // pixel 10 to 19 is 10 × 0.508 = 5.08 mm wide.
    return QRectF(left * mm, top * mm, (right - left + 1) * mm, (bottom - top + 1) * mm);
}

// The printer draws from its printable area's corner, as real printers do: the
// drawing is the reference's, moved by the printer's unprintable margin.
QPointF expectSameDrawing(const QRectF& printed, const QRectF& expected) {
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_FALSE(printed.isEmpty()) << "a blank page";
    // Sizes within two pixels of the 50-dpi pictures.
    EXPECT_NEAR(printed.width(), expected.width(), 1.1);
    EXPECT_NEAR(printed.height(), expected.height(), 1.1);
    // Offset of the printed drawing from the reference; each axis may be slightly negative from
    // pixel rounding, and at most 10 mm.
    const QPointF margin = printed.topLeft() - expected.topLeft();
    EXPECT_GE(margin.x(), -1.1);
    EXPECT_LE(margin.x(), 10);
    EXPECT_GE(margin.y(), -1.1);
    EXPECT_LE(margin.y(), 10);
    return margin;
}

// Two printouts on the same queue must agree within the same two-pixel tolerance.
void expectSameMargin(const QPointF& a, const QPointF& b) {
    EXPECT_NEAR(a.x(), b.x(), 1.1);
    EXPECT_NEAR(a.y(), b.y(), 1.1);
}

// Two pages: a frame on the first, a diagonal stroke on the second.
const QByteArray kModel =
    "[PaperSize]:9\r\n[Orientamento]:1\r\n[PrintyQuality]:-4\r\n[tipo_camp_Sup]:7\r\n"
    "[col_camp_Sup]:0\r\n[col_contorno_Sup]:0\r\n[spes_contorno_Sup]:0.5\r\n"
    "[tipo_contorno_Sup]:0\r\n[col_Linea]:0\r\n[tipo_Linea]:0\r\n[spes_Linea]:0,250\r\n"
    "[CarattereTesto_gen]:Arial\r\n[DimensTesto_gen]:10\r\n[BoldTesto_gen]:False\r\n"
    "[CorsivoTesto_gen]:False\r\n[BarratoTesto_gen]:False\r\n[SottolineatoTesto_gen]:False\r\n"
    "[ColoreTesto_gen]:0\r\n[OpacoTesto_gen]:False\r\n[ColoreOpacoTesto_gen]:16777215\r\n"
    "OGGETTO  : \r\nRettangolo\r\nSPECIFICA: \r\n"
    "|x1=30|y1=40|x2=150|y2=40|x3=150|y3=120|x4=30|y4=120|Campitura=7|Col=0|SpesCont=3|\r\n"
    "OGGETTO  : \r\nNew Page\r\nSPECIFICA: \r\n\r\n"
    "OGGETTO  : \r\nLinea\r\nSPECIFICA: \r\n|x1=60|y1=150|x2=180|y2=260|SpesCont=3|Col=0|\r\n";

class PrintQueue : public ::testing::Test {
protected:
    // The scheduler starts once for the whole suite; why keeps start()'s message, which is empty
    // when it started, so every test can report the failure.
    static void SetUpTestSuite() {
        if (::geteuid() != 0) return;  // the cups-pdf backend runs only as root
        cups = new testsupport::PrivateCups;
        why = cups->start();
    }
    // Runs after all tests; cups is null when the suite ran without root, and deleting null does
    // nothing.
    static void TearDownTestSuite() {
        delete cups;
        cups = nullptr;
    }
    void SetUp() override {
        // The skip must come before any use of cups, because without root SetUpTestSuite left it
        // null.
        if (::geteuid() != 0) GTEST_SKIP() << "printing to cups-pdf needs root";
        ASSERT_TRUE(why.isEmpty()) << why.toStdString();
        // Each test starts with no PDFs from earlier jobs, so arrived() counts only its own.
        cups->clearOutput();
        ASSERT_TRUE(scratch.isValid());
    }
    // The PDFs of the jobs sent so far; fails the test when they do not come.
    QStringList arrived(int count) {
        const QStringList pdfs = cups->waitForPdfs(count);
        // The tail of the scheduler's error log explains why a job never became a PDF.
        EXPECT_EQ(pdfs.size(), count) << cups->errorLog().right(3000).toStdString();
        return pdfs;
    }

    static testsupport::PrivateCups* cups;
    static QString why;
    QTemporaryDir scratch;
};

testsupport::PrivateCups* PrintQueue::cups = nullptr;
QString PrintQueue::why;

// The sample is printed twice, first to the queue by name and then as the default printer; both
// prints must match the reference drawing and show the same margin.
TEST_F(PrintQueue, TessaroPrintsTheAnalysisOnTheNamedAndOnTheDefaultPrinter) {
    // The reference is the program's own PDF export of the same file; printed pages are measured
    // against its first page.
    const QString reference = scratch.filePath(QStringLiteral("riferimento.pdf"));
    ASSERT_EQ(runIn(cups->environment(), kBin + QStringLiteral("/tessaro"),
                    {QStringLiteral("print"), kSample, QStringLiteral("--pdf"), reference})
                  .status,
              0);
    const QRectF expected = inkMm(reference, 1, scratch.path());

    const Result named =
        runIn(cups->environment(), kBin + QStringLiteral("/tessaro"),
              {QStringLiteral("print"), kSample, QStringLiteral("--printer"), cups->queue()});
    ASSERT_EQ(named.status, 0) << named.err.toStdString();
    QStringList pdfs = arrived(1);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(pageCount(pdfs[0]), 1);
    const QPointF margin = expectSameDrawing(inkMm(pdfs[0], 1, scratch.path()), expected);

    // Without --printer, the system's default.
    cups->clearOutput();
    // lpadmin -d makes the private queue the scheduler's default, so the next run without
    // --printer must find it.
    ASSERT_EQ(cups->run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), cups->queue()}), 0)
        << cups->lastOutput.toStdString();
    const Result byDefault = runIn(cups->environment(), kBin + QStringLiteral("/tessaro"),
                                   {QStringLiteral("print"), kSample});
    ASSERT_EQ(byDefault.status, 0) << byDefault.err.toStdString();
    pdfs = arrived(1);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(pageCount(pdfs[0]), 1);
    // The default printer is the same queue, so its margin must equal the one measured for the
    // named print.
    expectSameMargin(expectSameDrawing(inkMm(pdfs[0], 1, scratch.path()), expected), margin);
}

// A two-page model is rendered to a reference PDF, then printed whole, as its second page only,
// and as three copies of its first page, each as a single job.
TEST_F(PrintQueue, VelmoraPrintsAModelsPagesAndCopies) {
    const QString model = scratch.filePath(QStringLiteral("due.VLM"));
    {
        QFile f(model);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kModel);
    }
    const QString reference = scratch.filePath(QStringLiteral("riferimento.pdf"));
    const Result rendered = runIn(cups->environment(), kBin + QStringLiteral("/velmora"),
                                  {QStringLiteral("render"), model, QStringLiteral("--format"),
                                   QStringLiteral("pdf"), QStringLiteral("--out"), reference});
    ASSERT_EQ(rendered.status, 0) << rendered.err.toStdString();
    // The model's New Page entry splits it into two pages; any other count means the reference
    // itself is wrong.
    ASSERT_EQ(pageCount(reference), 2);
    const QRectF frame = inkMm(reference, 1, scratch.path());
    const QRectF stroke = inkMm(reference, 2, scratch.path());
    // The two pages differ, so a page mix-up shows.
    ASSERT_GT(std::abs(frame.top() - stroke.top()), 50);

    // Stays empty until the first printed page is measured; every later page of every case must
    // then show that same margin.
    std::optional<QPointF> margin;
    const QString velmora = kBin + QStringLiteral("/velmora");
    const QString q = cups->queue();
    // Extra print options, and the reference page expected on each printed page in order; three
    // copies of page 1 arrive as three pages of one PDF.
    const struct {
        QStringList options;
        QList<QRectF> pages;
    } cases[] = {
        {{}, {frame, stroke}},
        {{QStringLiteral("--page"), QStringLiteral("2")}, {stroke}},
        {{QStringLiteral("--page=1"), QStringLiteral("--copies"), QStringLiteral("3")},
         {frame, frame, frame}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        cups->clearOutput();
        const Result r =
            runIn(cups->environment(), velmora,
                  QStringList{QStringLiteral("print"), model, QStringLiteral("--printer"), q} +
                      c.options);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QStringList pdfs = arrived(1);
        ASSERT_EQ(pdfs.size(), 1);
        // A page-count mismatch stops the case before the loop indexes c.pages.
        ASSERT_EQ(pageCount(pdfs[0]), c.pages.size());
        for (int i = 0; i < c.pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const QPointF m = expectSameDrawing(inkMm(pdfs[0], i + 1, scratch.path()), c.pages[i]);
            // One printer, one margin, whatever the page.
            if (margin)
                expectSameMargin(m, *margin);
            else
                margin = m;
        }
    }
}

// Five refused requests: a printer name that is not installed, no default printer because no
// scheduler can be reached, and a page past the model's end. Each must exit 1, say why, and add no
// job.
TEST_F(PrintQueue, AMissingPrinterIsReportedAndNothingIsPrinted) {
    const QString model = scratch.filePath(QStringLiteral("due.VLM"));
    {
        QFile f(model);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kModel);
    }
    // A scheduler that is not there has no printers, and so no default one.
    QProcessEnvironment none = cups->environment();
    // Points CUPS_SERVER at a socket path inside the scratch folder where nothing listens.
    none.insert(QStringLiteral("CUPS_SERVER"), scratch.filePath(QStringLiteral("nessuno.sock")));
    const struct {
        QProcessEnvironment env;
        QString program;
        QStringList args;
        QString message;
    } cases[] = {
        {cups->environment(),
         QStringLiteral("tessaro"),
         {QStringLiteral("print"), kSample, QStringLiteral("--printer"), QStringLiteral("Assente")},
         QStringLiteral("\"Assente\" non è installata")},
        {cups->environment(),
         QStringLiteral("velmora"),
         {QStringLiteral("print"), model, QStringLiteral("--printer=Assente")},
         QStringLiteral("\"Assente\" non è installata")},
        {none,
         QStringLiteral("tessaro"),
         {QStringLiteral("print"), kSample},
         QStringLiteral("stampante predefinita")},
        {none,
         QStringLiteral("velmora"),
         {QStringLiteral("print"), model},
         QStringLiteral("stampante predefinita")},
        {cups->environment(),
         QStringLiteral("velmora"),
         {QStringLiteral("print"), model, QStringLiteral("--printer"), cups->queue(),
          QStringLiteral("--page"), QStringLiteral("3")},
         QStringLiteral("la pagina 3 non esiste")},
    };
    // Counts the queue's jobs in any state, one line each in lpstat -o output, so a job that was
    // printed and finished still counts.
    auto jobs = [&] {
        cups->run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"),
                                             QStringLiteral("-o"), cups->queue()});
        return cups->lastOutput.trimmed().split('\n', Qt::SkipEmptyParts).size();
    };
    // Counted before the cases, so jobs left by earlier tests in the suite do not matter.
    const int before = jobs();
    for (const auto& c : cases) {
        SCOPED_TRACE((c.program + QLatin1Char(' ') + c.args.join(' ')).toStdString());
        const Result r = runIn(c.env, kBin + QLatin1Char('/') + c.program, c.args);
        // Status 1 is the programs' refusal code; a crash or a timeout would show as -1 from
        // runIn.
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    EXPECT_EQ(jobs(), before) << "a job went to the queue";
}

}  // namespace
