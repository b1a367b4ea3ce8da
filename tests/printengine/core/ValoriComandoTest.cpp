/*
 * Checks how command specifications, strings of bar-delimited "key=value" pairs, are read and
 * written. Estrai_Valore finds a key's raw value, and the specifica readers turn it into typed
 * values under whatever regional settings are current. Those settings are set per test through
 * RegionalScope. Failed readings throw Errore, and the tests check the number it carries. The
 * writers format numbers under the same settings, and the last test reads one back.
 */
#include <gtest/gtest.h>

#include "Errore.h"
#include "Regional.h"
#include "ValoriComando.h"

using namespace velmora;
namespace sp = velmora::specifica;

namespace {
// Sets the given regional settings for one scope and puts back the ones found on entry. The
// default member initializer runs before the constructor body, so saved holds the previous
// settings before setCurrent replaces them. When two scopes nest, as in TypedValues, the inner one
// is destroyed first, which restores the outer one's settings.
struct RegionalScope {
    platform::Regional saved = platform::Regional::current();
    explicit RegionalScope(const platform::Regional& r) { platform::Regional::setCurrent(r); }
    ~RegionalScope() { platform::Regional::setCurrent(saved); }
};
}  // namespace

// The key is matched as plain text, at its first occurrence. That occurrence may sit inside
// another value ("see x1=5" gives 5) or at the end of a longer key ("Y=" inside "NY=" gives 3). A
// trailing bar must close the value. Whole values Vero and Falso come back as True and False, but
// the same words inside a longer text are left alone.
TEST(EstraiValore, LooksUpKeysAsPlainText) {
    struct Case {
        const char* key;
        const char* spec;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"x1=", "|x1=10|", QStringLiteral("10")},
        {"|x1=", "|x1=10|", QStringLiteral("10")},
        {"x1=", "|x1=10", std::nullopt},  // not closed by a bar: absent
        {"x1=", "|y1=10|", std::nullopt},
        {"x1=", "|x1=|", QString()},  // present but empty
        {"x1=", "|Testo=see x1=5|x1=10|", QStringLiteral("5")},
        {"Opaco=", "|ColoreOpaco=255|Opaco=True|", QStringLiteral("255")},
        {"NCar=", "|NCaratteri=(1,5)|", std::nullopt},
        {"Col=", "|ColCamp=5|ColoreOpaco=7|", std::nullopt},
        {"Y=", "|NY=3|", QStringLiteral("3")},
        {"Grassetto=", "|Grassetto=Vero|", QStringLiteral("True")},
        {"Grassetto=", "|Grassetto=Falso|", QStringLiteral("False")},
        {"Col=", "|Col=16.711.680|", QStringLiteral("16711680")},
        {"Col=", "|Col=16 711 680|", QStringLiteral("16711680")},
        {"Col=", "|Col=1.711.680|", QStringLiteral("1.711.680")},  // only that one spelling
        {"Testo=", "|Testo=Vero e Falso|", QStringLiteral("Vero e Falso")},
        {"Linee Verticali=", "|Linee Verticali=SI|", QStringLiteral("SI")},
        {"x12=", "|x1=1|x12=7|", QStringLiteral("7")},
        {"Testo=", "|Testo=riga 1\r\nriga 2|x1=1|", QStringLiteral("riga 1\r\nriga 2")},
        {"", "|x1=1|", QString()},
        {"x1=", "", std::nullopt},
    };
    for (const Case& c : cases) {
        // The result is compared as an optional, so an absent key (nullopt) and a present empty
        // value (an empty QString) count as different outcomes.
        auto got = Estrai_Valore(QString::fromUtf8(c.key), QString::fromUtf8(c.spec));
        EXPECT_EQ(got, c.expected) << c.key << " in " << c.spec;
    }
}

