/*
 * Runs the built program as a child process with its print and report commands and checks exit
 * status, error text and the PDF it writes. tessaro() starts the program, or a copy of it, and
 * collects its status and both output streams; wordsOf() reads page 1 of a PDF back as words with
 * boxes in points. withSelfWeight() changes one record of the sample to make files the analysis
 * window refuses. The tests check layout positions, argument errors, a copy with no print library
 * to find, refused files, and prints killed at random moments, which must leave the previous PDF
 * or a whole new one and no other file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Both paths come from macros the build defines; kSample is the analysis every test prints,
// reports or alters.
const QString kBin = QStringLiteral(TESSARO_TEST_BIN_DIR);
const QString kSample = QStringLiteral(TESSARO_FIXTURES_DIR "/sample.TSR");
// 72 points per inch over 25.4 mm per inch, about 2.835; 20 mm is 56.69 points.
constexpr double kPtPerMm = 72.0 / 25.4;

struct Result {
    int status = -1;
    QString out, err;
};

// Waits up to 120000 ms; a timeout or a crash leaves status -1 and both outputs empty. The tests
// expect 0 on success, 1 when the file cannot be used and 2 for bad arguments.
Result tessaro(const QStringList& args,
               const QString& program = kBin + QStringLiteral("/tessaro")) {
    QProcess p;
    p.start(program, args);
    Result r;
    if (!p.waitForFinished(120000)) return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;  // points from the page's top-left corner
};

// The words of page 1 with their boxes, as poppler reads them back.
QList<Word> wordsOf(const QString& pdf, const QString& dir) {
    const QString html = dir + QStringLiteral("/words.html");
    // -f 1 -l 1 limits the output to page 1; if pdftotext writes nothing, the open below fails and
    // the empty list makes the caller's check fail.
    QProcess::execute(QStringLiteral("pdftotext"),
                      {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                       QStringLiteral("-l"), QStringLiteral("1"), pdf, html});
    QFile f(html);
    QList<Word> words;
    if (!f.open(QIODevice::ReadOnly)) return words;
    // Captures 1 to 4 are the box's corners in the order Word declares them, capture 5 the word's
    // text.
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = re.globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext()) {
        auto m = it.next();
        words << Word{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()};
    }
    return words;
}

}  // namespace

TEST(PrintCommand, PrintsTheAnalysisToAPdfAtItsPlaces) {
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/analisi.pdf");
    const Result r = tessaro({QStringLiteral("print"), kSample, QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));

    const QList<Word> words = wordsOf(pdf, dir.path());
    ASSERT_FALSE(words.isEmpty());
    // Returns the nth word, counted from 0, whose text matches exactly, or null when there are
    // fewer; nth only counts down on matches.
    auto find = [&](const QString& text, int nth = 0) -> const Word* {
        for (const Word& w : words)
            if (w.text == text && nth-- == 0) return &w;
        return nullptr;
    };
    // Each line's text cell starts at its y; the glyphs sit within the 10-point cell.
    const struct {
        QString word;
        double xMm, yMm;
    } expected[] = {
        {QStringLiteral("ANALISI"), 10, 20},
        {QStringLiteral("PERMANENTI:"), 10 + 8 * 6.0 * 25.4 / 72.0, 34},  // after "CARICHI "
        {QStringLiteral("PESO"), 10 + 5 * 6.0 * 25.4 / 72.0, 41},
        {QStringLiteral("STRUTTURALI:"), -1, 48},
        {QStringLiteral("Intonaco"), 10 + 5 * 6.0 * 25.4 / 72.0, 55},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.word.toStdString());
        const Word* w = find(e.word);
        ASSERT_NE(w, nullptr);
        // For y at 20 mm, yMin must be at least 56.19 points and yMax at most 73.70 points, that
        // is 26 mm.
        EXPECT_GE(w->yMin, e.yMm * kPtPerMm - 0.5);
        EXPECT_LE(w->yMax, (e.yMm + 6) * kPtPerMm);
        if (e.xMm >= 0) {
            EXPECT_NEAR(w->xMin, e.xMm * kPtPerMm, 1.5);
        }
    }
    // The group rule and total stand at 130 mm, half a step and a step under the last row.
    const Word* total = find(QStringLiteral("G2"));
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->xMin, 130 * kPtPerMm, 1.5);
    const Word* last = find(QStringLiteral("Impianti"));
    ASSERT_NE(last, nullptr);
    // The total's top sits 7 mm, 19.84 points, below the last row's, within 1 point.
    EXPECT_NEAR(total->yMin - last->yMin, 7 * kPtPerMm, 1.0);
    // The variable loads are numbered across their classes.
    EXPECT_NE(find(QStringLiteral("Qk1")), nullptr);
    EXPECT_NE(find(QStringLiteral("Qk3")), nullptr);
}

TEST(PrintCommand, UsageAndUnreadableFiles) {
    QTemporaryDir dir;
    // Asking for a PDF and a printer together, an unknown option and --pdf without an analysis are
    // all usage errors.
    EXPECT_EQ(tessaro({QStringLiteral("print"), kSample, QStringLiteral("--pdf"),
                       QStringLiteral("a.pdf"), QStringLiteral("--printer"), QStringLiteral("Q")})
                  .status,
              2);
    EXPECT_EQ(tessaro({QStringLiteral("print"), kSample, QStringLiteral("--copie=2")}).status, 2);
    EXPECT_EQ(tessaro({QStringLiteral("print"), QStringLiteral("--pdf")}).status, 2);
    const Result missing =
        tessaro({QStringLiteral("print"), dir.path() + QStringLiteral("/nessuno.TSR"),
                 QStringLiteral("--pdf"), dir.path() + QStringLiteral("/x.pdf")});
    // A missing analysis is a failure, not a usage error: the message names the file and no PDF is
    // made.
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("nessuno.TSR")));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/x.pdf")));
}

TEST(PrintCommand, WithoutThePrintLibraryTheUserIsToldAndNothingIsPrinted) {
    // A copy of the program far from the library, with no registration to find it.
    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/tessaro");
    ASSERT_TRUE(QFile::copy(kBin + QStringLiteral("/tessaro"), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Children of QProcess inherit this process's environment, so the copy looks for its
    // configuration under the temporary directory.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const QString pdf = dir.path() + QStringLiteral("/x.pdf");
    const Result r =
        tessaro({QStringLiteral("print"), kSample, QStringLiteral("--pdf"), pdf}, copy);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Il componente ActiveX non può creare l'oggetto")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The sample with the self weight's record (the third) holding `value`.
QByteArray withSelfWeight(const QByteArray& value) {
    QByteArray bytes = readAll(kSample);
    // "125,5" gives byte 0 = 5, byte 1 = 0, the text from byte 2 and zeros to byte 127; the record
    // replaces bytes 256 to 383.
    QByteArray record(128, '\0');
    record[0] = static_cast<char>(value.size());
    record.replace(2, value.size(), value);
    bytes.replace(2 * 128, 128, record);
    return bytes;
}

}  // namespace

TEST(PrintCommand, AnalysesTheWindowRefusesOrCannotReadWriteNothing) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } files[] = {
        {"lettere.TSR", withSelfWeight("abc"), "Inserire Carico Con formato numerico corretto."},
        {"enorme.TSR", withSelfWeight("1e308"), "Inserire Carico Con formato numerico corretto."},
        {"zeri.TSR", QByteArray(60 * 128, '\0'), "File danneggiato"},
    };
    // For each file both commands fail with exit 1 and the window's message; print also names the
    // path and leaves no PDF, and report writes nothing to standard output.
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        ASSERT_TRUE(writeAll(path, f.bytes));
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        const Result print = tessaro({QStringLiteral("print"), path, QStringLiteral("--pdf"), pdf});
        EXPECT_EQ(print.status, 1);
        EXPECT_TRUE(print.err.contains(QString::fromUtf8(f.message))) << print.err.toStdString();
        EXPECT_TRUE(print.err.contains(path)) << print.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        const Result report = tessaro({QStringLiteral("report"), path});
        EXPECT_EQ(report.status, 1);
        EXPECT_TRUE(report.err.contains(QString::fromUtf8(f.message))) << report.err.toStdString();
        EXPECT_TRUE(report.out.isEmpty()) << report.out.toStdString();
    }
    // The same sample with a self weight the window takes is printed.
    const QString good = dir.filePath(QStringLiteral("buono.TSR"));
    ASSERT_TRUE(writeAll(good, withSelfWeight("125,5")));
    // The same record with a value the window takes succeeds, so the refusals above come from the
    // values alone.
    EXPECT_EQ(tessaro({QStringLiteral("report"), good}).status, 0);
}

TEST(PrintCommand, AKilledPrintLeavesTheOldPdfWholeAndNothingElse) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("analisi.pdf"));
    const QByteArray old = "%PDF-1.4\n% an older print, whole\n%%EOF\n";
    ASSERT_TRUE(writeAll(pdf, old));
    const QStringList args = {QStringLiteral("print"), kSample, QStringLiteral("--pdf"), pdf};

    // How long a whole print takes here: the kills fall anywhere within it.
    QElapsedTimer clock;
    clock.start();
    const Result whole = tessaro(args);
    ASSERT_EQ(whole.status, 0) << whole.err.toStdString();
    // nsecsElapsed / 1000 is in microseconds, at least 1000; a print of 0.8 s gives 800000.
    const qint64 span = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);
    const QByteArray fresh = readAll(pdf);
    ASSERT_TRUE(fresh.startsWith("%PDF-") && fresh.trimmed().endsWith("%%EOF"));
    ASSERT_TRUE(writeAll(pdf, old));

    std::mt19937 random(20261213);
    // Draws run to a quarter past the span, so about a fifth of them exceed the measured print
    // time; the fixed seed repeats the same draws for the same span.
    std::uniform_int_distribution<qint64> when(0, span + span / 4);
    int replaced = 0, kept = 0;
    for (int round = 0; round < 60; ++round) {
        QProcess p;
        p.start(kBin + QStringLiteral("/tessaro"), args);
        ASSERT_TRUE(p.waitForStarted());
        // Taken while the child surely runs (the id is 0 once Qt has seen it end).
        const auto pid = static_cast<pid_t>(p.processId());
        ASSERT_GT(pid, 0);
        // The kill point: this is the one wait that is not a synchronisation.
        QThread::usleep(static_cast<unsigned long>(when(random)));
        ::kill(pid, SIGKILL);
        p.waitForFinished(60000);

        const QByteArray now = readAll(pdf);
        // An untouched file counts as kept; any other content must be a whole PDF, from its header
        // to %%EOF, and the old file is put back for the next round.
        if (now == old) {
            ++kept;
        } else {
            ++replaced;
            ASSERT_TRUE(now.startsWith("%PDF-") && now.trimmed().endsWith("%%EOF"))
                << "round " << round << ": a half-written file, " << now.size() << " bytes";
            ASSERT_TRUE(writeAll(pdf, old));
        }
        // Hidden and system entries are listed too, so no temporary file of an interrupted write
        // may remain beside the PDF.
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("analisi.pdf")})
            << "round " << round;
    }
    // Both ends were reached: some kills came before the replacement, some after.
    EXPECT_GT(kept, 0);
    EXPECT_GT(replaced, 0);
}
