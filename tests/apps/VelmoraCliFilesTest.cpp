// The command line on hostile, cut and large model files and its outputs (DXF,
// PNG pages in folders).

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "CliTestSupport.h"

using namespace clitest;

// Exports a two-page model to DXF, then checks that failures exit 1 without touching the existing
// file and that wrong argument counts exit 2.
TEST(VelmoraCliFiles, DxfAsAProgram) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    // Two pages, each with one red line at y 30 and y 40, hence two LINE entities and N= 2 in the
    // message.
    const QString model = write(dir.filePath("m.VLM"),
                                header(9, 2) + redLine(30) + entry("New Page", "") + redLine(40));
    const QString out = dir.filePath("m.dxf");
    CliRun r = velmora({"dxf", model, out}, cfg);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Il contenuto delle N= 2 pagine, è stato esportato nel file DXF:"));
    EXPECT_TRUE(r.out.contains(out.toUtf8()));
    const QByteArray dxf = readAll(out);
    EXPECT_TRUE(dxf.startsWith("0\r\nSECTION\r\n2\r\nENTITIES\r\n"));
    EXPECT_EQ(dxf.count("\r\nLINE\r\n"), 2);
    // Page 2 starts one landscape A4 width (297 mm) after page 1, 10 mm from the origin.
    EXPECT_TRUE(dxf.contains("\r\n10\r\n317\r\n20\r\n170\r\n"));

    // Unreadable models exit 1 and leave the target as it was; bad usage exits 2.
    const QString junk = write(dir.filePath("j.VLM"), "niente di utile\r\n");
    // A file of junk text, a missing file and a device; each must be named in the error.
    for (const QString& bad : {junk, dir.filePath("manca.VLM"), QStringLiteral("/dev/zero")}) {
        r = velmora({"dxf", bad, out}, cfg);
        EXPECT_EQ(r.status, 1) << bad.toStdString();
        EXPECT_TRUE(r.err.contains(bad.toUtf8())) << r.err.toStdString();
        // The DXF from the good run must survive byte for byte, so nothing may be written before
        // the model has been read.
        EXPECT_EQ(readAll(out), dxf);
    }
    // The folder manca does not exist, so the target cannot be created.
    r = velmora({"dxf", model, dir.filePath("manca/x.dxf")}, cfg);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Errore nella creazione del file:"));
    for (const QStringList& bad :
         {QStringList{"dxf"}, QStringList{"dxf", model}, QStringList{"dxf", model, out, "altro"}}) {
        EXPECT_EQ(velmora(bad, cfg).status, 2) << bad.join(' ').toStdString();
    }
}

TEST(VelmoraCliFiles, HostileFilesAreRefusedNamingThem) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    const QString fifo = dir.filePath("fifo.VLM");
    // Opening a FIFO without a writer blocks, so a run that tried to read it would hang until
    // velmora()'s two-minute timeout and report -2, not 1.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // One line longer than any model holds.
    QByteArray lunga = header() + "OGGETTO  : \r\nTesto\r\nSPECIFICA: \r\n|Testo=";
    // 17 << 20 is 17 MiB of text in a single line.
    lunga += QByteArray(17 << 20, 'a');
    const QString lungo = write(dir.filePath("lunga.VLM"), lunga + "|\r\n");
    // Frees the 17 MiB copy; the runs read the file on disk.
    lunga.clear();
    const QString junk = write(dir.filePath("junk.VLM"), QByteArray(4096, '\x01'));
    struct Caso {
        QString file;
        const char* motivo;
    };
    const Caso casi[] = {
        {QStringLiteral("/dev/zero"), "non è un file ordinario"},
        {fifo, "non è un file ordinario"},
        {dir.path(), "è una cartella"},
        {lungo, "supera"},
        {junk, "non è un modello"},
    };
    // Every hostile file goes through all four commands that read a model, and each must exit 1
    // naming the file and the reason.
    for (const Caso& c : casi) {
        for (const QStringList& args :
             {QStringList{"info", c.file},
              QStringList{"render", c.file, "--out", dir.filePath("x.png")},
              QStringList{"dxf", c.file, dir.filePath("x.dxf")}, QStringList{"preview", c.file}}) {
            const CliRun r = velmora(args, cfg);
            EXPECT_EQ(r.status, 1) << args.join(' ').toStdString();
            EXPECT_TRUE(r.err.contains(c.file.toUtf8())) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(c.motivo)) << r.err.toStdString();
        }
    }
    // The refused renders and exports must not leave x.png or x.dxf behind.
    EXPECT_TRUE(QDir(dir.path()).entryList({"x.*"}, QDir::Files).isEmpty());

    // Reading /dev/zero does not grow memory: it is never read.
    int status = 0;
    EXPECT_LT(piccoMemoria({"info", "/dev/zero"}, cfg, &status), 500);
    EXPECT_EQ(status, 1);
}