TEST(SpecificaReadings, AbsentAndEmptyRules) {
    // Under Italian settings the comma is the decimal separator and the dot groups thousands.
    RegionalScope it(platform::Regional::italian());
    // Absent keys read as the type's default.
    EXPECT_EQ(sp::numero("x1=", "|y1=1|"), 0.0f);
    EXPECT_EQ(sp::intero16("Angolo=", "||"), 0);
    EXPECT_FALSE(sp::booleano("Grassetto=", "|x1=1|"));
    EXPECT_EQ(sp::colore("Col=", "|x1=1|"), 0);
    EXPECT_EQ(sp::testo("Testo=", "|x1=1|"), QString());
    EXPECT_EQ(sp::numeroIniziale("NCar=", "|x1=1|"), 0.0);

    // Present but empty: a failure for numbers, integers, booleans and colours.
    for (const char* key : {"x1=", "Angolo=", "Grassetto=", "Col="}) {
        // Builds a spec like "|x1=|", in which the key is present but its value is empty.
        const QString spec = QStringLiteral("|%1|").arg(QString::fromUtf8(key));
        try {
            if (QString::fromUtf8(key) == "x1=")
                sp::numero(key, spec);
            else if (QString::fromUtf8(key) == "Angolo=")
                sp::intero16(key, spec);
            else if (QString::fromUtf8(key) == "Grassetto=")
                sp::booleano(key, spec);
            else
                sp::colore(key, spec);
            // This line is reached only when the reader returned without throwing.
            ADD_FAILURE() << key << " empty did not fail";
        } catch (const Errore& e) {
            EXPECT_EQ(e.numero(), ErrTipo) << key;
        }
    }
    // ... but 0 for a leading number and "" for a text.
    EXPECT_EQ(sp::numeroIniziale("NCar=", "|NCar=|"), 0.0);
    EXPECT_EQ(sp::testo("Testo=", "|Testo=|"), QString());
}

TEST(SpecificaReadings, TypedValues) {
    RegionalScope it(platform::Regional::italian());
    // With a comma decimal, "10,50" reads as 10.5; in "1.234,5" the dot groups thousands, giving
    // 1234.5.
    EXPECT_FLOAT_EQ(sp::numero("x1=", "|x1=10,50|"), 10.5f);
    EXPECT_FLOAT_EQ(sp::numero("x1=", "|x1=1.234,5|"), 1234.5f);
    // Ties round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(sp::intero16("Angolo=", "|Angolo=2,5|"), 2);  // halves to even
    EXPECT_EQ(sp::intero16("Angolo=", "|Angolo=3,5|"), 4);
    EXPECT_EQ(sp::intero32("nVert=", "|nVert=-7|"), -7);
    // numeroIniziale reads only the leading number and stops at the first character that cannot
    // continue it, so "20abc" gives 20.
    EXPECT_EQ(sp::numeroIniziale("NCar=", "|NCar=20abc|"), 20.0);
    // Here the dot acts as a decimal point even under Italian settings.
    EXPECT_EQ(sp::numeroIniziale("NCar=", "|NCar=12.5|"), 12.5);
    EXPECT_TRUE(sp::booleano("Grassetto=", "|Grassetto=Vero|"));
    EXPECT_TRUE(sp::booleano("Grassetto=", "|Grassetto=True|"));
    EXPECT_FALSE(sp::booleano("Grassetto=", "|Grassetto=False|"));
    EXPECT_FALSE(sp::booleano("Grassetto=", "|Grassetto=0|"));
    // A numeric value is also accepted as a boolean: 0 reads false and -1 reads true.
    EXPECT_TRUE(sp::booleano("Grassetto=", "|Grassetto=-1|"));
    EXPECT_EQ(sp::colore("Col=", "|Col=16.711.680|"), 16711680);
    EXPECT_EQ(sp::colore("Col=", "|Col=255|"), 255);
    EXPECT_EQ(sp::testo("Carattere=", "|Carattere=Courier New|"), QStringLiteral("Courier New"));

    // Under English settings the grouped blue still reads, thanks to the normalisation.
    RegionalScope en(platform::Regional::english());
    EXPECT_EQ(sp::colore("Col=", "|Col=16.711.680|"), 16711680);
    // Under English settings the dot is the decimal point, so "10.50" reads 10.5.
    EXPECT_FLOAT_EQ(sp::numero("x1=", "|x1=10.50|"), 10.5f);
}

