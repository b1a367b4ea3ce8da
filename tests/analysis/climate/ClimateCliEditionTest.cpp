/*
 * Runs the snow and wind command-line entry points in the same process and checks their output
 * under each code edition. `run` calls a command function with two QTextStreams that write into
 * strings, flushes both streams, and keeps the exit code with the captured text. The table-driven
 * tests add `--json` to each case, then compare chosen fields and check whether the `province` key
 * is present. Refused input must exit with 2, leave standard output empty and name the problem on
 * the error stream. The last test reads the plain-text summary headers, which name the edition and
 * the place.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "ClimateCli.h"
#include "Places.h"

namespace {

struct CliRun {
    int code = 0;
    QString out, err;
    // If `out` is not a JSON object, `fromJson` gives a null document and `object()` an empty one,
    // so a failed run shows up as empty strings and zeros in the checks rather than a crash.
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// `runSnowCommand` and `runWindCommand` both match this signature: they take the argument list and
// the output and error streams, and return the exit code.
CliRun run(int (*command)(const QStringList&, QTextStream&, QTextStream&),
           const QStringList& args) {
    CliRun r;
    QTextStream out(&r.out), err(&r.err);
    r.code = command(args, out, err);
    // Flushing pushes any buffered text into `r.out` and `r.err` before `r` is returned, so the
    // captured strings are complete.
    out.flush();
    err.flush();
    return r;
}

}  // namespace

// A case with an empty `province` gives its zone directly, so the JSON must not carry a `province`
// key. The first case has no `--norm` and still expects "2008", which makes 2008 the default
// edition.
TEST(ClimateCliEdition, SnowByProvinceOrMunicipalityInEachEdition) {
    struct Case {
        QStringList args;
        const char* norm;
        const char* province;
        const char* text2;  // qsk
    } cases[] = {
        {{"--province", "AQ", "--altitude", "700"}, "2008", "AQ", "159,01"},
        {{"--norm", "2008", "--province=aq", "--altitude=700"}, "2008", "AQ", "159,01"},
        {{"--norm", "2018", "--province", "AQ", "--altitude", "700"}, "2018", "AQ", "265,02"},
        {{"--norm", "2018", "--comune", "L'Aquila", "--altitude", "700"}, "2018", "AQ", "265,02"},
        {{"--norm", "2018", "--comune", "Belluno", "--altitude", "578"}, "2018", "BL", "226,62"},
        {{"--norm", "2018", "--comune", "Reggio Emilia", "--altitude", "100"},
         "2018",
         "RE",
         "150,00"},
        {{"--norm", "2018", "--comune", "Peglio", "--province", "PU", "--altitude", "100"},
         "2018",
         "PU",
         "150,00"},
        {{"--norm", "2018", "--province", "SU", "--altitude", "100"}, "2018", "SU", "60,00"},
        {{"--norm", "2018", "--province", "MB", "--altitude", "100"}, "2018", "MB", "150,00"},
        {{"--norm", "2018", "--zone", "Ia", "--altitude", "2000"}, "2018", "", "729,11"},
    };
    // Mixed cases are covered: `--province=aq` in lowercase with the `=` form, a municipality
    // resolved to its province, and "Peglio" made unique by adding `--province PU`.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = run(runSnowCommand, c.args + QStringList{QStringLiteral("--json")});
        // ASSERT inside the loop returns from the whole test, so a failing case skips the cases
        // after it. The error text is printed to show why.
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QJsonObject o = r.json();
        EXPECT_EQ(o.value("norm").toString(), QLatin1String(c.norm));
        if (*c.province)
            EXPECT_EQ(o.value("province").toString(), QLatin1String(c.province));
        else
            EXPECT_FALSE(o.contains("province"));
        EXPECT_EQ(o.value("Text2").toString(), QLatin1String(c.text2));
    }
}

// With no arguments the 2008 edition applies. Under 2018, `--tr 10` lowers the results, and
// `--tr=10,0` shows that a comma decimal is read the same way. Under an explicit 2008, `--tr 50`
// is accepted and `cr` stays at 1.
TEST(ClimateCliEdition, WindByPlaceAndReturnPeriod) {
    struct Case {
        QStringList args;
        const char* text10;  // vb
        double cr, vr;
        const char* text2;  // qb / qr
        const char* province;
    } cases[] = {
        {{}, "33", 1, 33, "68,06", ""},
        {{"--norm", "2018"}, "33,04", 1, 33.04, "68,23", ""},
        {{"--norm", "2018", "--tr", "10"}, "33,04", 0.903142, 29.839827, "55,65", ""},
        {{"--norm", "2018", "--tr=10,0"}, "33,04", 0.903142, 29.839827, "55,65", ""},
        {{"--norm", "2018", "--province", "RC"}, "33,04", 1, 33.04, "68,23", "RC"},
        {{"--norm", "2018", "--comune", "Trieste", "--altitude", "100"},
         "30",
         1,
         30,
         "56,25",
         "TS"},
        {{"--norm", "2018", "--comune", "Nuoro", "--zone", "6", "--altitude", "100"},
         "28",
         1,
         28,
         "49,00",
         "NU"},
        {{"--comune", "Lampedusa e Linosa", "--altitude", "10"}, "31", 1, 31, "60,06", "AG"},
        {{"--norm", "2008", "--tr", "50", "--province", "GE", "--altitude", "1200"},
         "31",
         1,
         31,
         "60,06",
         "GE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = run(runWindCommand, c.args + QStringList{QStringLiteral("--json")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QJsonObject o = r.json();
        EXPECT_EQ(o.value("Text10").toString(), QLatin1String(c.text10));
        // `cr` and `vr` are compared as doubles within 1e-6, because the expected values are given
        // to six decimals.
        EXPECT_NEAR(o.value("cr").toDouble(), c.cr, 1e-6);
        EXPECT_NEAR(o.value("vr").toDouble(), c.vr, 1e-6);
        EXPECT_EQ(o.value("Text2").toString(), QLatin1String(c.text2));
        if (*c.province)
            EXPECT_EQ(o.value("province").toString(), QLatin1String(c.province));
        else
            EXPECT_FALSE(o.contains("province"));
    }
}

// `wind` selects which command runs. Each `message` only needs to appear somewhere in `err`.
// Ambiguous municipalities must list their provinces, e.g. "BG, LE" for Castro. A zone that
// disagrees with the place is refused. `--tr` is refused without `--norm 2018`, and also when it
// is 1 or not a number.
TEST(ClimateCliEdition, RefusedPlacesAndEditionsExitTwo) {
    struct Case {
        bool wind;
        QStringList args;
        const char* message;
    } cases[] = {
        {false, {"--norm", "2012"}, "edizione non valida"},
        {false, {"--province", "ZZ"}, "Provincia sconosciuta: ZZ"},
        {false, {"--comune", "Atlantide"}, "Comune non trovato"},
        {false, {"--comune", "Castro"}, "BG, LE"},
        {false, {"--comune", "Peglio", "--province", "RM"}, "CO, PU"},
        {false, {"--province", "AQ", "--zone", "II"}, "--zone"},
        {true, {"--province", "GE", "--zone", "7"}, "--zone"},
        {true, {"--comune", "Nuoro"}, "--zone 5"},
        {true, {"--province", "SU", "--zone", "4"}, "5 o 6"},
        {true, {"--tr", "10"}, "--norm 2018"},
        {true, {"--norm", "2018", "--tr", "1"}, "Periodo di Ritorno"},
        {true, {"--norm", "2018", "--tr", "x"}, "Periodo di Ritorno"},
        {true, {"--comune", ""}, "comune o una provincia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // No `--json` is added here, so refusals are checked on the plain-text path.
        const CliRun r = run(c.wind ? runWindCommand : runSnowCommand, c.args);
        EXPECT_EQ(r.code, 2);
        // A refusal must write nothing to standard output, only to the error stream.
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
}

TEST(ClimateCliEdition, SummaryNamesTheEditionAndThePlace) {
    // "Forli", typed without the accent, must resolve to "Forlì (FC)" in the second line of the
    // summary.
    const CliRun s =
        run(runSnowCommand, {"--norm", "2018", "--comune", "Forli", "--altitude", "1600"});
    ASSERT_EQ(s.code, 0);
    EXPECT_TRUE(
        s.out.startsWith(QStringLiteral("Carico da neve (D.M. 17/01/2018)\n  Forlì (FC)\n")));
    // At an altitude of 1600 m, the summary has to mention the 1500 m limit.
    EXPECT_TRUE(s.out.contains(QStringLiteral("1500 m"))) << s.out.toStdString();
    const CliRun w = run(runWindCommand, {"--norm", "2018", "--tr", "10"});
    ASSERT_EQ(w.code, 0);
    EXPECT_TRUE(w.out.startsWith(QStringLiteral("Carico da vento (D.M. 17/01/2018)\n")));
    // The wind summary under 2018 with `--tr 10` must print the factor with a comma decimal, the
    // same 0,9031425 that the JSON test gives as 0.903142.
    EXPECT_TRUE(w.out.contains(QStringLiteral("cr = 0,9031425"))) << w.out.toStdString();
    EXPECT_TRUE(w.out.contains(QStringLiteral("qr = ")));
    EXPECT_TRUE(run(runWindCommand, {})
                    .out.startsWith(QStringLiteral("Carico da vento (D.M. 14/01/2008)\n")));
}
