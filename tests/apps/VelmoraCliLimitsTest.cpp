// The command line's memory as pages grow, and writes interrupted by a kill.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <signal.h>

#include <random>

#include "CliTestSupport.h"

using namespace clitest;

// Renders 5 pages and then 300 pages at the same dpi into separate folders and compares the figure
// piccoMemoria returns for each run, which the failure message prints as MB. The 120 margin is far
// below what keeping every page would add, so a pass means memory stays near flat as pages grow.
TEST(VelmoraCliLimits, RenderMemoryDoesNotGrowWithPages) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    const QString few = write(dir.filePath("few.VLM"), pages(5));
    const QString many = write(dir.filePath("many.VLM"), pages(300));
    QDir(dir.path()).mkdir("a");
    QDir(dir.path()).mkdir("b");
    // Both start at -1 so a run that never sets its status fails the checks against 0.
    int s1 = -1, s2 = -1;
    // At 60 dpi a page is 1,4 MB: 300 pages kept would be over 400 MB more.
    const double m1 =
        piccoMemoria({"render", few, "--out", dir.filePath("a/"), "--dpi", "60"}, cfg, &s1);
    const double m2 =
        piccoMemoria({"render", many, "--out", dir.filePath("b/"), "--dpi", "60"}, cfg, &s2);
    ASSERT_EQ(s1, 0);
    ASSERT_EQ(s2, 0);
    // Each render has its own folder, so this count of 300 is not mixed with the 5 pages written
    // into a.
    EXPECT_EQ(QDir(dir.filePath("b")).entryList(QDir::Files).size(), 300);
    // Worked case: if 5 pages peak at 80, then 300 pages must stay below 200.
    EXPECT_LT(m2, m1 + 120) << m1 << " MB for 5 pages, " << m2 << " MB for 300";
    // The peaks go into the test report as whole numbers.
    RecordProperty("peak_mb_5_pages", int(m1));
    RecordProperty("peak_mb_300_pages", int(m2));
}

// For a PDF and a large PNG, plants old bytes, starts a render, kills it with SIGKILL at a random
// moment and checks that the target holds either the old bytes or a complete new file, with no
// other file left beside it.
TEST(VelmoraCliLimits, KilledWritesLeaveTheOldFileWhole) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath("cfg");
    const QString model = write(dir.filePath("m.VLM"), pages(150));
    QDir(dir.path()).mkdir("pdf");
    QDir(dir.path()).mkdir("png");
    const QString pdf = dir.filePath("pdf/doc.pdf");
    const QString png = dir.filePath("png/p.png");
    const QByteArray oldPdf = "vecchio pdf";
    const QByteArray oldPng = "vecchio png";

    // One output under test: the target, the bytes planted there before each run, and the command
    // that overwrites it.
    struct Uscita {
        QString target;
        QByteArray old;
        QStringList args;
    };
    const Uscita uscite[] = {
        {pdf, oldPdf, {"render", model, "--out", pdf}},
        {png, oldPng, {"render", model, "--out", png, "--page", "150", "--dpi", "300"}},
    };
    // A fixed seed gives the same kill times on every run of the test.
    std::mt19937 rng(12345);
    for (const Uscita& u : uscite) {
        SCOPED_TRACE(u.target.toStdString());
        // How long a whole write takes, to kill inside it.
        write(u.target, u.old);
        QElapsedTimer t;
        t.start();
        ASSERT_EQ(velmora(u.args, cfg).status, 0);
        // The 50 ms floor keeps the random wait range from collapsing to nearly zero when a write
        // is very fast.
        const qint64 durata = std::max<qint64>(t.elapsed(), 50);
        const QByteArray nuovo = readAll(u.target);
        // The new output must differ from the planted bytes, or the old-or-new check below could
        // not tell them apart.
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
            // The wait is drawn between 0 and the measured write time; if the process has not
            // ended by then, SIGKILL stops it, and the program gets no chance to clean up.
            const auto attesa = std::uniform_int_distribution<qint64>(0, durata)(rng);
            if (!p.waitForFinished(int(attesa))) {
                ::kill(pid_t(p.processId()), SIGKILL);
                ++uccisi;
            }
            // Waits for the killed or finished process before the target is read.
            p.waitForFinished();
            const QByteArray ora = readAll(u.target);
            // The old file whole, or the new one whole; nothing else in the folder.
            if (ora != u.old && u.target == pdf) {
                EXPECT_TRUE(ora.startsWith("%PDF-")) << i;
                EXPECT_TRUE(ora.trimmed().endsWith("%%EOF")) << i;
            } else if (ora != u.old) {
                EXPECT_EQ(ora, nuovo) << i;
            }
            // Hidden entries are listed too, so a leftover dot-named file also fails; the pdf and
            // png folders are separate so that each one should hold only its target.
            EXPECT_EQ(QFileInfo(u.target).dir().entryList(QDir::Files | QDir::Hidden),
                      QStringList{QFileInfo(u.target).fileName()})
                << i;
        }
        // At least one of the 12 runs has to be killed mid-write; otherwise the loop checked
        // nothing.
        EXPECT_GT(uccisi, 0);
    }
}