// Each case selects a reader through its kind field. Every case must throw an Errore that carries
// the expected number and a non-empty description.
TEST(SpecificaReadings, FailuresCarryTheirNumber) {
    RegionalScope it(platform::Regional::italian());
    struct Case {
        const char* spec;
        int expected;
        int kind;  // 0 number, 1 int16, 2 int32, 3 boolean
    };
    // 40000 and -32769 lie outside the 16-bit range of -32768 to 32767. 1e12 is beyond the 32-bit
    // range, and 1e39 is beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"|v=abc|", ErrTipo, 0},   {"|v=40000|", ErrOverflow, 1}, {"|v=1e12|", ErrOverflow, 2},
        {"|v=Forse|", ErrTipo, 3}, {"|v=1e39|", ErrOverflow, 0},  {"|v=-32769|", ErrOverflow, 1},
    };
    for (const Case& c : cases) {
        try {
            switch (c.kind) {
                case 0:
                    sp::numero("v=", c.spec);
                    break;
                case 1:
                    sp::intero16("v=", c.spec);
                    break;
                case 2:
                    sp::intero32("v=", c.spec);
                    break;
                default:
                    sp::booleano("v=", c.spec);
                    break;
            }
            ADD_FAILURE() << c.spec << " did not fail";
        } catch (const Errore& e) {
            EXPECT_EQ(e.numero(), c.expected) << c.spec;
            EXPECT_FALSE(e.descrizione().isEmpty());
        }
    }
    // These are the edge values that must still pass: -32768 fits exactly, and 32767,4 rounds down
    // to 32767.
    EXPECT_EQ(sp::intero16("v=", "|v=-32768|"), -32768);
    EXPECT_EQ(sp::intero16("v=", "|v=32767,4|"), 32767);
}

// The placeholder is the name in angle brackets, padded with underscores or cut to the NCar width.
// For example, width 20 with the 14-letter name gives 16 characters plus 4 underscores. Width 10
// keeps only 8 letters. A width of 0 or an empty width leaves the name whole.
TEST(SpecificaPlaceholder, WidthFromNCar) {
    const QString name = QStringLiteral("RagioneSociale");
    EXPECT_EQ(sp::segnaposto(name, "20"), QStringLiteral("<RagioneSociale____>"));
    EXPECT_EQ(sp::segnaposto(name, "20").size(), 20);
    EXPECT_EQ(sp::segnaposto(name, "10"), QStringLiteral("<RagioneS>"));
    EXPECT_EQ(sp::segnaposto(name, "0"), QStringLiteral("<RagioneSociale>"));
    EXPECT_EQ(sp::segnaposto(name, ""), QStringLiteral("<RagioneSociale>"));
    EXPECT_EQ(sp::segnaposto(name, "16"),
              QStringLiteral("<RagioneSociale>"));  // not shorter than 14
    EXPECT_EQ(sp::segnaposto(QStringLiteral("IVA"), "6,5"),
              QStringLiteral("<IVA_>"));  // Val stops at ","
    EXPECT_EQ(sp::segnaposto(QStringLiteral("A"), "4.5"),
              QStringLiteral("<A_>"));  // 2.5 to even: 2
    // A huge width does not overflow: the placeholder comes out at 32,769 characters.
    EXPECT_EQ(sp::segnaposto(QStringLiteral("A"), "1e300").size(), 32767 + 2);
}

TEST(SpecificaWriters, NumberPatterns) {
    RegionalScope it(platform::Regional::italian());
    // dueDecimali groups thousands, while fisso2 and fisso3 write fixed decimals with no grouping;
    // fisso3 rounds -3.1416 to -3,142.
    EXPECT_EQ(sp::dueDecimali(10), QStringLiteral("10,00"));
    EXPECT_EQ(sp::dueDecimali(1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(sp::fisso2(12.5), QStringLiteral("12,50"));
    EXPECT_EQ(sp::fisso2(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(sp::fisso3(0.25), QStringLiteral("0,250"));
    EXPECT_EQ(sp::fisso3(-3.1416), QStringLiteral("-3,142"));
    EXPECT_EQ(sp::coloreRaggruppato(16711680), QStringLiteral("16.711.680"));
    // Switching to English settings swaps the separators: the decimal becomes a dot and thousands
    // are grouped with commas.
    RegionalScope en(platform::Regional::english());
    EXPECT_EQ(sp::fisso2(12.5), QStringLiteral("12.50"));
    EXPECT_EQ(sp::dueDecimali(1234.5), QStringLiteral("1,234.50"));
    // What a writer writes, the reader reads back under the same settings.
    EXPECT_FLOAT_EQ(sp::numero("x=", "|x=" + sp::dueDecimali(1234.5) + "|"), 1234.5f);
}
