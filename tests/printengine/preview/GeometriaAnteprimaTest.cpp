/*
 * Unit tests for the print-preview helpers in velmora::anteprima: the zoom list and its index
 * lookups, page geometry and scroll limits, the page shadow, the scale factor, ruler ticks and
 * number layout, the background colour, parsing of the page field and of the print range answer,
 * the window caption, and reading and writing the form settings. Each test calls free functions
 * with fixed inputs and checks worked values, so no window is opened. The settings tests work on
 * an in-memory store under the library title held in app.
 */
#include <gtest/gtest.h>

#include "GeometriaAnteprima.h"
#include "ImpostazioniAnteprima.h"
#include "SettingsStore.h"
#include "clsModStampa.h"

using namespace velmora::anteprima;

// The counts fit steps of 5: 10 to 100 is 19 entries, with 100 at index 18, and 105 to 400 adds 60
// more, 79 in all.
TEST(ZoomList, SeventyNineEntriesFromTenToFourHundred) {
    const QList<int> z = percentualiZoom();
    ASSERT_EQ(z.size(), 79);
    EXPECT_EQ(z.first(), 10);
    EXPECT_EQ(z.last(), 400);
    EXPECT_EQ(z[18], 100);
    EXPECT_EQ(testoZoom(100), "100 %");
}

