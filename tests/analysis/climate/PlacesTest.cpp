/*
 * Checks the province table and the municipality list behind the place field. It covers code
 * lookup; name lookup that tolerates case, accents, apostrophes and blanks; names shared by
 * several municipalities; the texts the field accepts and offers; and the wind zones of a place.
 * Every test after the first needs the built-in municipalities and stops with kNotBuilt when
 * comuniAvailable is false. zoneOf wraps lookupPlace and returns the province code on success or
 * the lookup message otherwise, so a single comparison covers both outcomes.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "AnalysisFile.h"
#include "Places.h"

using namespace climate;

namespace {

const char* const kNotBuilt = "the municipalities were not built in (run scripts/install-deps)";

// The name is read as UTF-8 because it may hold accents; the province is read as Latin-1 since
// codes are plain letters, and an empty one leaves the choice to the name.
QString zoneOf(const char* comune, const char* province = "") {
    const PlaceLookup r = lookupPlace(QString::fromUtf8(comune), QString::fromLatin1(province));
    return r.place.isValid() ? QLatin1String(r.place.province->code) : r.message;
}

}  // namespace

// findProvince must ignore case and surrounding blanks. A bare code gives a province-only place
// with an empty comune, and that place's text() must read back to the same province.
TEST(Places, EveryProvinceCodeIsFoundInAnyCase) {
    QSet<QString> codes;
    for (const ProvinceInfo& p : provinces()) {
        const QString code = QLatin1String(p.code);
        SCOPED_TRACE(code.toStdString());
        codes.insert(code);
        EXPECT_EQ(findProvince(code), &p);
        EXPECT_EQ(findProvince(code.toLower()), &p);
        EXPECT_EQ(findProvince(QStringLiteral(" ") + code + QStringLiteral(" ")), &p);
        const PlaceLookup r = lookupPlaceText(code);
        ASSERT_TRUE(r.place.isValid()) << r.message.toStdString();
        EXPECT_EQ(r.place.province, &p);
        EXPECT_TRUE(r.place.comune.isEmpty());
        // The province's own text reads back to it.
        EXPECT_EQ(lookupPlaceText(r.place.text()).place.province, &p);
        // Wind zones run from 0 to 9, and 0 marks exactly the Sardinian provinces, whose places
        // get zones 5 and 6 in WindZoneOfAPlace.
        EXPECT_TRUE(p.wind >= 0 && p.wind <= 9);
        EXPECT_EQ(p.wind == 0, QLatin1String(p.region) == QLatin1String("Sardegna"));
    }
    // 111 codes: the 107 provinces named in 2008, plus MB, BT and FM, plus SU.
    EXPECT_EQ(codes.size(), 111);
    // A code must match whole: empty, one letter, two unknown letters, three letters or a digit
    // all give null.
    for (const char* bad : {"", "X", "XX", "AQX", "1"})
        EXPECT_EQ(findProvince(QString::fromLatin1(bad)), nullptr);
}

// Each municipality must carry a province and the region of that province; counts are then
// compared per code. CI, OG, OT and VS expect 0, and QHash::value also gives 0 for a code never
// counted.
TEST(Places, MunicipalitiesPerProvinceAsInTheIstatList) {
    ASSERT_TRUE(comuniAvailable()) << kNotBuilt;
    const std::pair<const char*, int> expected[] = {
        {"AG", 43},  {"AL", 187}, {"AN", 47},  {"AO", 74},  {"AP", 33},  {"AQ", 108}, {"AR", 36},
        {"AT", 117}, {"AV", 118}, {"BA", 41},  {"BG", 243}, {"BI", 74},  {"BL", 60},  {"BN", 78},
        {"BO", 55},  {"BR", 20},  {"BS", 205}, {"BT", 10},  {"BZ", 116}, {"CA", 17},  {"CB", 84},
        {"CE", 104}, {"CH", 104}, {"CI", 0},   {"CL", 22},  {"CN", 247}, {"CO", 147}, {"CR", 113},
        {"CS", 150}, {"CT", 58},  {"CZ", 80},  {"EN", 20},  {"FC", 30},  {"FE", 21},  {"FG", 61},
        {"FI", 41},  {"FM", 40},  {"FR", 91},  {"GE", 67},  {"GO", 25},  {"GR", 28},  {"IM", 66},
        {"IS", 52},  {"KR", 27},  {"LC", 84},  {"LE", 96},  {"LI", 19},  {"LO", 60},  {"LT", 33},
        {"LU", 33},  {"MB", 55},  {"MC", 55},  {"ME", 108}, {"MI", 133}, {"MN", 64},  {"MO", 47},
        {"MS", 17},  {"MT", 31},  {"NA", 92},  {"NO", 87},  {"NU", 74},  {"OG", 0},   {"OR", 87},
        {"OT", 0},   {"PA", 82},  {"PC", 46},  {"PD", 101}, {"PE", 46},  {"PG", 59},  {"PI", 37},
        {"PN", 50},  {"PO", 7},   {"PR", 44},  {"PT", 20},  {"PU", 50},  {"PV", 185}, {"PZ", 100},
        {"RA", 18},  {"RC", 97},  {"RE", 42},  {"RG", 12},  {"RI", 73},  {"RM", 121}, {"RN", 27},
        {"RO", 50},  {"SA", 158}, {"SI", 35},  {"SO", 77},  {"SP", 32},  {"SR", 21},  {"SS", 92},
        {"SU", 107}, {"SV", 69},  {"TA", 29},  {"TE", 47},  {"TN", 166}, {"TO", 312}, {"TP", 25},
        {"TR", 33},  {"TS", 6},   {"TV", 94},  {"UD", 134}, {"VA", 136}, {"VB", 74},  {"VC", 82},
        {"VE", 44},  {"VI", 113}, {"VR", 98},  {"VS", 0},   {"VT", 60},  {"VV", 50},
    };
    QHash<QString, int> counted;
    for (int k = 0; k < comuneCount(); ++k) {
        const Comune c = comuneAt(k);
        ASSERT_NE(c.province, nullptr) << c.name.toStdString();
        EXPECT_FALSE(c.name.isEmpty());
        EXPECT_EQ(c.region, QString::fromUtf8(c.province->region)) << c.name.toStdString();
        ++counted[QLatin1String(c.province->code)];
    }
    EXPECT_EQ(comuneCount(), 7896);
    // Every place text fits a record of the analysis file.
    for (int k = 0; k < comuneCount(); ++k) {
        Place p;
        p.comune = comuneAt(k).name;
        p.province = comuneAt(k).province;
        EXPECT_TRUE(tsrTextProblem(p.text()).isEmpty()) << p.text().toStdString();
        for (const QChar c : p.comune) EXPECT_FALSE(c.category() == QChar::Other_Control) << k;
    }
    for (const auto& [code, n] : expected) EXPECT_EQ(counted.value(QLatin1String(code)), n) << code;
}

TEST(Places, NamesAreFoundWithOrWithoutAccentsApostrophesAndBlanks) {
    ASSERT_TRUE(comuniAvailable()) << kNotBuilt;
    struct Case {
        const char* typed;
        const char* province;
    } cases[] = {
        {"Forlì", "FC"},
        {"Forli", "FC"},
        {"forli'", "FC"},
        {"FORLÌ", "FC"},
        {"Reggio nell'Emilia", "RE"},
        {"Reggio nell Emilia", "RE"},
        {"reggio nell’emilia", "RE"},  // typographic apostrophe
        {"Reggio Emilia", "RE"},
        {"Reggio Calabria", "RC"},
        {"Reggio di Calabria", "RC"},
        {"L'Aquila", "AQ"},
        {"LAquila", "AQ"},
        {"Sant'Antioco", "SU"},
        {"Sant Antioco", "SU"},
        {"Cefalù", "PA"},
        {"Agliè", "TO"},
        {"  Roma  ", "RM"},
        {"Bolzano", "BZ"},
        {"Bozen", "BZ"},
        {"Bolzano/Bozen", "BZ"},
        {"San Remo", "IM"},
        {"Sauze d'Oulx", "TO"},
        {"Trinità d'Agultu e Vignola", "SS"},
        {"San Floriano del Collio-Števerjan", "GO"},
        {"Duino Aurisina-Devin Nabrezina", "TS"},
    };
    // With no province given, each typed form must reach the expected province, including either
    // half of a bilingual name and the shorter spellings such as Reggio Emilia.
    for (const Case& c : cases) EXPECT_EQ(zoneOf(c.typed), QLatin1String(c.province)) << c.typed;
    EXPECT_TRUE(findComuni(QStringLiteral("Atlantide")).isEmpty());
    // Punctuation and blanks alone must match no municipality.
    EXPECT_TRUE(findComuni(QStringLiteral("'-  ")).isEmpty());
    // The failure message is "Comune non trovato: " followed by the typed name.
    EXPECT_EQ(zoneOf("Atlantide"), QStringLiteral("Comune non trovato: Atlantide"));
}

TEST(Places, ANameSharedBySeveralMunicipalitiesAsksForTheProvince) {
    ASSERT_TRUE(comuniAvailable()) << kNotBuilt;
    struct Case {
        const char* name;
        QStringList provinces;
    } cases[] = {
        {"Peglio", {"CO", "PU"}},
        {"Castro", {"BG", "LE"}},
        {"San Teodoro", {"ME", "SS"}},
    };
    // Without a province the lookup fails and lists the candidate codes, in this order, both in
    // alternatives and in the message; giving one of them in any case picks that municipality.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaceLookup r = lookupPlace(QString::fromUtf8(c.name), QString());
        EXPECT_FALSE(r.place.isValid());
        EXPECT_EQ(r.alternatives, c.provinces);
        for (const QString& p : c.provinces) {
            EXPECT_TRUE(r.message.contains(p)) << r.message.toStdString();
            const PlaceLookup chosen = lookupPlace(QString::fromUtf8(c.name), p.toLower());
            ASSERT_TRUE(chosen.place.isValid());
            EXPECT_EQ(QLatin1String(chosen.place.province->code), p);
            // The field's text "Name (XX)" chooses the same.
            EXPECT_EQ(lookupPlaceText(chosen.place.text()).place.province, chosen.place.province);
        }
    }
    // A province holding no municipality of that name also fails, and its message repeats the
    // valid choices as "CO, PU"; an unknown code fails as well.
    const PlaceLookup wrong = lookupPlace(QStringLiteral("Peglio"), QStringLiteral("RM"));
    EXPECT_FALSE(wrong.place.isValid());
    EXPECT_TRUE(wrong.message.contains(QStringLiteral("CO, PU"))) << wrong.message.toStdString();
    EXPECT_FALSE(lookupPlace(QStringLiteral("Roma"), QStringLiteral("ZZ")).place.isValid());
}

TEST(Places, PlaceFieldTexts) {
    ASSERT_TRUE(comuniAvailable()) << kNotBuilt;
    struct Case {
        const char* text;
        const char* province;
        const char* comune;
    } cases[] = {
        {"AQ", "AQ", ""},
        {"aq", "AQ", ""},
        {"Provincia di L'Aquila (AQ)", "AQ", ""},
        {"Provincia di L'Aquila", "AQ", ""},
        {"provincia di Reggio Emilia", "RE", ""},
        {"L'Aquila (AQ)", "AQ", "L'Aquila"},
        {"Peglio (PU)", "PU", "Peglio"},
        {"Peglio ( co )", "CO", "Peglio"},
        {"reggio emilia", "RE", "Reggio nell'Emilia"},
    };
    // Accepted forms include a code, "Provincia di" with or without a code, "Name (XX)" with
    // blanks and any case inside the brackets, and a unique name alone, which resolves to the full
    // municipality name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PlaceLookup r = lookupPlaceText(QString::fromUtf8(c.text));
        ASSERT_TRUE(r.place.isValid()) << r.message.toStdString();
        EXPECT_EQ(QLatin1String(r.place.province->code), QLatin1String(c.province));
        EXPECT_EQ(r.place.comune, QString::fromUtf8(c.comune));
    }
    // Empty text, a shared name with no code, a municipality under the wrong province, and an
    // unknown province are all refused.
    for (const char* bad : {"", "Peglio", "Roma (MI)", "Provincia di Atlantide"})
        EXPECT_FALSE(lookupPlaceText(QString::fromUtf8(bad)).place.isValid()) << bad;

    // matchPlaces returns display texts, "Name (XX)" for municipalities and "Provincia di Name
    // (XX)" for provinces; the second argument caps the count, 5 here for the many matches of
    // "ro".
    EXPECT_EQ(matchPlaces(QStringLiteral("Reggio nell'Emilia")).value(0),
              QStringLiteral("Reggio nell'Emilia (RE)"));
    EXPECT_EQ(matchPlaces(QStringLiteral("sud sardegna")),
              QStringList({QStringLiteral("Provincia di Sud Sardegna (SU)")}));
    EXPECT_EQ(matchPlaces(QStringLiteral("ro"), 5).size(), 5);
    EXPECT_TRUE(matchPlaces(QStringLiteral("' -")).isEmpty());
}

TEST(Places, WindZoneOfAPlace) {
    ASSERT_TRUE(comuniAvailable()) << kNotBuilt;
    struct Case {
        const char* comune;
        const char* province;
        QList<int> zones;
    } cases[] = {
        {"Trieste", "", {8}},
        {"Muggia", "", {8}},
        {"Gorizia", "", {1}},
        {"Reggio di Calabria", "", {4}},
        {"Cosenza", "", {3}},
        {"Genova", "", {7}},
        {"Bologna", "", {2}},
        {"Nuoro", "", {5, 6}},
        {"Cagliari", "", {5, 6}},
        {"Lipari", "", {9}},
        {"Capri", "", {9}},
        {"Carloforte", "", {9}},  // an island off Sardinia is not Sardinia
        {"La Maddalena", "", {9}},
        {"Isola di Capo Rizzuto", "", {3}},  // on the mainland
        {"Isola delle Femmine", "", {4}},
        {"", "NA", {3}},  // a province alone follows the province
        {"", "SU", {5, 6}},
        {"", "TS", {8}},
    };
    // Most places get one zone and Sardinian places get both 5 and 6. Small islands get 9 even
    // when their province is Sardinian, while mainland places named Isola keep an ordinary zone.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.comune) + c.province);
        const PlaceLookup r = lookupPlace(QString::fromUtf8(c.comune), QLatin1String(c.province));
        ASSERT_TRUE(r.place.isValid()) << r.message.toStdString();
        EXPECT_EQ(placeWindZones(r.place), c.zones);
    }
    // Every island of the table is one municipality of its province.
    for (const IslandComune& i : islandComuni()) {
        SCOPED_TRACE(i.name);
        const PlaceLookup r = lookupPlace(QString::fromUtf8(i.name), QLatin1String(i.province));
        ASSERT_TRUE(r.place.isValid()) << r.message.toStdString();
        EXPECT_TRUE(r.place.isIsland());
        EXPECT_EQ(placeWindZones(r.place), QList<int>({9}));
    }
}
