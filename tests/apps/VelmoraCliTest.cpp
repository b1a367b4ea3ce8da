// The command line as scripts use it: output, JSON and exit status.

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A status of -1 marks a run that did not end normally.
struct CliRun {
    int status = -1;
    QByteArray out, err;
};

// Starts the built binary with XDG_CONFIG_HOME pointing at a folder under the test's own temporary
// directory, so configuration and registration files are written there, and with the offscreen
// platform, so no display is needed. It waits up to 60 s; an abnormal exit is reported as status
// -1.
CliRun velmora(const QStringList& args, const QString& config) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TESSARO_TEST_BIN_DIR "/velmora"), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// A model in the file format: a header of [key]:value lines ending in CRLF, then four-line entries
// made of OGGETTO, the name, SPECIFICA and the spec. "New Page" splits it into two pages, and
// "Freccia" is a name the tool does not know. Decimals appear both as 0.5 and as 0,250.
const QByteArray kModel =
    "[PaperSize]:11\r\n[Orientamento]:2\r\n[PrintyQuality]:-4\r\n[tipo_camp_Sup]:7\r\n"
    "[col_camp_Sup]:0\r\n[col_contorno_Sup]:0\r\n[spes_contorno_Sup]:0.5\r\n"
    "[tipo_contorno_Sup]:0\r\n[col_Linea]:0\r\n[tipo_Linea]:0\r\n[spes_Linea]:0,250\r\n"
    "[CarattereTesto_gen]:Arial\r\n[DimensTesto_gen]:10\r\n[BoldTesto_gen]:True\r\n"
    "[CorsivoTesto_gen]:False\r\n[BarratoTesto_gen]:False\r\n[SottolineatoTesto_gen]:False\r\n"
    "[ColoreTesto_gen]:0\r\n[OpacoTesto_gen]:False\r\n[ColoreOpacoTesto_gen]:16777215\r\n"
    "OGGETTO  : \r\nLinea\r\nSPECIFICA: \r\n|x1=10,00|y1=20,00|\r\n"
    "OGGETTO  : \r\nFreccia\r\nSPECIFICA: \r\n|x1=1|\r\n"
    "OGGETTO  : \r\nNew Page\r\nSPECIFICA: \r\n\r\n"
    "OGGETTO  : \r\nLabel\r\nSPECIFICA: \r\n|Testo=Ciao|\r\n";
}  // namespace