// A stored zoom selects its entry only when it is in the list; 123 is not a listed step, and 5 and
// 1000 lie outside 10..400, so all three fall back to 100.
TEST(ZoomList, StoredZoomPicksItsEntryOrFallsBackTo100) {
    struct Case {
        int stored, expectedPercent;
    } cases[] = {{150, 150}, {10, 10}, {400, 400}, {100, 100}, {123, 100}, {5, 100}, {1000, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(percentualiZoom()[indiceZoom(c.stored)], c.expectedPercent) << c.stored;
}

TEST(ZoomList, FitPageTakesTheLargestZoomAtWhichTheHeightFits) {
    // 200 mm of area, A4 height: 180 mm of room -> 60,6 % -> 60 %.
    EXPECT_EQ(percentualiZoom()[indiceAdatta(200, 297)], 60);
    // For each area height the chosen zoom must leave nothing to scroll vertically, while the next
    // step up (z + 5) must overflow. The first check is skipped at 10 %, which may still overflow
    // a tiny area, and the second at 400 %, which has no larger step.
    for (double area : {50.0, 120.0, 317.0, 700.0}) {
        const int z = percentualiZoom()[indiceAdatta(area, 297)];
        const GeometriaPagina g = calcolaGeometria(300, area, 210, 297, z);
        if (z > 10) {
            EXPECT_EQ(g.maxScrollV, 0) << area;
        }
        if (z < 400) {
            const GeometriaPagina g2 = calcolaGeometria(300, area, 210, 297, z + 5);
            EXPECT_GT(g2.maxScrollV, 0) << area;
        }
    }
    EXPECT_EQ(indiceAdatta(10, 297), 0);  // smaller than the smallest zoom: 10 %
}

// Worked case: at 100 % in a 400 x 250 area, A4 is 210 wide, so PosBaseX = (400 - 210) / 2 = 95.
// Its height of 297 overflows, so it starts at 10 and maxScrollV = 297 - (250 - 20) = 67. At 200 %
// in 300 x 250, the width 420 overflows too: maxScrollH = 420 - 280 = 140. Centred offsets round
// to the nearest unit: (400 - 148.5) / 2 = 125.75 gives 126.
TEST(PageGeometry, CentredPageAndScrollLimits) {
    struct Case {
        double areaW, areaH;
        int zoom;
        double w, h;
        int posX, posY;
        double top;
        int maxH, maxV;
    } cases[] = {
        // 10 %: small, centred, nothing to scroll.
        {400, 250, 10, 21, 29.7, 190, 110, 110, 0, 0},
        // 100 %: A4 taller than the area: 10 mm from the top, the overflow beyond area - 20.
        {400, 250, 100, 210, 297, 95, 10, 10, 0, 67},
        // 200 %: too wide and too tall.
        {300, 250, 200, 420, 594, 10, 10, 10, 140, 364},
        // Taller areas: still centred.
        {400, 400, 50, 105, 148.5, 148, 126, 126, 0, 0},
        {400, 800, 10, 21, 29.7, 190, 385, 385, 0, 0},
    };
    for (const Case& c : cases) {
        const GeometriaPagina g = calcolaGeometria(c.areaW, c.areaH, 210, 297, c.zoom);
        SCOPED_TRACE(c.zoom);
        EXPECT_NEAR(g.larghezza, c.w, 1e-9);
        EXPECT_NEAR(g.altezza, c.h, 1e-9);
        EXPECT_EQ(g.PosBaseX, c.posX);
        EXPECT_EQ(g.PosBaseY, c.posY);
        // In every case left equals PosBaseX, and top equals PosBaseY as a double.
        EXPECT_EQ(g.left, c.posX);
        EXPECT_NEAR(g.top, c.top, 1e-9);
        EXPECT_EQ(g.maxScrollH, c.maxH);
        EXPECT_EQ(g.maxScrollV, c.maxV);
    }
}

// The offset is 2 per 100 % of zoom, and the shifted corner is rounded while the size stays as
// given: 10.4 + 2 rounds to 12 and 20.6 + 2 to 23. At 400 % the offset is 8. A zoom of 0 still
// gives an offset of 2.
TEST(PageGeometry, ShadowTwoMillimetresPerHundredPercentBehind) {
    EXPECT_EQ(rettangoloOmbra(10.4, 20.6, 210, 297, 100), QRectF(12, 23, 210, 297));
    EXPECT_EQ(rettangoloOmbra(10, 20, 42, 59.4, 20), QRectF(10, 20, 42, 59.4));  // 0,4 rounds off
    EXPECT_EQ(rettangoloOmbra(10, 20, 840, 1188, 400), QRectF(18, 28, 840, 1188));
    EXPECT_EQ(rettangoloOmbra(10, 20, 210, 297, 0), QRectF(12, 22, 210, 297));
}

// With the paper given as 21 x 29.7, a page 297 high gives 1.0 and one 148.5 high gives 0.5. In
// landscape, 420 over the height 21 gives 2.0. Zero sizes on either side must still yield a
// positive factor.
TEST(PageGeometry, ScaleFactorIsScreenMillimetresPerPaperMillimetre) {
    EXPECT_FLOAT_EQ(calcolaFattoreScala(210, 297, 21, 29.7f), 1.0f);
    EXPECT_FLOAT_EQ(calcolaFattoreScala(105, 148.5, 21, 29.7f), 0.5f);
    // Landscape: the heights decide.
    EXPECT_FLOAT_EQ(calcolaFattoreScala(594, 420, 29.7f, 21), 2.0f);
    // Never 0.
    EXPECT_GT(calcolaFattoreScala(0, 0, 21, 29.7f), 0.0f);
    EXPECT_GT(calcolaFattoreScala(100, 200, 0, 0), 0.0f);
}

// The tick list is the same at 50, 100 and 200 %, so ticks count paper millimetres: 0..302 is 303
// ticks. Tick 0 is numbered and longest (2..12), tick 5 is medium (4..10) and tick 7 is short
// (6..8).
TEST(Rulers, TicksInPaperMillimetresWhateverTheZoom) {
    for (int zoom : {50, 100, 200}) {
        const QList<Tacca> t = tacche(297.0 * zoom / 100, zoom);
        ASSERT_EQ(t.size(), 303) << zoom;  // 0 .. CLng(297 + 5)
        EXPECT_TRUE(t[0].numero);
        EXPECT_EQ(t[0].da, 2);
        EXPECT_EQ(t[0].a, 12);
        EXPECT_FALSE(t[5].numero);
        EXPECT_EQ(t[5].da, 4);
        EXPECT_EQ(t[5].a, 10);
        EXPECT_EQ(t[7].da, 6);
        EXPECT_EQ(t[7].a, 8);
        EXPECT_TRUE(t[290].numero);
    }
}

// At any zoom the ruler stays readable: ticks apart, numbers apart, each number
// beside its own centimetre tick with no tick through it.
TEST(Rulers, ReadableAtEveryZoom) {
    // 96 pixels per inch over 25.4 mm gives pixels per millimetre. The ruler thickness and the
    // digit size are the room each number must fit into.
    const double pxMm = 96 / 25.4, spessore = 18.2;
    const QSizeF cifra(5.5, 7);
    for (bool verticale : {false, true}) {
        for (int zoom : {10, 25, 50, 75, 100, 200, 400}) {
            SCOPED_TRACE(std::to_string(zoom) + (verticale ? " vertical" : " horizontal"));
            const double lunghezza = (verticale ? 297.0 : 210.0) * zoom / 100;
            const DisegnoRighello d =
                disegnoRighello(lunghezza, zoom, pxMm, spessore, verticale, cifra);
            ASSERT_FALSE(d.tacche.isEmpty());
            ASSERT_FALSE(d.numeri.isEmpty());
            // Every millimetre is ticked only from 100 % up. Below that passoTacche grows so that
            // adjacent ticks stay at least 3 px apart, as the next loop checks.
            EXPECT_EQ(d.passoTacche == 1, zoom >= 100);
            for (qsizetype k = 1; k < d.tacche.size(); ++k)
                EXPECT_GE(d.tacche[k].lungo - d.tacche[k - 1].lungo, 3.0 - 1e-9);
            for (qsizetype k = 0; k < d.numeri.size(); ++k) {
                const DisegnoRighello::Numero& n = d.numeri[k];
                EXPECT_EQ(n.i % 10, 0);
                EXPECT_EQ(n.testo, QString::number(n.i / 10));
                const QRectF& r = n.riquadro;
                const double l0 = verticale ? r.top() : r.left();
                const double l1 = verticale ? r.bottom() : r.right();
                const double c0 = verticale ? r.left() : r.top();
                const double c1 = verticale ? r.right() : r.bottom();
                // Along the ruler a number box must end within the page length in pixels. Across
                // it, the box must lie between 1 and 0.97 times the thickness minus 2.
                EXPECT_LE(l1, lunghezza * pxMm);  // not cut by the end of the page
                EXPECT_GE(c0, 1);
                EXPECT_LE(c1, 0.97 * spessore - 2 + 1e-9);
                if (k > 0) {
                    const QRectF& q = d.numeri[k - 1].riquadro;
                    // Consecutive number boxes must be at least 4 px apart along the ruler.
                    EXPECT_GE(l0 - (verticale ? q.bottom() : q.right()), 4.0 - 1e-9);
                }
                bool propria = false;
                for (const DisegnoRighello::Segmento& t : d.tacche) {
                    if (t.i == n.i) propria = true;
                    // A tick crosses a number when its position along the ruler falls inside the
                    // box and its span da..a overlaps the box across the ruler.
                    const bool attraversa = t.lungo >= l0 && t.lungo <= l1 && t.a > c0 && t.da < c1;
                    EXPECT_FALSE(attraversa) << "tick " << t.i << " through number " << n.i;
                }
                // The number's own centimetre tick, with the same index, must still be drawn, so
                // the number sits beside it rather than replacing it.
                EXPECT_TRUE(propria) << n.i;
            }
        }
    }
    // At 100 % every centimetre is numbered; at 10 % the numbers thin out.
    EXPECT_EQ(disegnoRighello(210, 100, pxMm, spessore, false, cifra).passoNumeri, 10);
    EXPECT_GT(disegnoRighello(21, 10, pxMm, spessore, false, cifra).passoNumeri, 10);
}

// With the flag set, all three channels are equal; without it, red stays 0 and blue 255 while
// green varies. The value grows with position: for a 200-high area the top reaches 245, for a
// 600-high area 255.
TEST(Background, DarkAtTheBottomLightAtTheTop) {
    EXPECT_EQ(coloreSfondo(0, 200, true), QColor(0, 0, 0));
    EXPECT_EQ(coloreSfondo(1000, 200, true), QColor(245, 245, 245));
    EXPECT_EQ(coloreSfondo(1000, 200, false), QColor(0, 245, 255));
    EXPECT_EQ(coloreSfondo(0, 600, false), QColor(0, 10, 255));  // tall areas start at 10
    EXPECT_EQ(coloreSfondo(1000, 600, true), QColor(255, 255, 255));
}

// Only the leading number counts, so "2 / 5" is page 2. It must lie in 1..page count; an empty
// field, or a document with no pages, gives no page.
TEST(PageField, LeadingNumberWithinTheDocument) {
    EXPECT_EQ(paginaDigitata("2 / 5", 5), 2);
    EXPECT_EQ(paginaDigitata("5", 5), 5);
    EXPECT_EQ(paginaDigitata("0", 5), std::nullopt);
    EXPECT_EQ(paginaDigitata("6", 5), std::nullopt);
    EXPECT_EQ(paginaDigitata("", 5), std::nullopt);
    EXPECT_EQ(paginaDigitata("1", 0), std::nullopt);
}

// A cancelled, empty or blank answer ends the request. A "first-last" pair with 1 <= first <= last
// <= 5 prints, with spaces allowed around the numbers. A reversed pair, a single number, 0, a page
// past 5, letters or a missing first number all ask again.
TEST(RangeRequest, AnswersEndRepeatOrPrint) {
    using E = Intervallo::Esito;
    struct Case {
        std::optional<QString> answer;
        E esito;
        int first, last;
    } cases[] = {
        {std::nullopt, E::Fine, 0, 0},     {QString(""), E::Fine, 0, 0},
        {QString("   "), E::Fine, 0, 0},   {QString("3-3"), E::Stampa, 3, 3},
        {QString("1-5"), E::Stampa, 1, 5}, {QString(" 2 - 4 "), E::Stampa, 2, 4},
        {QString("5-2"), E::Ripeti, 0, 0}, {QString("3"), E::Ripeti, 0, 0},
        {QString("0-2"), E::Ripeti, 0, 0}, {QString("1-6"), E::Ripeti, 0, 0},
        {QString("a-b"), E::Ripeti, 0, 0}, {QString("-3"), E::Ripeti, 0, 0},
    };
    for (const Case& c : cases) {
        const Intervallo r = leggiIntervallo(c.answer, 5);
        // A cancelled answer has no text, so the trace labels it "(annullato)".
        SCOPED_TRACE(c.answer.value_or("(annullato)").toStdString());
        EXPECT_EQ(r.esito, c.esito);
        if (c.esito == E::Stampa) {
            EXPECT_EQ(r.prima, c.first);
            EXPECT_EQ(r.ultima, c.last);
        }
    }
}

// A name starting with "Modello" selects template mode and shows the rest, trimmed, in
// parentheses. Without a file, template mode shows the template manager title and preview mode
// only the preview title. modoModello is case sensitive and needs the whole word.
TEST(Caption, ModeAndNames) {
    EXPECT_EQ(titoloFinestra("Tessaro", "Modello Fattura ", "/m/f.vlm"),
              "[Tessaro] - Modello di Stampa (Fattura) - File: \"/m/f.vlm\"");
    EXPECT_EQ(titoloFinestra("Tessaro", "Modello Fattura", ""),
              "[Tessaro] - Gestore Modelli di Stampa Documenti [Vortanel]");
    EXPECT_EQ(titoloFinestra("Tessaro", "Analisi", "a.tsr"),
              "[Tessaro] - Anteprima di Stampa [Vortanel] - Analisi - File: \"a.tsr\"");
    EXPECT_EQ(titoloFinestra("Tessaro", "Analisi", ""),
              "[Tessaro] - Anteprima di Stampa [Vortanel]");
    EXPECT_TRUE(modoModello("Modello"));
    EXPECT_FALSE(modoModello("modello"));
    EXPECT_FALSE(modoModello("Model"));
}

namespace {
const QString app = velmora::titoloLibreria();
}

// An empty store gives defaults worked out from the screen size 24000 x 15000: Top 1500 and Left
// 2400 are a tenth of it, and Width 19200 and Height 12000 are four fifths.
TEST(FormSettings, FirstRunDefaults) {
    platform::MemorySettingsStore s;
    const ImpostazioniForm v = leggiImpostazioni(s, QSize(24000, 15000));
    EXPECT_EQ(v.Top, 1500);
    EXPECT_EQ(v.Left, 2400);
    EXPECT_EQ(v.Width, 19200);
    EXPECT_EQ(v.Height, 12000);
    EXPECT_EQ(v.ZoomIniziale, 100);
    EXPECT_EQ(v.vis_BarraStrumenti, 1);
    EXPECT_EQ(v.vis_BarraCoordinate, 1);
    EXPECT_EQ(v.vis_BarraComandi, 1);
    EXPECT_EQ(v.vis_Righelli, 1);
    EXPECT_EQ(v.vis_DBoggetti, 0);
    EXPECT_FLOAT_EQ(v.PassoGridStep, 1);
    EXPECT_EQ(v.StepAttivo + v.GridAttivo + v.OrtoAttivo, 0);
    EXPECT_EQ(v.FiltroSelezione, "Inters");
}

// Each key is checked on its own. A non-numeric Left falls back to 2400 while Top keeps 300. The
// grid step uses a decimal comma and is raised to 1 when below it. An empty filter gives "Inters".
TEST(FormSettings, StoredValuesAndTheirRules) {
    platform::MemorySettingsStore s;
    s.save(app, "frmStampa", "Top", "300");
    s.save(app, "frmStampa", "Left", "abc");  // not a number: the default
    s.save(app, "Zoom", "Valore", "150");
    s.save(app, "Righello", "Attivo", "0");
    s.save(app, "DBoggetti", "Attivo", "1");
    s.save(app, "PassoGridStep", "Valore", "0,5");
    s.save(app, "Grid", "Attivo", "1");
    s.save(app, "FiltroSelezione", "Tipo", "");
    ImpostazioniForm v = leggiImpostazioni(s, QSize(24000, 15000));
    EXPECT_EQ(v.Top, 300);
    EXPECT_EQ(v.Left, 2400);
    EXPECT_EQ(v.ZoomIniziale, 150);
    EXPECT_EQ(v.vis_Righelli, 0);
    EXPECT_EQ(v.vis_DBoggetti, 1);
    EXPECT_FLOAT_EQ(v.PassoGridStep, 1);  // below 1 becomes 1
    EXPECT_EQ(v.GridAttivo, 1);
    EXPECT_EQ(v.FiltroSelezione, "Inters");

    // 2,567 is kept to two decimals as 2.57, and a zoom of 99999 is outside the list, so the
    // default 100 applies.
    s.save(app, "PassoGridStep", "Valore", "2,567");
    s.save(app, "FiltroSelezione", "Tipo", "Fines");
    s.save(app, "Zoom", "Valore", "99999");  // out of range: the default
    v = leggiImpostazioni(s, QSize(24000, 15000));
    EXPECT_FLOAT_EQ(v.PassoGridStep, 2.57f);
    EXPECT_EQ(v.FiltroSelezione, "Fines");
    EXPECT_EQ(v.ZoomIniziale, 100);
}

TEST(FormSettings, WrittenValuesReadBack) {
    platform::MemorySettingsStore s;
    ImpostazioniForm v;
    v.Top = 120;
    v.Left = 240;
    v.Width = 9000;
    v.Height = 7000;
    v.ZoomIniziale = 150;
    v.vis_BarraComandi = 0;
    v.PassoGridStep = 2.5f;
    v.OrtoAttivo = 1;
    v.FiltroSelezione = "Ogget";
    // Numbers are written with a decimal comma and flags as "0" or "1". Reading back with a 1 x 1
    // screen makes any default that slipped through show up as a wrong size.
    salvaImpostazioni(s, v);
    EXPECT_EQ(s.get(app, "PassoGridStep", "Valore", ""), "2,5");
    EXPECT_EQ(s.get(app, "BarraComandi", "Attivo", ""), "0");
    const ImpostazioniForm r = leggiImpostazioni(s, QSize(1, 1));
    EXPECT_EQ(r.Top, 120);
    EXPECT_EQ(r.Left, 240);
    EXPECT_EQ(r.Width, 9000);
    EXPECT_EQ(r.Height, 7000);
    EXPECT_EQ(r.ZoomIniziale, 150);
    EXPECT_EQ(r.vis_BarraComandi, 0);
    EXPECT_FLOAT_EQ(r.PassoGridStep, 2.5f);
    EXPECT_EQ(r.OrtoAttivo, 1);
    EXPECT_EQ(r.FiltroSelezione, "Ogget");
}
