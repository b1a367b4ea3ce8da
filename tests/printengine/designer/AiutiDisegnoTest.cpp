/*
 * Checks the designer's drawing aids. The tests cover snapping a screen coordinate to the grid
 * step at any zoom and locking a segment to horizontal or vertical. They also cover the decimals a
 * step needs, rounding, the on/off switches with their menu and tooltip texts, and the parsing of
 * a step the user types in.
 */
#include <gtest/gtest.h>

#include "AiutiDisegno.h"

using namespace velmora::designer;

// aggancia divides the screen value by the scale to get paper millimetres, rounds down to a
// multiple of the step, and scales back. For example, 25.8 at scale 2 is 12.9 mm, which rounds
// down to 10 mm and comes back as 20.
TEST(AiutiDisegno, SnapRoundsDownToTheStepAtAnyZoom) {
    struct Caso {
        double schermo;
        float passo, fs;
        double atteso;
    } casi[] = {
        {12.9, 5, 1, 10},       {7.1, 5, 1, 5},   {25.8, 5, 2, 20},  // 12.9 mm of paper at 200 %
        {4.99, 5, 1, 0},        {15.0, 5, 1, 15}, {3.7, 1, 1, 3},
        {6.3, 2.5f, 0.5f, 6.25}  // 12.6 mm of paper at 50 % -> 12.5
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(aiuti::aggancia(c.schermo, c.passo, c.fs), c.atteso, 1e-9)
            << c.schermo << " step " << c.passo << " scale " << c.fs;
}

// The result keeps whichever of the x or y offsets is larger in absolute size and takes the other
// coordinate from a.
TEST(AiutiDisegno, OrthogonalKeepsTheLongerDirection) {
    const Punto a{10, 10};
    struct Caso {
        Punto q, atteso;
    } casi[] = {
        {{20, 13}, {20, 10}},  // 10 right, 3 down: horizontal
        {{13, 20}, {10, 20}},  // 3 right, 10 down: vertical
        {{20, 20}, {10, 20}},  // equal: vertical
        {{0, 12}, {0, 10}},    // to the left
    };
    for (const Caso& c : casi) {
        const Punto r = aiuti::ortogonale(a, c.q);
        EXPECT_FLOAT_EQ(r.x, c.atteso.x);
        EXPECT_FLOAT_EQ(r.y, c.atteso.y);
    }
}

TEST(AiutiDisegno, DecimalsAndRoundingFollowTheStep) {
    // The decimals count is the number a step needs: 5 needs 0, 2.5 needs 1 and 1.25 needs 2.
    // arrotonda uses that count only while StepAttivo is set.
    EXPECT_EQ(aiuti::numero_decimali_passogridstep(5), 0);
    EXPECT_EQ(aiuti::numero_decimali_passogridstep(2.5f), 1);
    EXPECT_EQ(aiuti::numero_decimali_passogridstep(1.25f), 2);
    AiutiDisegno a;
    a.PassoGridStep = 2.5f;
    EXPECT_DOUBLE_EQ(aiuti::arrotonda(12.3456, a), 12.3456);  // step off: as it is
    a.StepAttivo = 1;
    EXPECT_DOUBLE_EQ(aiuti::arrotonda(12.3456, a), 12.3);
}

// Turning the grid on raises a step below 1 to 1, while the orthogonal switch does not. The menu
// text shows the step, with two comma decimals, once the grid or step is on.
TEST(AiutiDisegno, TogglesMakeATooSmallStepOneAndTextsFollow) {
    AiutiDisegno a;
    a.PassoGridStep = 0.5f;
    aiuti::cambiaOrto(a);
    EXPECT_EQ(a.OrtoAttivo, 1);
    EXPECT_FLOAT_EQ(a.PassoGridStep, 0.5f);  // the orthogonal aid leaves the step alone
    EXPECT_EQ(aiuti::testoMenuPasso(a), "Passo Grid/Step");
    aiuti::cambiaGrid(a);
    EXPECT_EQ(a.GridAttivo, 1);
    EXPECT_FLOAT_EQ(a.PassoGridStep, 1);
    EXPECT_EQ(aiuti::testoMenuPasso(a), "Passo Grid/Step (1,00mm.)");
    aiuti::cambiaGrid(a);
    aiuti::cambiaStep(a);
    a.PassoGridStep = 5;
    EXPECT_EQ(aiuti::testoMenuPasso(a), "Passo Grid/Step (5,00mm.)");
    EXPECT_EQ(aiuti::tooltipPasso(true, 5), "[ON] : 5,00 mm.");
    EXPECT_EQ(aiuti::tooltipPasso(false, 5), "[OFF]");
    EXPECT_EQ(aiuti::tooltipOrto(true), "[ON]");
    EXPECT_EQ(aiuti::tooltipOrto(false), "[OFF]");
}

// Blank input counts as empty. A comma or a dot is accepted as the decimal mark. The value is
// rounded to two decimals, so 1,234 gives 1.23. Values below 1 are rejected, as are negatives and
// non-numbers.
TEST(AiutiDisegno, TypedStep) {
    struct Caso {
        QString testo;
        bool vuoto;
        std::optional<float> valore;
    } casi[] = {
        {"", true, {}},       {"   ", true, {}},       {"5", false, 5.0f}, {"2.5", false, 2.5f},
        {"2,5", false, 2.5f}, {"1,234", false, 1.23f}, {"0,5", false, {}}, {"abc", false, {}},
        {"-3", false, {}},    {"0,999", false, 1.0f},  // two decimals first: 1,00 is not below 1
    };
    for (const Caso& c : casi) {
        const aiuti::PassoDigitato p = aiuti::leggiPasso(c.testo);
        EXPECT_EQ(p.vuoto, c.vuoto) << c.testo.toStdString();
        ASSERT_EQ(p.valore.has_value(), c.valore.has_value()) << c.testo.toStdString();
        if (c.valore) {
            EXPECT_FLOAT_EQ(*p.valore, *c.valore) << c.testo.toStdString();
        }
    }
}
