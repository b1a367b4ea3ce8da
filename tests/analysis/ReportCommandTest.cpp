// `tessaro report` as a user runs it: exit codes, messages and the lines.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Exit code stays -1 when the process does not finish within the wait, so a hung run fails every
// exit-code check instead of passing as 0.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// Runs the built binary from the build directory with the given arguments and waits up to 60 s. On
// success it returns the exit code and both streams decoded as UTF-8. On timeout the outputs stay
// empty and the code stays -1.
Outcome tessaro(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(TESSARO_TEST_BIN_DIR "/tessaro"), args);
    Outcome r;
    if (!p.waitForFinished(60000)) return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

const QString kSample = QStringLiteral(TESSARO_FIXTURES_DIR "/sample.TSR");

// Yields an empty array when the fixture cannot be opened, so files derived from it come out empty
// and their cases fail on the messages.
QByteArray sampleBytes() {
    QFile f(kSample);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing creates or truncates the file. An open failure fails the test before
// anything is written.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ReportCommand, PrintsTheSampleAsTextAndJson) {
    const Outcome text = tessaro({QStringLiteral("report"), kSample});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    EXPECT_TRUE(text.err.isEmpty()) << text.err.toStdString();
    // The output ends in a newline, so the split leaves one empty trailing element. Removing it
    // and checking that it is empty leaves exactly the report's lines, and the last of those is
    // itself blank.
    QStringList lines = text.out.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.takeLast(), QString());
    EXPECT_EQ(lines.first(), QStringLiteral("     ANALISI DEI CARICHI"));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("     ZONA III     as=750,00m.     CE=1,00     "
                                      "Ct=1,00     μ=0,80")));
    EXPECT_EQ(lines.last(), QString());

    const Outcome json = tessaro({QStringLiteral("report"), kSample, QStringLiteral("--json")});
    ASSERT_EQ(json.code, 0);
    const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8());
    ASSERT_TRUE(doc.isObject());
    QStringList fromJson;
    for (const QJsonValue& v : doc.object().value(QStringLiteral("lines")).toArray())
        fromJson << v.toString();
    // The JSON "lines" array must match the text lines one for one, in order, so both formats
    // carry the same report.
    EXPECT_EQ(fromJson, lines);
}

TEST(ReportCommand, ExitCodesAndMessages) {
    QTemporaryDir dir;
    const QString cut = dir.path() + QStringLiteral("/troncato.TSR");
    // Keeps only a leading part of the sample plus one byte, so the file is cut short.
    write(cut, sampleBytes().left(40 * 128 + 1));
    const QString old = dir.path() + QStringLiteral("/vecchio.TSR");
    QByteArray bytes = sampleBytes();
    // Changing this single byte makes the program read the file as written by another version. The
    // case below expects success, with only a note on stderr.
    bytes[4] = '9';  // "1.9"
    write(old, bytes);
    const QString missing = dir.path() + QStringLiteral("/assente.TSR");

    struct Case {
        QStringList args;
        int code;
        QString inErr;
    };
    // Each case gives the arguments, the expected exit code and a text that stderr must contain.
    // Unreadable or damaged files exit with 1 and name the path. Usage errors exit with 2: no
    // path, an unknown option, or a second path.
    const QList<Case> cases = {
        {{QStringLiteral("report"), missing}, 1, missing},
        {{QStringLiteral("report"), cut}, 1, cut},
        {{QStringLiteral("report"), cut}, 1, QStringLiteral("File danneggiato")},
        {{QStringLiteral("report"), old}, 0, QStringLiteral("Versione 1.9 del programma")},
        {{QStringLiteral("report")}, 2, QStringLiteral("uso: tessaro report")},
        {{QStringLiteral("report"), kSample, QStringLiteral("--pdf")}, 2, QStringLiteral("--pdf")},
        {{QStringLiteral("report"), kSample, kSample}, 2, QStringLiteral("uso:")},
    };
    for (const Case& c : cases) {
        const Outcome r = tessaro(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.inErr)) << r.err.toStdString();
        // A failing run prints nothing on stdout, so a partial report never mixes with an error.
        if (c.code != 0) {
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
    }
    // A file of another version still gives its whole report.
    EXPECT_EQ(tessaro({QStringLiteral("report"), old}).out,
              tessaro({QStringLiteral("report"), kSample}).out);
}

}  // namespace
