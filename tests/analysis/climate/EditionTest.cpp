/*
 * Compares the two editions of the climate code: the snow zone of every province, worked snow and
 * wind values, the return-period coefficient, and the texts of the wind calculation. The 2008
 * province lists are kept as the snow calculator shows them and matched to the province table by
 * folded name, with two names mapped straight to their codes. snowQsk runs computeSnow with fixed
 * coefficients, so only zone, altitude and edition vary. The wind cases build WindInputs by hand
 * and run computeWind twice, first with the default norm, treated as 2008, then with DM2018.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "Places.h"
#include "SnowLoad.h"
#include "WindLoad.h"

using namespace climate;

namespace {

// The province lists of the 2008 code, as the snow calculator shows them.
const char* const k2008Lists[4] = {
    "Aosta, Belluno, Bergamo, Biella, Bolzano, Brescia, Como, Cuneo, Lecco, Pordenone, Sondrio, "
    "Torino, Trento, Udine, Verbania, Vercelli, Vicenza",
    "Alessandria, Ancona, Asti, Bologna, Cremona, Forlì-Cesena, Lodi, Milano, Modena, Novara, "
    "Parma, Pavia, Pesaro e Urbino, Piacenza, Ravenna, Reggio Emilia, Rimini, Treviso, Varese",
    "Arezzo, Ascoli Piceno, Bari, Campobasso, Chieti, Ferrara, Firenze, Foggia, Genova, Gorizia, "
    "Imperia, Isernia, La Spezia, Lucca, Macerata, Mantova, Massa Carrara, Padova, Perugia, "
    "Pescara, Pistoia, Prato, Rovigo, Savona, Teramo, Trieste, Venezia, Verona",
    "Agrigento, Avellino, Benevento, Brindisi, Cagliari, Caltanisetta, Carbonia-Iglesias, "
    "Caserta, Catania, Catanzaro, Cosenza, Crotone, Enna, Frosinone, Grosseto, L'Aquila, Latina, "
    "Lecce, Livorno, Matera, Medio Campidano, Messina, Napoli, Nuoro, Ogliastra, Olbia Tempio, "
    "Oristano, Palermo, Pisa, Potenza, Ragusa, Reggio Calabria, Rieti, Roma, Salerno, Sassari, "
    "Siena, Siracusa, Taranto, Terni, Trapani, Vibo Valentia, Viterbo",
};
// Zones in the order of k2008Lists: entry z of one array belongs to entry z of the other.
const SnowZone kListZones[4] = {SnowZone::AlpinaI, SnowZone::MediterraneaI, SnowZone::II,
                                SnowZone::III};

// The 2008 names that the province table spells otherwise.
const ProvinceInfo* provinceNamed(const QString& name) {
    // These two list names cannot be matched by folding, so they go straight to their codes; the
    // test asserts that every listed name resolves, so a misspelt entry fails there.
    static const QHash<QString, QString> renamed = {
        {QStringLiteral("verbania"), QStringLiteral("VB")},
        {QStringLiteral("caltanisetta"), QStringLiteral("CL")},
    };
    // Both the list name and each table name are folded before comparing; the search is linear
    // over provinces() and returns the first match.
    const QString key = foldPlaceName(name);
    if (renamed.contains(key)) return findProvince(renamed.value(key));
    for (const ProvinceInfo& p : provinces())
        if (foldPlaceName(QString::fromUtf8(p.name)) == key) return &p;
    return nullptr;
}

// Fixes ce and ct at 1 and mu at 0,8, written with a comma as the fields take them, so qsk depends
// only on zone, altitude and edition.
double snowQsk(SnowZone zone, const char* altitude, Norm norm) {
    SnowInputs in;
    in.zone = zone;
    in.altitude = QString::fromLatin1(altitude);
    in.ce = in.ct = QStringLiteral("1");
    in.mu = QStringLiteral("0,8");
    in.norm = norm;
    return computeSnow(in).qsk;
}

}  // namespace

TEST(Editions, SnowZonesOfEveryProvinceFollowTheListsOfEachEdition) {
    QHash<const ProvinceInfo*, SnowZone> listed;
    for (int z = 0; z < 4; ++z)
        for (const QString& name : QString::fromUtf8(k2008Lists[z]).split(QStringLiteral(", "))) {
            const ProvinceInfo* p = provinceNamed(name);
            ASSERT_NE(p, nullptr) << name.toStdString();
            listed.insert(p, kListZones[z]);
        }
    // 107 distinct provinces across the four lists; a name listed twice, or two names reaching one
    // province, would lower the count.
    EXPECT_EQ(listed.size(), 107);
    // 2018: five provinces moved from III to II; three new ones are named.
    const QHash<QString, SnowZone> changed2018 = {
        {QStringLiteral("AV"), SnowZone::II}, {QStringLiteral("BN"), SnowZone::II},
        {QStringLiteral("FR"), SnowZone::II}, {QStringLiteral("AQ"), SnowZone::II},
        {QStringLiteral("RI"), SnowZone::II}, {QStringLiteral("MB"), SnowZone::MediterraneaI},
        {QStringLiteral("BT"), SnowZone::II}, {QStringLiteral("FM"), SnowZone::II},
    };
    // Every province in the table falls in one of two cases: listed in 2008, or unlisted and then
    // one of the provinces new in 2018 or Sud Sardegna.
    for (const ProvinceInfo& p : provinces()) {
        const QString code = QLatin1String(p.code);
        SCOPED_TRACE(code.toStdString());
        if (listed.contains(&p)) {
            EXPECT_TRUE(p.named2008);
            EXPECT_EQ(provinceSnowZone(p, Norm::DM2008), listed.value(&p));
            // QHash::value falls back to the 2008 zone when the code is absent. For AQ the list
            // gives III and changed2018 gives II, so 2018 expects II; for Torino both editions
            // expect AlpinaI.
            EXPECT_EQ(provinceSnowZone(p, Norm::DM2018), changed2018.value(code, listed.value(&p)));
            EXPECT_TRUE(p.named2018);
        } else {
            EXPECT_FALSE(p.named2008);
            EXPECT_TRUE(changed2018.contains(code) || code == QLatin1String("SU"));
        }
    }
    // Sud Sardegna, named by neither edition, is III like every Sardinian province.
    const ProvinceInfo* su = findProvince(QStringLiteral("SU"));
    EXPECT_EQ(provinceSnowZone(*su, Norm::DM2008), SnowZone::III);
    EXPECT_EQ(provinceSnowZone(*su, Norm::DM2018), SnowZone::III);
    EXPECT_FALSE(su->named2018);
}

// qsk is in daN/m², checked to 1e-3; below 1500 m both editions agree, and only the rows above it
// differ.
TEST(Editions, SnowWorkedValues) {
    struct Case {
        SnowZone zone;
        const char* altitude;
        double qsk2008, qsk2018;  // daN/m²
    } cases[] = {
        {SnowZone::AlpinaI, "578", 226.6209, 226.6209},
        {SnowZone::III, "700", 159.0130, 159.0130},  // L'Aquila under 2008: 1,59 kN/m²
        {SnowZone::II, "700", 265.0217, 265.0217},   // L'Aquila under 2018: 2,65 kN/m²
        {SnowZone::II, "200", 100, 100},
        {SnowZone::III, "1500", 546.9781, 546.9781},
        // Above 1500 m: 2008 goes on with its formula, 2018 gives the value at 1500 m.
        {SnowZone::AlpinaI, "2000", 1188.0883, 729.1122},
        {SnowZone::III, "1501", 547.6397, 546.9781},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        EXPECT_NEAR(snowQsk(c.zone, c.altitude, Norm::DM2008), c.qsk2008, 1e-3);
        EXPECT_NEAR(snowQsk(c.zone, c.altitude, Norm::DM2018), c.qsk2018, 1e-3);
    }
    // With mu, ce and ct all 1, the 2018 result at 2000 m is flagged localData and its formula is
    // evaluated at 1500 m; at exactly 1500 m there is no flag, so the cap starts strictly above
    // 1500.
    SnowInputs high;
    high.zone = SnowZone::AlpinaI;
    high.altitude = QStringLiteral("2000");
    high.mu = high.ce = high.ct = QStringLiteral("1");
    high.norm = Norm::DM2018;
    const SnowResult r = computeSnow(high);
    EXPECT_TRUE(r.localData);
    EXPECT_EQ(r.formula, QStringLiteral("1,39·[1+(1500/728)²]"));
    high.altitude = QStringLiteral("1500");
    EXPECT_FALSE(computeSnow(high).localData);
    // L'Aquila province at 700 m through its zone in each edition.
    const ProvinceInfo* aq = findProvince(QStringLiteral("AQ"));
    // Ties the province table to the snow formula: AQ's zone in each edition must give the same
    // loads as the III and II rows at 700 m.
    EXPECT_NEAR(snowQsk(provinceSnowZone(*aq, Norm::DM2008), "700", Norm::DM2008), 159.01, 5e-3);
    EXPECT_NEAR(snowQsk(provinceSnowZone(*aq, Norm::DM2018), "700", Norm::DM2018), 265.02, 5e-3);
}

// returnCoefficient returns an optional: a value for return periods above 1 year, and nothing for
// 1 or less, NaN or infinity; 1.5 is still accepted.
TEST(Editions, ReturnCoefficient) {
    struct Case {
        double tr, cr;
    } cases[] = {{10, 0.903142}, {5, 0.855128}, {100, 1.039239}, {200, 1.076234}, {1.5, 0.742913}};
    for (const Case& c : cases) {
        // Presence is asserted first, because dereferencing an empty optional on the next line
        // would be undefined.
        ASSERT_TRUE(returnCoefficient(c.tr)) << c.tr;
        EXPECT_NEAR(*returnCoefficient(c.tr), c.cr, 5e-5) << c.tr;
    }
    // The code's reference period gives exactly 1 (the formula 1,000734).
    EXPECT_EQ(returnCoefficient(50), 1.0);
    for (double bad : {1.0, 0.5, 0.0, -10.0, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(returnCoefficient(bad)) << bad;
}

// Both editions' base speed vb is compared, but only 2018 applies TR through vr. So vr equals vb
// at TR 50 and falls below it at TR 10: 33,04 times the 10-year coefficient 0,903142 gives 29,84.
TEST(Editions, WindWorkedValues) {
    struct Case {
        int zone;
        const char* altitude;
        const char* tr;
        double vb2008, vb2018, vr2018;
    } cases[] = {
        {4, "750", "50", 33.0, 33.04, 33.04},
        {4, "750", "10", 33.0, 33.04, 29.839827},
        {4, "500", "50", 28, 28, 28},
        {1, "1200", "50", 27, 27, 27},
        {7, "1200", "50", 31, 31.024, 31.024},
        {2, "1000", "50", 28.75, 28.75, 28.75},
        {8, "1500", "50", 30, 30, 30},
        // Above 1500 m: 2008 goes on, 2018 gives the value at 1500 m.
        {3, "2000", "50", 57, 46.98, 46.98},
        {8, "2000", "50", 35, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "zone " << c.zone << " as " << c.altitude << " TR " << c.tr);
        WindInputs in;
        in.zone = c.zone;
        in.roughness = QStringLiteral("B");
        in.altitude = QString::fromLatin1(c.altitude);
        in.height = QStringLiteral("6");
        in.distance = QStringLiteral("50");
        in.ct = in.cd = QStringLiteral("1");
        in.cp = QStringLiteral("0,4");
        in.tr = QString::fromLatin1(c.tr);
        const WindOutcome a = computeWind(in);
        // ASSERT ends the case at the first error, so result fields of a failed outcome are never
        // read.
        ASSERT_FALSE(a.error);
        EXPECT_NEAR(a.result.vb, c.vb2008, 1e-9);
        EXPECT_EQ(a.result.cr, 1.0);  // 2008 works at 50 years whatever the field says
        in.norm = Norm::DM2018;
        const WindOutcome b = computeWind(in);
        ASSERT_FALSE(b.error);
        EXPECT_NEAR(b.result.vb, c.vb2018, 1e-9);
        EXPECT_NEAR(b.result.vr, c.vr2018, 1e-6);
        // Ten times qb equals 0,5·1,25·vr², so qb is held in daN/m²; at vr 33,04 that is 682,3
        // N/m², or 68,23 daN/m².
        EXPECT_NEAR(b.result.qb * 10, 0.5 * 1.25 * c.vr2018 * c.vr2018, 1e-4);  // qr in N/m²
        // P is qb·ce·cp with cp 0,4; cd and ct at 1 leave it unchanged.
        EXPECT_NEAR(b.result.P, b.result.qb * b.result.ce * 0.4, 1e-9);
    }
}

// The 2008 texts name D, Vp and qb, the 2018 ones ρ, vr and qr, with a comma and two decimals. For
// example 0,625·33² = 680,625 prints as 680,63; tr stays empty for 2008, which ignores it.
TEST(Editions, WindTextsNameTheQuantitiesOfTheEdition) {
    WindInputs in;
    in.zone = 4;
    in.roughness = QStringLiteral("B");
    in.altitude = QStringLiteral("750");
    in.height = QStringLiteral("6");
    in.distance = QStringLiteral("50");
    in.ct = in.cd = QStringLiteral("1");
    in.cp = QStringLiteral("0,4");
    const WindResult a = computeWind(in).result;
    EXPECT_EQ(a.text6, QStringLiteral("(1/2)·D·Vp² = 0.5·1,25·33,00² = 680,63 N/m²"));
    EXPECT_TRUE(a.formula.startsWith(QStringLiteral("qb·Ce·Cp·Cd =680,63")));
    in.norm = Norm::DM2018;
    in.tr = QStringLiteral("10");
    const WindResult b = computeWind(in).result;
    EXPECT_EQ(b.text6, QStringLiteral("(1/2)·ρ·vr² = 0.5·1,25·29,84² = 556,51 N/m²"));
    EXPECT_TRUE(b.formula.startsWith(QStringLiteral("qr·Ce·Cp·Cd =556,51")));
    // text10 shows vb before the return coefficient, and text2 shows qr in daN/m², a tenth of
    // 556,51 N/m².
    EXPECT_EQ(b.text10, QStringLiteral("33,04"));
    EXPECT_EQ(b.text2, QStringLiteral("55,65"));
    // Under 2018 a TR of 1 or less, text that is not a number, or an empty field is refused as a
    // WindField::Tr error, matching returnCoefficient's range.
    for (const char* bad : {"1", "0", "-5", "x", ""}) {
        in.tr = QString::fromLatin1(bad);
        const WindOutcome o = computeWind(in);
        ASSERT_TRUE(o.error) << bad;
        EXPECT_EQ(*o.error, WindField::Tr);
    }
    EXPECT_FALSE(windFieldMessage(WindField::Tr).isEmpty());
}