// The --json output keeps the header keys with typed values and lists the pages with their
// commands; unknown entries are reported on standard error.
TEST(VelmoraCli, InfoJson) {
    QTemporaryDir dir;
    QFile f(dir.filePath("m.VLM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kModel);
    f.close();
    CliRun r = velmora({"info", f.fileName(), "--json"}, dir.filePath("cfg"));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(o["PaperSize"].toInt(), 11);
    EXPECT_EQ(o["Orientamento"].toInt(), 2);
    // The comma decimal 0,250 must be read as 0.25.
    EXPECT_DOUBLE_EQ(o["spes_Linea"].toDouble(), 0.25);
    EXPECT_EQ(o["BoldTesto_gen"].toBool(), true);
    const QJsonArray pages = o["pages"].toArray();
    // The "New Page" entry gives two pages.
    ASSERT_EQ(pages.size(), 2);
    const QJsonArray first = pages[0].toObject()["commands"].toArray();
    ASSERT_EQ(first.size(), 2);  // the unknown "Freccia" is dropped with its message
    // The Linea entry is second in the first page's list, and its spec text is kept exactly as
    // written.
    EXPECT_EQ(first[1].toObject()["name"].toString(), "Linea");
    EXPECT_EQ(first[1].toObject()["spec"].toString(), "|x1=10,00|y1=20,00|");
    // The "Label" entry is listed on page 2 under the name "Testo".
    EXPECT_EQ(pages[1].toObject()["commands"].toArray()[1].toObject()["name"].toString(), "Testo");
    EXPECT_TRUE(r.err.contains("Freccia"));
}

// A truncated file is still read with a warning, while an unreadable file is a failure (1) and bad
// usage is status 2.
TEST(VelmoraCli, FailuresAndUsage) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    QFile f(dir.filePath("t.VLM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kModel.left(kModel.size() - 20));  // ends inside the last entry
    f.close();
    // The rest is read; the cut entry is named.
    CliRun r = velmora({"info", f.fileName()}, cfg);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.contains("t.VLM"));
    EXPECT_TRUE(r.err.contains("Label"));

    QFile junk(dir.filePath("j.VLM"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("niente di utile\r\n");
    junk.close();
    // A file without the header and a file that does not exist both fail with status 1.
    EXPECT_EQ(velmora({"info", junk.fileName()}, cfg).status, 1);
    EXPECT_EQ(velmora({"info", dir.filePath("none.VLM")}, cfg).status, 1);
    // No input, two inputs and an unknown command are usage errors with status 2.
    EXPECT_EQ(velmora({"info"}, cfg).status, 2);
    EXPECT_EQ(velmora({"info", "a", "b"}, cfg).status, 2);
    EXPECT_EQ(velmora({"boh"}, cfg).status, 2);
}

TEST(VelmoraCli, PrintersAndRegistration) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    CliRun r = velmora({"printers"}, cfg);
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.contains("Velmora PDF"));
    // Exactly one line of the printer list carries the "* " mark.
    EXPECT_EQ(r.out.count("* "), 1);
    EXPECT_EQ(velmora({"register"}, cfg).status, 0);
    // Registration writes into the private XDG_CONFIG_HOME set by velmora().
    QFile reg(cfg + "/ComponentRegistry.ini");
    ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(reg.readAll().contains("libvelmora.so"));
    // The file is closed and reopened so the read after unregister sees the rewritten contents.
    reg.close();
    EXPECT_EQ(velmora({"unregister"}, cfg).status, 0);
    ASSERT_TRUE(reg.open(QIODevice::ReadOnly));
    EXPECT_FALSE(reg.readAll().contains("libvelmora.so"));
}

TEST(VelmoraCli, RenderPngPagesAndPdf) {
    QTemporaryDir dir;
    QFile f(dir.filePath("m.VLM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kModel);
    // This extra line follows the Label entry, so it lands on page 2: it runs from x 10 to 100 mm
    // at y 30 mm, with Col=255, which the check below expects to draw red.
    f.write(
        "OGGETTO  : \r\nLinea\r\nSPECIFICA: \r\n|x1=10|y1=30|x2=100|y2=30|SpesCont=1|Col=255|\r\n");
    f.close();
    const QString cfg = dir.filePath("cfg");

    // Every page, numbered; the header's paper (A5 landscape) at the dpi asked for.
    CliRun r = velmora({"render", f.fileName(), "--out", dir.filePath("p.png"), "--dpi=50"}, cfg);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QImage p1(dir.filePath("p-1.png")), p2(dir.filePath("p-2.png"));
    ASSERT_FALSE(p1.isNull());
    ASSERT_FALSE(p2.isNull());
    // 210 mm / 25.4 × 50 dpi ≈ 413 px wide, and 148 mm gives ≈ 291 px tall.
    EXPECT_NEAR(p1.width(), 210 / 25.4 * 50, 1);
    EXPECT_NEAR(p1.height(), 148 / 25.4 * 50, 1);
    // y = int(30 / 25.4 × 50) = 59 and x = int(50 / 25.4 × 50) = 98, a point inside page 2's line,
    // where page 1 stays white.
    const int y = int(30 / 25.4 * 50);
    EXPECT_EQ(p2.pixelColor(int(50 / 25.4 * 50), y), QColor(Qt::red));
    EXPECT_EQ(p1.pixelColor(int(50 / 25.4 * 50), y), QColor(Qt::white));

    // One page by its number, to the file named.
    r = velmora({"render", f.fileName(), "--out", dir.filePath("solo.png"), "--page", "2"}, cfg);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Without --dpi the width matches 150 dpi: 210 / 25.4 × 150 ≈ 1240 px.
    EXPECT_NEAR(QImage(dir.filePath("solo.png")).width(), 210 / 25.4 * 150, 1);

    r = velmora({"render", f.fileName(), "--out", dir.filePath("tutto.pdf")}, cfg);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile pdf(dir.filePath("tutto.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The PDF is complete and no .part file is left next to it.
    EXPECT_FALSE(QFile::exists(dir.filePath("tutto.pdf.part")));

    // Failures and bad usage.
    r = velmora({"render", f.fileName(), "--out", dir.filePath("x.png"), "--page", "3"}, cfg);
    // A page number past the last page is a failure (1) with a message, not a usage error.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("la pagina 3 non esiste"));
    r = velmora({"render", dir.filePath("manca.VLM"), "--out", dir.filePath("x.png")}, cfg);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("manca.VLM"));
    // Missing --out, --out without a value, a non-numeric dpi and an unsupported format are each
    // usage errors with status 2.
    for (const QStringList& bad :
         {QStringList{"render", f.fileName()}, QStringList{"render", f.fileName(), "--out"},
          QStringList{"render", f.fileName(), "--out", "x.png", "--dpi", "tanti"},
          QStringList{"render", f.fileName(), "--out", "x.png", "--format", "gif"}}) {
        r = velmora(bad, cfg);
        EXPECT_EQ(r.status, 2) << bad.join(' ').toStdString();
    }
    // None of the failed runs created the output file.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}
