// The command line on hostile, cut and large model files, its outputs (DXF, PNG
// pages in folders, PDF), its memory and writes interrupted by a kill.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

extern char** environ;

namespace {

const QString kVelmora = QStringLiteral(TESSARO_TEST_BIN_DIR "/velmora");

struct CliRun {
    int status = -1;
    QByteArray out, err;
};

CliRun velmora(const QStringList& args, const QString& config) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(kVelmora, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-2, {}, "timed out"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Peak resident memory of one run, in MB (the kernel's own count for that child).
double piccoMemoria(const QStringList& args, const QString& config, int* status) {
    std::vector<std::string> a = {kVelmora.toStdString()};
    for (const QString& s : args) a.push_back(s.toStdString());
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    std::vector<std::string> e;
    for (const QString& s : env.toStringList()) e.push_back(s.toStdString());
    std::vector<char*> envp;
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int st = 0;
    struct rusage ru {};
    if (wait4(pid, &st, 0, &ru) != pid) return -1;
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return ru.ru_maxrss / 1024.0;
}

QByteArray header(int paper = 9, int orientation = 1) {
    return "[PaperSize]:" + QByteArray::number(paper) +
           "\r\n[Orientamento]:" + QByteArray::number(orientation) +
           "\r\n[PrintyQuality]:-4\r\n[tipo_camp_Sup]:7\r\n"
           "[col_camp_Sup]:0\r\n[col_contorno_Sup]:0\r\n[spes_contorno_Sup]:0.5\r\n"
           "[tipo_contorno_Sup]:0\r\n[col_Linea]:0\r\n[tipo_Linea]:0\r\n[spes_Linea]:0,250\r\n"
           "[CarattereTesto_gen]:Arial\r\n[DimensTesto_gen]:10\r\n[BoldTesto_gen]:False\r\n"
           "[CorsivoTesto_gen]:False\r\n[BarratoTesto_gen]:False\r\n"
           "[SottolineatoTesto_gen]:False\r\n[ColoreTesto_gen]:0\r\n[OpacoTesto_gen]:False\r\n"
           "[ColoreOpacoTesto_gen]:16777215\r\n";
}

QByteArray entry(const QByteArray& name, const QByteArray& spec) {
    return "OGGETTO  : \r\n" + name + "\r\nSPECIFICA: \r\n" + spec + "\r\n";
}

QByteArray redLine(int y) {
    return entry("Linea", "|x1=10|y1=" + QByteArray::number(y) +
                              "|x2=100|y2=" + QByteArray::number(y) + "|SpesCont=1|Col=255|");
}

QString write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray pages(int n) {
    QByteArray b = header();
    for (int i = 0; i < n; ++i) {
        if (i > 0) b += entry("New Page", "");
        b += redLine(20 + i % 200);
    }
    return b;
}

}  // namespace

TEST(VelmoraCliFiles, DxfAsAProgram) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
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
    for (const QString& bad : {junk, dir.filePath("manca.VLM"), QStringLiteral("/dev/zero")}) {
        r = velmora({"dxf", bad, out}, cfg);
        EXPECT_EQ(r.status, 1) << bad.toStdString();
        EXPECT_TRUE(r.err.contains(bad.toUtf8())) << r.err.toStdString();
        EXPECT_EQ(readAll(out), dxf);
    }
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
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // One line longer than any model holds.
    QByteArray lunga = header() + "OGGETTO  : \r\nTesto\r\nSPECIFICA: \r\n|Testo=";
    lunga += QByteArray(17 << 20, 'a');
    const QString lungo = write(dir.filePath("lunga.VLM"), lunga + "|\r\n");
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
    EXPECT_TRUE(QDir(dir.path()).entryList({"x.*"}, QDir::Files).isEmpty());

    // Reading /dev/zero does not grow memory: it is never read.
    int status = 0;
    EXPECT_LT(piccoMemoria({"info", "/dev/zero"}, cfg, &status), 300);
    EXPECT_EQ(status, 1);
}

TEST(VelmoraCliFiles, ACutLastEntryIsNamedAndTheRestRenders) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    const QByteArray whole = header() + redLine(30) + entry("Cerchio", "|x1=50|y1=80|x2=60|y2=80|");
    struct Caso {
        const char* nome;
        QByteArray bytes;
        const char* named;
    };
    const Caso casi[] = {
        // Inside the last specification line, without its CR LF.
        {"inside the specification", whole.left(whole.size() - 8), "Cerchio"},
        // After the name: no specification at all.
        {"after the name", whole.left(whole.indexOf("Cerchio") + 9), "Cerchio"},
        {"after OGGETTO", whole.left(whole.lastIndexOf("OGGETTO") + 13), "riga 25"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString model = write(dir.filePath("cut.VLM"), c.bytes);
        const QString png = dir.filePath("cut.png");
        CliRun r = velmora({"render", model, "--out", png, "--page", "1", "--dpi", "50"}, cfg);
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
    const QString nuova = dir.filePath("nuova") + "/";
    QDir(dir.path()).mkdir("nuova");
    const Caso casi[] = {
        {nuova, {}, {"modello-1.png", "modello-2.png"}},
        {dir.filePath("esistente"), {}, {"modello-1.png", "modello-2.png"}},
        {dir.filePath("esistente") + "/", {"--page", "2"}, {"modello-2.png"}},
        {dir.filePath("esistente"), {"--page=1"}, {"modello-1.png"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.out.toStdString());
        const QString folder = QDir(c.out).absolutePath();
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

TEST(VelmoraCliFiles, StoredTextFactorIsSaid) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    const QString model = write(dir.filePath("m.VLM"), pages(1));
    CliRun r = velmora({"render", model, "--out", dir.filePath("a.png"), "--dpi", "30"}, cfg);
    ASSERT_EQ(r.status, 0);
    EXPECT_FALSE(r.err.contains("fattore"));
    QDir().mkpath(cfg);
    write(cfg + "/Velmora.ini", "[FattoreStampa]\nTesto=\"0,8\"\n");
    r = velmora({"render", model, "--out", dir.filePath("b.png"), "--dpi", "30"}, cfg);
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.contains("fattore di stampa del testo")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("0,8")) << r.err.toStdString();
}

TEST(VelmoraCliFiles, RenderMemoryDoesNotGrowWithPages) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    const QString few = write(dir.filePath("few.VLM"), pages(5));
    const QString many = write(dir.filePath("many.VLM"), pages(300));
    QDir(dir.path()).mkdir("a");
    QDir(dir.path()).mkdir("b");
    int s1 = -1, s2 = -1;
    // At 60 dpi a page is 1,4 MB: 300 pages kept would be over 400 MB more.
    const double m1 =
        piccoMemoria({"render", few, "--out", dir.filePath("a/"), "--dpi", "60"}, cfg, &s1);
    const double m2 =
        piccoMemoria({"render", many, "--out", dir.filePath("b/"), "--dpi", "60"}, cfg, &s2);
    ASSERT_EQ(s1, 0);
    ASSERT_EQ(s2, 0);
    EXPECT_EQ(QDir(dir.filePath("b")).entryList(QDir::Files).size(), 300);
    EXPECT_LT(m2, m1 + 120) << m1 << " MB for 5 pages, " << m2 << " MB for 300";
    RecordProperty("peak_mb_5_pages", int(m1));
    RecordProperty("peak_mb_300_pages", int(m2));
}

TEST(VelmoraCliFiles, KilledWritesLeaveTheOldFileWhole) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    const QString model = write(dir.filePath("m.VLM"), pages(150));
    QDir(dir.path()).mkdir("pdf");
    QDir(dir.path()).mkdir("png");
    const QString pdf = dir.filePath("pdf/doc.pdf");
    const QString png = dir.filePath("png/p.png");
    const QByteArray oldPdf = "vecchio pdf";
    const QByteArray oldPng = "vecchio png";

    struct Uscita {
        QString target;
        QByteArray old;
        QStringList args;
    };
    const Uscita uscite[] = {
        {pdf, oldPdf, {"render", model, "--out", pdf}},
        {png, oldPng, {"render", model, "--out", png, "--page", "150", "--dpi", "300"}},
    };
    std::mt19937 rng(12345);
    for (const Uscita& u : uscite) {
        SCOPED_TRACE(u.target.toStdString());
        // How long a whole write takes, to kill inside it.
        write(u.target, u.old);
        QElapsedTimer t;
        t.start();
        ASSERT_EQ(velmora(u.args, cfg).status, 0);
        const qint64 durata = std::max<qint64>(t.elapsed(), 50);
        const QByteArray nuovo = readAll(u.target);
        ASSERT_NE(nuovo, u.old);
        int uccisi = 0;
        for (int i = 0; i < 12; ++i) {
            write(u.target, u.old);
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_CONFIG_HOME", cfg);
            env.insert("QT_QPA_PLATFORM", "offscreen");
            p.setProcessEnvironment(env);
            p.start(kVelmora, u.args);
            ASSERT_TRUE(p.waitForStarted());
            const auto attesa = std::uniform_int_distribution<qint64>(0, durata)(rng);
            if (!p.waitForFinished(int(attesa))) {
                ::kill(pid_t(p.processId()), SIGKILL);
                ++uccisi;
            }
            p.waitForFinished();
            const QByteArray ora = readAll(u.target);
            // The old file whole, or the new one whole; nothing else in the folder.
            if (ora != u.old && u.target == pdf) {
                EXPECT_TRUE(ora.startsWith("%PDF-")) << i;
                EXPECT_TRUE(ora.trimmed().endsWith("%%EOF")) << i;
            } else if (ora != u.old) {
                EXPECT_EQ(ora, nuovo) << i;
            }
            EXPECT_EQ(QFileInfo(u.target).dir().entryList(QDir::Files | QDir::Hidden),
                      QStringList{QFileInfo(u.target).fileName()})
                << i;
        }
        EXPECT_GT(uccisi, 0);
    }
}
