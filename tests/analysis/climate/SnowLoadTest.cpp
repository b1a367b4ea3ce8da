/*
 * Tests the snow-load computation functions of the climate namespace on their own, without any
 * dialog. Inputs go in as texts, exactly as typed into the fields, and come out as formatted texts
 * plus the raw qsk and qs. A local helper builds the input with default coefficients, so each case
 * only states what differs. Further tests cover the shape coefficient for slope and parapet, the
 * altitude states and their messages, the zone codes, and how qs is rounded for display.
 */
#include <gtest/gtest.h>

#include "SnowLoad.h"

using namespace climate;

namespace {

// mu comes before ce and ct in this helper's parameters, but the input struct takes ce, ct and
// then mu, so the helper reorders them when it builds the input.
SnowResult snow(SnowZone zone, const char* altitude, const char* mu = "0,80",
                const char* ce = "1,00", const char* ct = "1,00") {
    return computeSnow({zone, QString::fromUtf8(altitude), QString::fromUtf8(ce),
                        QString::fromUtf8(ct), QString::fromUtf8(mu)});
}

}  // namespace

// Each case gives qsk (text2), qs (text1) at mu 0,80, and the zone formula; text6 must be that
// formula plus the unit. The constant bands are written with a dot ("1.00", "0.60", "1.50"), while
// altitude formulas use commas. Worked case: MediterraneaI at 602 m gives 1,35·[1+1²] = 2,70,
// shown as 270,00, and qs = 0,80·270,00 = 216,00.
TEST(SnowLoad, WorkedValues) {
    struct Case {
        SnowZone zone;
        const char* altitude;
        const char* qsk;
        const char* qs;
        const char* formula;
    } cases[] = {
        {SnowZone::II, "200", "100,00", "80,00", "1.00"},
        {SnowZone::II, "201", "99,84", "79,87", "0,85·[1+(201/481)²]"},
        {SnowZone::AlpinaI, "1000", "401,27", "321,02", "1,39·[1+(1000/728)²]"},
        {SnowZone::III, "750", "174,99", "140,00", "0,51·[1+(750/481)²]"},
        {SnowZone::III, "0", "60,00", "48,00", "0.60"},
        {SnowZone::MediterraneaI, "200", "150,00", "120,00", "1.50"},
        {SnowZone::MediterraneaI, "602", "270,00", "216,00", "1,35·[1+(602/602)²]"},
        {SnowZone::AlpinaI, "150", "150,00", "120,00", "1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        const SnowResult r = snow(c.zone, c.altitude);
        EXPECT_EQ(r.text2, QString::fromUtf8(c.qsk));
        EXPECT_EQ(r.text1, QString::fromUtf8(c.qs));
        EXPECT_EQ(r.formula, QString::fromUtf8(c.formula));
        EXPECT_EQ(r.text6, QString::fromUtf8(c.formula) + QStringLiteral(" (daN/mq)"));
    }
}

// qs is checked as a float product against the unrounded r.qsk rather than against the rounded
// text 174,99, so the rounding happens only when qs is formatted as text.
TEST(SnowLoad, WholeFormulaLineAndCoefficients) {
    const SnowResult r = snow(SnowZone::III, "750", "0,8", "0,9", "1,1");
    EXPECT_EQ(r.text8, QStringLiteral("0,80·[0,51·[1+(750/481)²]]·0,90·1,10 (daN/mq)"));
    EXPECT_FLOAT_EQ(r.qs, 0.8f * r.qsk * 0.9f * 1.1f);
    EXPECT_EQ(r.text1, QStringLiteral("138,60"));
}

// A failing coefficient zeroes the product without raising an error, whereas a failing altitude
// falls back to 0 m, which for zone II is the constant band of 100,00.
TEST(SnowLoad, NonNumericTextsCountAsZero) {
    // A coefficient that is not a number gives qs 0 without a message.
    EXPECT_EQ(snow(SnowZone::III, "750", "0,80", "abc").text1, QStringLiteral("0,00"));
    EXPECT_EQ(snow(SnowZone::III, "750", "").text1, QStringLiteral("0,00"));
    // An altitude that is not a number counts as 0 m: the left column.
    EXPECT_EQ(snow(SnowZone::II, "xyz").text2, QStringLiteral("100,00"));
    // No zone: qsk 0 and no formula.
    const SnowResult none = snow(SnowZone::None, "750");
    EXPECT_EQ(none.text2, QStringLiteral("0,00"));
    // With no zone the formula is empty, so text6 holds only the unit with its leading space.
    EXPECT_EQ(none.text6, QStringLiteral(" (daN/mq)"));
}

TEST(SnowLoad, AltitudeIsWrittenInWholeMetres) {
    // The altitude is rounded to whole metres: 750,6 is written as 751.
    EXPECT_EQ(snow(SnowZone::II, "750,6").formula, QStringLiteral("0,85·[1+(751/481)²]"));
    // No upper limit of altitude.
    EXPECT_EQ(snow(SnowZone::III, "4810").text2, QStringLiteral("5151,00"));
}

// The cases follow mu = 0,80 from 0° to 30°, then falling linearly to 0 at 60°. For example, 40°
// gives 0,80·20/30 = 0,53 and 30,5° gives 0,79. Slopes of 60° and above, and negative slopes, give
// 0, unless a parapet holds mu at 0,80. An empty or non-numeric slope counts as flat.
TEST(SnowLoad, ShapeCoefficient) {
    struct Case {
        const char* slope;
        bool parapet;
        const char* mu;
    } cases[] = {
        {"0", false, "0,80"},    {"30", false, "0,80"}, {"45", false, "0,40"},
        {"45", true, "0,80"},    {"60", false, "0,00"}, {"60", true, "0,80"},
        {"-5", false, "0,00"},   {"-5", true, "0,80"},  {"40", false, "0,53"},
        {"30,5", false, "0,79"}, {"", false, "0,80"},   {"abc", false, "0,80"},
        {"59,9", false, "0,00"}, {"90", false, "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slope) + (c.parapet ? " parapet" : ""));
        EXPECT_EQ(shapeCoefficientText(shapeCoefficient(QString::fromUtf8(c.slope), c.parapet)),
                  QString::fromUtf8(c.mu));
    }
}

// Blank text is Empty, not an error. A lone minus sign is NotNumeric rather than Negative, and a
// Valid state has no message.
TEST(SnowLoad, AltitudeStatesAndMessages) {
    EXPECT_EQ(snowAltitudeState(QStringLiteral("  ")), AltitudeState::Empty);
    EXPECT_EQ(snowAltitudeState(QStringLiteral("0")), AltitudeState::Valid);
    EXPECT_EQ(snowAltitudeState(QStringLiteral("-1")), AltitudeState::Negative);
    EXPECT_EQ(snowAltitudeState(QStringLiteral("-")), AltitudeState::NotNumeric);
    EXPECT_EQ(snowAltitudeMessage(AltitudeState::Negative),
              QStringLiteral("Inserire Altezza Livello Mare : valore positivo"));
    EXPECT_EQ(snowAltitudeMessage(AltitudeState::NotNumeric),
              QStringLiteral("Inserire Altezza Livello Mare con formato numerico corretto."));
    EXPECT_TRUE(snowAltitudeMessage(AltitudeState::Valid).isEmpty());
    EXPECT_TRUE(snowAltitudeConflictMessage(800).endsWith(QStringLiteral("\nHsl(vento) = 800,00")));
}

TEST(SnowLoad, ZoneCodes) {
    // Zone codes round-trip, and the parsing accepts the plain "I" as AlpinaI; "IV", which is not
    // a snow zone, comes back as III.
    EXPECT_EQ(snowZoneCode(SnowZone::AlpinaI), QStringLiteral("Ia"));
    EXPECT_EQ(snowZoneCode(SnowZone::MediterraneaI), QStringLiteral("Im"));
    EXPECT_EQ(snowZoneCode(SnowZone::II), QStringLiteral("II"));
    EXPECT_EQ(snowZoneCode(SnowZone::III), QStringLiteral("III"));
    EXPECT_EQ(snowZoneFromCode(QStringLiteral("I")), SnowZone::AlpinaI);
    EXPECT_EQ(snowZoneFromCode(QStringLiteral("Ia")), SnowZone::AlpinaI);
    EXPECT_EQ(snowZoneFromCode(QStringLiteral("Im")), SnowZone::MediterraneaI);
    EXPECT_EQ(snowZoneFromCode(QStringLiteral("II")), SnowZone::II);
    EXPECT_EQ(snowZoneFromCode(QStringLiteral("IV")), SnowZone::III);
}

TEST(SnowLoad, TheSingleLoadIsRoundedFromItsSevenDigits) {
    // qs is a single: its seven significant digits are what is rounded to two decimals,
    // as for every single the program shows.
    struct Case {
        const char *zone, *altitude, *mu, *ce, *ct, *text1;
    } cases[] = {
        {"III", "186", "0,05", "1,05", "0,9", "2,84"},      // 2,8349998 -> 2,835000
        {"III", "2612", "0,80", "0,9", "1,18", "1321,07"},  // 1321,0649 -> 1321,065
        {"II", "200", "0,80", "1", "1", "80,00"},
    };
    // Zones are given here as codes, so each case also passes through snowZoneFromCode before the
    // computation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        EXPECT_EQ(
            snow(snowZoneFromCode(QString::fromLatin1(c.zone)), c.altitude, c.mu, c.ce, c.ct).text1,
            QString::fromLatin1(c.text1));
    }
}