TEST(VelmoraCliFiles, ACutLastEntryIsNamedAndTheRestRenders) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    // A complete red line at y 30, followed by a Cerchio entry that each case cuts short.
    const QByteArray whole = header() + redLine(30) + entry("Cerchio", "|x1=50|y1=80|x2=60|y2=80|");
    struct Caso {
        const char* nome;
        QByteArray bytes;
        const char* named;
    };
    const Caso casi[] = {
        // Inside the last command-string line, without its CR LF.
        {"inside the command string", whole.left(whole.size() - 8), "Cerchio"},
        // After the name: no command string at all.
        {"after the name", whole.left(whole.indexOf("Cerchio") + 9), "Cerchio"},
        {"after OGGETTO", whole.left(whole.lastIndexOf("OGGETTO") + 13), "riga 25"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString model = write(dir.filePath("cut.VLM"), c.bytes);
        const QString png = dir.filePath("cut.png");
        CliRun r = velmora({"render", model, "--out", png, "--page", "1", "--dpi", "50"}, cfg);
        // A cut last entry is a warning, not a failure: the run exits 0 and names the cut entry on
        // stderr.
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.named)) << r.err.toStdString();
        const QImage img(png);
        ASSERT_FALSE(img.isNull());
        // The complete line is drawn; the cut circle is not.
        EXPECT_EQ(img.pixelColor(int(50 / 25.4 * 50), int(30 / 25.4 * 50)), QColor(Qt::red));
        EXPECT_EQ(img.pixelColor(int(60 / 25.4 * 50), int(80 / 25.4 * 50)), QColor(Qt::white));
        r = velmora({"info", model}, cfg);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.err.contains(c.named)) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("Linea"));
        EXPECT_FALSE(r.out.contains("Cerchio"));
    }
}

// Rendering into a folder writes one PNG per page, named after the model plus -1, -2 and so on; a
// folder that does not exist yet, given with a trailing slash, is created.
TEST(VelmoraCliFiles, PagesGoInsideAFolder) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    const QString model = write(dir.filePath("modello.VLM"), pages(2));
    QDir(dir.path()).mkdir("esistente");
    struct Caso {
        QString out;
        QStringList extra;
        QStringList files;
    };
    const QString nuova = dir.filePath("nuova") + "/";  // made by the render
    const Caso casi[] = {
        {nuova, {}, {"modello-1.png", "modello-2.png"}},
        {dir.filePath("esistente"), {}, {"modello-1.png", "modello-2.png"}},
        {dir.filePath("esistente") + "/", {"--page", "2"}, {"modello-2.png"}},
        {dir.filePath("esistente"), {"--page=1"}, {"modello-1.png"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.out.toStdString());
        const QString folder = QDir(c.out).absolutePath();
        // Empties the folder first, so the listing shows only this case's pages; on the first case
        // the folder does not exist yet and the listing is empty.
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            QFile::remove(folder + "/" + f);
        const CliRun r =
            velmora(QStringList{"render", model, "--out", c.out, "--dpi", "30"} + c.extra, cfg);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), c.files);
        for (const QString& f : c.files) EXPECT_FALSE(QImage(folder + "/" + f).isNull());
    }
    // Nothing beside the folders.
    EXPECT_FALSE(QFile::exists(dir.filePath("-1.png")));
    EXPECT_FALSE(QFile::exists(dir.filePath("esistente-1.png")));
}

// The text print factor is reported only when the settings under XDG_CONFIG_HOME set one.
TEST(VelmoraCliFiles, StoredTextFactorIsSaid) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    const QString model = write(dir.filePath("m.VLM"), pages(1));
    CliRun r = velmora({"render", model, "--out", dir.filePath("a.png"), "--dpi", "30"}, cfg);
    ASSERT_EQ(r.status, 0);
    EXPECT_FALSE(r.err.contains("fattore"));
    QDir().mkpath(cfg);
    // velmora() points XDG_CONFIG_HOME at cfg, so this file is the settings file the next run
    // reads.
    write(cfg + "/Velmora.ini", "[FattoreStampa]\nTesto=\"0,8\"\n");
    r = velmora({"render", model, "--out", dir.filePath("b.png"), "--dpi", "30"}, cfg);
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.contains("fattore di stampa del testo")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("0,8")) << r.err.toStdString();
}
