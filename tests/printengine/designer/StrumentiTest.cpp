/*
 * Checks the drawing and editing tools of GestoreStrumenti without any real widgets, through the
 * TavoloDisegno fixture. t.g is the tool manager. t.clic, t.muovi and t.destro feed it pointer
 * input in paper millimetres. t.comandi() and t.registrati() show the objects on the page, and
 * t.f.prompter counts beeps and serves queued answers. Each test starts a tool with avviaDisegno
 * or avviaModifica and then steps through its phases. It checks FaseComando, the prompt row, the
 * coordinate fields, the rubber-band feedback in riscontro, and the command strings written with
 * comma decimals.
 */
#include <gtest/gtest.h>

#include "TavoloDisegno.h"

using velmora::designer::GestoreStrumenti;

namespace {
// The attribute tail every open shape records: lines, arcs and polylines. Closed shapes record
// attrSup, which adds a fill pattern and a fill colour.
const QString attrLinea = QStringLiteral("Col=255|TipoCont=0|SpesCont=0,20|");
const QString attrSup =
    QStringLiteral("Col=65280|TipoCont=1|SpesCont=0,50|Campitura=6|ColCamp=16711680|");
}  // namespace

// --- Lines, step and orthogonal aids ------------------------------------------------------

TEST(StrumentoLinea, TwoClicksRecordALineAndTheCommandGoesOnFromItsEnd) {
    TavoloDisegno t;
    t.g.avviaDisegno("Linea");
    EXPECT_EQ(t.g.riga.Label1, " Linea_Dal Punto: ");
    // Starting a drawing tool marks the document as modified before any point exists.
    EXPECT_EQ(t.f.j().ModifDoc, 1);  // marked modified before anything is drawn
    t.clic(10, 10);
    EXPECT_EQ(t.g.FaseComando, 1);
    EXPECT_EQ(t.g.riga.Label2, "Al Punto: ");
    EXPECT_FALSE(t.g.riga.Text1.abilitato);
    EXPECT_TRUE(t.g.riga.Text2.abilitato);
    t.muovi(30, 10);
    EXPECT_TRUE(t.g.riscontro.Line3.visibile);
    EXPECT_EQ(t.g.riscontro.Line3.penna.colore, 255u);
    // DX is the horizontal offset from the first point, 30-10=20; L is the length, also 20 here.
    EXPECT_EQ(t.g.coordinate.Text5, " DX= 20");
    EXPECT_EQ(t.g.coordinate.Text7, " L= 20");
    t.clic(30, 10);
    // After the second point the line tool stays active and chains the next segment from the last
    // end, (30,10).
    t.clic(30, 40);
    EXPECT_EQ(t.registrati(),
              QStringList({"Linea |x1=10,000|y1=10,000|x2=30,000|y2=10,000|" + attrLinea,
                           "Linea |x1=30,000|y1=10,000|x2=30,000|y2=40,000|" + attrLinea}));
    EXPECT_EQ(t.g.nomeComando(), "Linea");
    EXPECT_EQ(t.g.riga.Text1.testo, "30,40");
}

TEST(StrumentoLinea, EqualPointsBeepThreeTimesAndStayAtTheStep) {
    TavoloDisegno t;
    t.g.avviaDisegno("Linea");
    t.clic(10, 10);
    // A zero-length segment is refused with three beeps, and the tool waits for a second point
    // again.
    t.clic(10, 10);
    EXPECT_EQ(t.f.prompter.beeps(), 3);
    EXPECT_TRUE(t.comandi().isEmpty());
    EXPECT_EQ(t.g.FaseComando, 1);
}

TEST(StrumentoLinea, StepSnapsDownAtAnyZoom) {
    // Snapping works in paper millimetres, so the result does not depend on the scale factor.
    for (float fs : {1.0f, 2.0f, 0.5f}) {
        TavoloDisegno t(fs);
        t.g.aiuti().StepAttivo = 1;
        t.g.aiuti().PassoGridStep = 5;
        t.g.avviaDisegno("Linea");
        // With a 5 mm step each coordinate is rounded down: 12.9 becomes 10, 7.1 becomes 5, 33.2
        // becomes 30 and 7.9 becomes 5.
        t.clic(12.9, 7.1);
        t.clic(33.2, 7.9);
        ASSERT_EQ(t.comandi().size(), 1) << fs;
        EXPECT_EQ(t.comandi()[0]->StringaComando,
                  "|x1=10,000|y1=5,000|x2=30,000|y2=5,000|" + attrLinea)
            << fs;
        EXPECT_EQ(t.g.coordinate.Text3, " X= 30") << fs;
    }
}

TEST(StrumentoLinea, OrthogonalAidOnAndOff) {
    struct Caso {
        double dx, dy;
        bool orto;
        QString fine;
    } casi[] = {
        {10, 3, true, "|x2=30,000|y2=20,000|"},  {3, 10, true, "|x2=20,000|y2=30,000|"},
        {10, 10, true, "|x2=20,000|y2=30,000|"}, {10, 3, false, "|x2=30,000|y2=23,000|"},
        {3, 10, false, "|x2=23,000|y2=30,000|"},
    };
    for (const Caso& c : casi) {
        TavoloDisegno t;
        t.g.aiuti().OrtoAttivo = c.orto ? 1 : 0;
        t.g.avviaDisegno("Linea");
        t.clic(20, 20);
        t.muovi(20 + c.dx, 20 + c.dy);
        // The rubber band shows what the click will record.
        const QPointF fine = t.g.riscontro.Line3.b;
        t.clic(20 + c.dx, 20 + c.dy);
        ASSERT_EQ(t.comandi().size(), 1);
        EXPECT_TRUE(t.comandi()[0]->StringaComando.contains(c.fine))
            << t.comandi()[0]->StringaComando.toStdString();
        EXPECT_TRUE(t.comandi()[0]->StringaComando.contains(
            QStringLiteral("|x2=%1,000|y2=%2,000|").arg(fine.x()).arg(fine.y())));
    }
}

// --- Circles, arcs, rectangles ----------------------------------------------------------------

TEST(StrumentoCerchio, TheRadiusShownIsTheRadiusRecorded) {
    TavoloDisegno t;
    t.g.avviaDisegno("Cerchio");
    EXPECT_EQ(t.g.riga.Label1, " Cerchio_Centro: ");
    t.clic(50, 50);
    EXPECT_EQ(t.g.riga.Label2, "Raggio: ");
    // From centre (50,50) to (56,58) the radius is sqrt(36+64)=10. The shape box is the centre
    // minus and plus 10 on each axis.
    t.muovi(56, 58);
    EXPECT_EQ(t.g.riga.Text2.testo, "10");
    EXPECT_EQ(t.g.coordinate.Text5, " R= 10");
    EXPECT_TRUE(t.g.coordinate.Text6.isEmpty());
    EXPECT_TRUE(t.g.riscontro.Shape1.visibile);
    EXPECT_EQ(t.g.riscontro.Shape1.tipo, velmora::designer::Forma::Cerchio);
    EXPECT_EQ(t.g.riscontro.Shape1.rett, QRectF(40, 40, 20, 20));
    EXPECT_EQ(t.g.riscontro.Shape1.campitura, 6);
    // premuto() sends the press directly. The circle is recorded as its centre plus the point one
    // radius to the right.
    t.g.premuto(56, 58, GestoreStrumenti::Pulsante::Sinistro);
    EXPECT_EQ(t.registrati(),
              QStringList({"Cerchio |x1=50,000|y1=50,000|x2=60,000|y2=50,000|" + attrSup}));
    // A circle ends its command, which becomes the last one.
    EXPECT_FALSE(t.g.attivo());
    EXPECT_EQ(t.g.UltimoComando, "Cerchio");
}

TEST(StrumentoCerchio, OrthogonalRadiusAndZeroRadius) {
    TavoloDisegno t;
    t.g.aiuti().OrtoAttivo = 1;
    t.g.avviaDisegno("Cerchio");
    t.clic(50, 50);
    // A zero radius is refused like a zero-length line: three beeps, and the tool stays in phase
    // 1.
    t.clic(50, 50);  // radius 0
    EXPECT_EQ(t.f.prompter.beeps(), 3);
    EXPECT_EQ(t.g.FaseComando, 1);
    // Orthogonal mode keeps the larger offset of (+8,+3), so the radius is 8 and the recorded
    // second point is (58,50).
    t.clic(58, 53);  // made horizontal: 8
    ASSERT_EQ(t.comandi().size(), 1);
    EXPECT_TRUE(t.comandi()[0]->StringaComando.startsWith("|x1=50,000|y1=50,000|x2=58,000|"));
}

TEST(StrumentoArco, ThreeClicksRecordTheArcAndSwapWhenTheThirdPointIsOnTheOtherSide) {
    struct Caso {
        Punto terzo;
        QString atteso;
    } casi[] = {
        // Counter-clockwise on the page from start to end passes the third point: kept.
        {{30, 10}, "|x1=40,000|y1=20,000|x2=20,000|y2=20,000|x3=30,000|y3=10,000|"},
        // The third point on the other side of the chord: start and end swapped.
        {{30, 30}, "|x1=20,000|y1=20,000|x2=40,000|y2=20,000|x3=30,000|y3=30,000|"},
    };
    for (const Caso& c : casi) {
        TavoloDisegno t;
        t.g.avviaDisegno("Arco");
        EXPECT_EQ(t.g.riga.Label1, " Arco_Primo Punto(P.Iniziale): ");
        t.clic(40, 20);
        EXPECT_EQ(t.g.riga.Label2, " Arco_Secondo Punto(P.Finale): ");
        t.clic(20, 20);
        EXPECT_EQ(t.g.riga.Label1, " Arco_Secondo Punto(P.Finale): ");
        EXPECT_EQ(t.g.riga.Label2, " Arco_Terzo Punto: ");
        t.muovi(c.terzo.x, c.terzo.y);
        EXPECT_TRUE(t.g.riscontro.Line4.visibile);
        t.clic(c.terzo.x, c.terzo.y);
        EXPECT_EQ(t.registrati(), QStringList({"Arco " + c.atteso + attrLinea}));
        EXPECT_FALSE(t.g.attivo());
    }
}

TEST(StrumentoArco, PointsOnOneLineOrRepeatedGiveThreeBeepsAndStay) {
    TavoloDisegno t;
    t.g.avviaDisegno("Arco");
    t.clic(10, 10);
    // Each refused arc point costs three beeps. Refusals happen when the end equals the start,
    // when the third point lies on the chord's line, or when the third point equals the end.
    t.clic(10, 10);  // end on the start
    EXPECT_EQ(t.f.prompter.beeps(), 3);
    EXPECT_EQ(t.g.FaseComando, 1);
    t.clic(30, 10);
    t.clic(50, 10);  // on the line of the two
    EXPECT_EQ(t.f.prompter.beeps(), 6);
    t.clic(30, 10);  // the end again
    EXPECT_EQ(t.f.prompter.beeps(), 9);
    // The end (30,10) was accepted, so the tool still waits in phase 2 for a third point off the
    // line; (20,0) finally gives an arc.
    EXPECT_EQ(t.g.FaseComando, 2);
    EXPECT_TRUE(t.comandi().isEmpty());
    t.clic(20, 0);
    EXPECT_EQ(t.comandi().size(), 1);
}

TEST(StrumentoRettangolo, TwoCornersRecordFourVertices) {
    TavoloDisegno t;
    t.g.avviaDisegno("Rettangolo");
    EXPECT_EQ(t.g.riga.Label1, " Rettangolo: Primo Punto: ");
    t.clic(10, 20);
    // Two equal corners are refused with three beeps, and the first corner is kept.
    t.clic(10, 20);
    EXPECT_EQ(t.f.prompter.beeps(), 3);
    t.muovi(40, 60);
    EXPECT_FALSE(t.g.riscontro.Line3.visibile);
    // While the rectangle is being drawn only the shape box is shown, from corner (10,20) to
    // (40,60), with no rubber line.
    EXPECT_EQ(t.g.riscontro.Shape1.rett, QRectF(10, 20, 30, 40));
    t.clic(40, 60);
    // The four vertices go round from the first corner: (x1,y1), then (x2,y1), (x2,y2) and
    // (x1,y2).
    EXPECT_EQ(t.registrati(), QStringList({"Rettangolo |x1=10,000|y1=20,000|x2=40,000|y2=20,000|"
                                           "x3=40,000|y3=60,000|x4=10,000|y4=60,000|" +
                                           attrSup}));
}

// --- Polylines and surfaces ---------------------------------------------------------------------

TEST(StrumentoPolilinea, ThreeVerticesEndedByEnterAndRepeatedByARightClick) {
    TavoloDisegno t;
    t.g.avviaDisegno("Polilinea");
    // The prompt has different spacing before and after the first vertex, and the tests compare it
    // exactly.
    EXPECT_EQ(t.g.riga.Label1, " Polilinea: 1° Vertice  ");
    t.clic(10, 10);
    EXPECT_EQ(t.g.riga.Label1, " Polilinea:  1° Vertice");
    EXPECT_EQ(t.g.riga.Label2, "  2° Vertice");
    t.clic(20, 10);
    t.muovi(25, 30);
    // The rubber band runs from the last vertex.
    EXPECT_EQ(t.g.riscontro.Line3.a, QPointF(20, 10));
    t.clic(25, 30);
    EXPECT_EQ(t.g.riga.Label1, " Polilinea:  3° Vertice");
    // Each side is drawn on the picture as soon as its vertex is clicked, but nothing is recorded
    // until the polyline is ended.
    EXPECT_EQ(t.disegnati, 2);  // each side drawn on the picture at once
    EXPECT_TRUE(t.comandi().isEmpty());
    t.g.invio();
    EXPECT_EQ(t.registrati(),
              QStringList({"Polilinea |nVert=3|x1=10,000|y1=10,000|x2=20,000|y2=10,000|"
                           "x3=25,000|y3=30,000|" +
                           attrLinea}));
    EXPECT_FALSE(t.g.attivo());
    t.destro();
    EXPECT_EQ(t.g.ComandoCorrente().testo, "Polilinea");
    EXPECT_EQ(t.g.riga.Label1, " Polilinea: 1° Vertice  ");
    // A right-click repeat restarts the last command and empties UltimoComando.
    EXPECT_TRUE(t.g.UltimoComando.isEmpty());
}

TEST(StrumentoPolilinea, TooFewVerticesAreNotRecorded) {
    struct Caso {
        QString nome;
        int vertici;
        bool registrato;
    } casi[] = {{"Polilinea", 1, false},
                {"Polilinea", 2, true},
                {"Superficie", 2, false},
                {"Superficie", 3, true}};
    for (const Caso& c : casi) {
        TavoloDisegno t;
        t.g.avviaDisegno(c.nome);
        for (int i = 0; i < c.vertici; ++i) t.clic(10 + 10 * i, 10 + 7 * (i % 2));
        t.destro();
        EXPECT_EQ(t.comandi().size(), c.registrato ? 1 : 0) << c.nome.toStdString() << c.vertici;
        EXPECT_EQ(t.f.prompter.beeps(), c.registrato ? 0 : 1);
        EXPECT_FALSE(t.g.attivo());
    }
}

TEST(StrumentoSuperficie, OrthogonalSidesAndTheOutlineAttributes) {
    TavoloDisegno t;
    t.g.aiuti().OrtoAttivo = 1;
    t.g.avviaDisegno("Superficie");
    t.clic(10, 10);
    // From (10,10), the offset to (30,12) is mostly horizontal, so the vertex becomes (30,10).
    // From there, (28,40) is mostly vertical, so it becomes (30,40).
    t.clic(30, 12);  // horizontal
    t.clic(28, 40);  // vertical
    t.g.invio();
    EXPECT_EQ(t.registrati(),
              QStringList({"Superficie |nVert=3|x1=10,000|y1=10,000|x2=30,000|y2=10,000|"
                           "x3=30,000|y3=40,000|" +
                           attrSup}));
}

// --- Distance and angle
// -------------------------------------------------------------------------------

TEST(StrumentoDistanzaAngolo, ShowsTheMeasureAndRecordsNothing) {
    TavoloDisegno t;
    t.g.avviaDisegno("Distanza-Angolo");
    EXPECT_EQ(t.g.riga.Label1, " Distanza-Angolo_Dal Punto: ");
    t.clic(10, 10);
    // From (10,10) to (13,14) is a 3-4-5 triangle: the distance is 5, and the angle is atan(4/3),
    // about 53.1301 degrees.
    t.clic(13, 14);
    EXPECT_EQ(t.g.riga.Text1.testo,
              "   P1=(10,00;10,00) - P2=(13,00;14,00)     DISTANZA = 5,000 ANGOLO = 53,1301");
    EXPECT_TRUE(t.g.riga.Text1.blu);
    // The measure is only shown, in blue, and the tool stays active for another measure until Esc.
    EXPECT_TRUE(t.comandi().isEmpty());
    EXPECT_TRUE(t.g.attivo());
    t.g.esc();
    EXPECT_FALSE(t.g.riga.Text1.blu);
}

// --- Commands, repeat and cancel
// ---------------------------------------------------------------------------

TEST(Comandi, EscWithNoCommandDoesNothing) {
    TavoloDisegno t;
    t.g.UltimoComando = "Linea";
    t.g.esc();
    EXPECT_EQ(t.g.UltimoComando, "Linea");
    // Esc with nothing running changes nothing: no redraw, no beep, and the last command is kept.
    EXPECT_EQ(t.ridisegni, 0);
    EXPECT_EQ(t.f.prompter.beeps(), 0);
}

TEST(Comandi, EscCancelsAndTheCommandBecomesTheLast) {
    TavoloDisegno t;
    t.g.avviaDisegno("Rettangolo");
    t.clic(10, 10);
    t.muovi(30, 30);
    t.g.esc();
    EXPECT_FALSE(t.g.attivo());
    EXPECT_EQ(t.g.FaseComando, 0);
    EXPECT_EQ(t.g.UltimoComando, "Rettangolo");
    EXPECT_FALSE(t.g.riscontro.Shape1.visibile);
    EXPECT_FALSE(t.g.riscontro.Line3.visibile);
    EXPECT_EQ(t.g.riga.Label1, "Comando: ");
    EXPECT_FALSE(t.g.riga.Text1.abilitato);
    EXPECT_FALSE(t.g.riga.Text2.abilitato);
    // Cancelling also hides all feedback, resets the prompt row and redraws the page at least
    // once.
    EXPECT_GE(t.ridisegni, 1);
}

TEST(Comandi, SwitchingDrawingToolsClearsTheMarksButKeepsTheLastCommand) {
    TavoloDisegno t;
    t.g.UltimoComando = "Cerchio";
    t.aggiungi("Linea", "|x1=0|y1=0|x2=10|y2=0|");
    t.comandi()[0]->StatoComando = "Selezionato";
    t.g.avviaDisegno("Linea");
    t.clic(5, 5);
    const int prima = t.ridisegni;
    t.g.avviaDisegno("Arco");
    // Switching from one tool to another does not change the last command; only a cancel or a
    // completion sets it.
    EXPECT_EQ(t.g.UltimoComando, "Cerchio");
    EXPECT_EQ(t.g.nomeComando(), "Arco");
    EXPECT_EQ(t.g.FaseComando, 0);
    EXPECT_GT(t.ridisegni, prima);
    // Selection marks left on objects are cleared, which is why the page is redrawn.
    EXPECT_TRUE(t.comandi()[0]->StatoComando.isEmpty());
}

TEST(Comandi, RightClickWithNothingToRepeatBeeps) {
    TavoloDisegno t;
    // A right-click with nothing to repeat beeps once and starts nothing.
    t.destro();
    EXPECT_EQ(t.f.prompter.beeps(), 1);
    EXPECT_FALSE(t.g.attivo());
}

TEST(Comandi, NothingStartsWithoutAJobAndAClickWithNoCommandIsNoOp) {
    TavoloDisegno t;
    t.clic(10, 10);
    EXPECT_TRUE(t.comandi().isEmpty());
    EXPECT_FALSE(t.g.attivo());
}

TEST(Comandi, PointerFeedbackNeverRedrawsThePage) {
    TavoloDisegno t;
    t.g.avviaDisegno("Polilinea");
    t.clic(10, 10);
    const int prima = t.ridisegni;
    // The last move lands on (59,69); pointer feedback alone never triggers a page redraw.
    for (int i = 0; i < 50; ++i) t.muovi(10 + i, 20 + i);
    EXPECT_EQ(t.ridisegni, prima);
    EXPECT_TRUE(t.g.riscontro.Line1.visibile);
    // The cross-hair arm: page width in screen mm / scale / 50.
    EXPECT_FLOAT_EQ(t.g.DimCroce, 210.0f / 50);
    EXPECT_NEAR(t.g.riscontro.Line1.a.x(), 59 - 4.2, 1e-5);
    EXPECT_EQ(t.g.riscontro.Line1.b.y(), 69);
}

TEST(Comandi, CoordinatesAreWrittenWithAPeriodAndALeadingBlank) {
    TavoloDisegno t;
    t.muovi(12.5, 7.25);
    EXPECT_EQ(t.g.coordinate.Text3, " X= 12.5");
    EXPECT_EQ(t.g.coordinate.Text4, " Y= 7.25");
    t.g.aiuti().StepAttivo = 1;
    t.g.aiuti().PassoGridStep = 2.5f;
    t.muovi(12.6, 7.4);
    // With a 2.5 mm step, 12.6 rounds down to 12.5 and 7.4 rounds down to 5. These fields use a
    // period decimal, unlike the recorded strings.
    EXPECT_EQ(t.g.coordinate.Text3, " X= 12.5");
    EXPECT_EQ(t.g.coordinate.Text4, " Y= 5");
}

// --- Step box and selection mode
// -------------------------------------------------------------------------------

TEST(Aiuti, StepBoxAsksAgainForTextOrValuesBelowOne) {
    TavoloDisegno t;
    t.g.aiuti().PassoGridStep = 5;
    // Queued answers: "abc" is not a number and 0.5 is below 1, so each is answered with one beep
    // and one message. Then 2.5, with a period decimal, is accepted.
    t.f.prompter.answerInput(QString("abc"))
        .answerMessage()
        .answerInput(QString("0.5"))
        .answerMessage()
        .answerInput(QString("2.5"));
    EXPECT_TRUE(t.g.chiediPasso());
    EXPECT_FLOAT_EQ(t.g.aiuti().PassoGridStep, 2.5f);
    EXPECT_EQ(t.f.prompter.beeps(), 2);
    EXPECT_EQ(t.f.prompter.messages(),
              QStringList({"Inserire Valore in mm. Maggiore o Uguale di 1",
                           "Inserire Valore in mm. Maggiore o Uguale di 1"}));
    const auto& primo = t.f.prompter.shown().first();
    EXPECT_EQ(primo.title, "Passo Step/Grid");
    EXPECT_TRUE(primo.text.startsWith("Specificare Valore (mm.)\nPasso con cui disegnare"));
    // One accepted step gives exactly one page redraw.
    EXPECT_EQ(t.ridisegni, 1);
    t.f.prompter.answerInput(QString(""));
    // A blank answer returns false and keeps the step. allAnswered() then confirms that every
    // queued answer was used.
    EXPECT_FALSE(t.g.chiediPasso());  // blank: nothing changes
    EXPECT_FLOAT_EQ(t.g.aiuti().PassoGridStep, 2.5f);
    EXPECT_TRUE(t.f.prompter.allAnswered());
}

TEST(Aiuti, ChangingTheSelectionModeRestartsTheActiveCommand) {
    TavoloDisegno t;
    t.g.aiuti().FiltroSelezione = "Fines";
    t.g.avviaModifica("Sposta");
    // In window mode the prompt carries the mode's first letter, here "(F)".
    EXPECT_EQ(t.g.riga.Label1, "Sposta (F) _ Primo Punto:");
    t.clic(10, 10);
    // Changing the mode mid-command restarts the command in the new mode: the phase goes back to 0
    // and the pick box appears.
    t.g.impostaFiltro("Ogget");
    EXPECT_EQ(t.g.FaseComando, 0);
    EXPECT_EQ(t.g.riga.Label1, "Sposta _ Selez. Oggetto: ");
    EXPECT_TRUE(t.g.riscontro.Shape2.visibile);
    EXPECT_TRUE(t.g.riga.Label2.isEmpty());
}

// --- Edit commands
// ---------------------------------------------------------------------------------------

namespace {
// Two 40 mm horizontal lines at y=10 and y=30, both from x=10 to x=50.
void dueLinee(TavoloDisegno& t) {
    t.aggiungi("Linea", "|x1=10,000|y1=10,000|x2=50,000|y2=10,000|" + attrLinea);
    t.aggiungi("Linea", "|x1=10,000|y1=30,000|x2=50,000|y2=30,000|" + attrLinea);
}
}  // namespace

TEST(StrumentoCancella, PickTwoObjectsThenEnterDeletesThem) {
    TavoloDisegno t;
    dueLinee(t);
    t.aggiungi("Cerchio", "|x1=100,000|y1=100,000|x2=110,000|y2=100,000|" + attrSup);
    t.g.aiuti().FiltroSelezione = "Ogget";
    t.g.avviaModifica("Cancella");
    EXPECT_EQ(t.g.riga.Label1, "Cancella _ Selez. Oggetto: ");
    EXPECT_TRUE(t.g.riscontro.Shape2.visibile);
    t.muovi(30, 11);
    // The pick box follows the pointer: 465 x 525 twips.
    EXPECT_NEAR(t.g.riscontro.Shape2.rett.center().x(), 30, 1e-6);
    // 465 twips at 56.7 twips per millimetre make the box about 8.2 mm wide.
    EXPECT_NEAR(t.g.riscontro.Shape2.rett.width(), 465 / 56.7, 1e-6);
    t.clic(30, 11);
    EXPECT_EQ(t.g.riga.Text1.testo, "<1> Oggetto Selezionato");
    EXPECT_EQ(t.g.riga.Label2, "Conferma Cancella");
    EXPECT_EQ(t.g.riga.Text2.testo, "<Invio> oppure <Clic Pulsante destro>    - <Esc> Annulla");
    // Picking an object that is already selected neither unselects it nor counts it twice.
    t.clic(30, 11);  // already selected, nothing else near: still one
    EXPECT_EQ(t.g.NumOggettiSelezionati(), 1);
    t.clic(30, 29);
    EXPECT_EQ(t.g.riga.Text1.testo, "<2> Oggetti Selezionati");
    // Enter deletes both selected lines, keeps the circle, and makes "Cancella" the last command.
    t.g.invio();
    ASSERT_EQ(t.comandi().size(), 1);
    EXPECT_EQ(t.comandi()[0]->NomeComando, "Cerchio");
    EXPECT_EQ(t.g.UltimoComando, "Cancella");
    EXPECT_FALSE(t.g.attivo());
    EXPECT_EQ(t.attese, 0);
}

TEST(StrumentoCancella, WindowAndCrossingSelection) {
    struct Caso {
        QString filtro;
        int restano;
    } casi[] = {{"Fines", 2}, {"Inters", 1}};
    for (const Caso& c : casi) {
        TavoloDisegno t;
        dueLinee(t);
        t.aggiungi("Cerchio", "|x1=60,000|y1=10,000|x2=70,000|y2=10,000|" + attrSup);
        t.g.aiuti().FiltroSelezione = c.filtro;
        t.g.avviaModifica("Cancella");
        // The prompt shows "(F)" for window mode or "(I)" for crossing mode.
        EXPECT_EQ(t.g.riga.Label1, "Cancella (" + c.filtro.left(1) + ") _ Primo Punto:");
        t.clic(5, 5);
        t.muovi(65, 20);
        EXPECT_TRUE(t.g.riscontro.Shape1.visibile);
        // The window box has a solid border, style 0; the crossing box has a dotted one, style 2.
        EXPECT_EQ(t.g.riscontro.Shape1.bordo.stile, c.filtro == "Fines" ? 0 : 2);
        // The box from (5,5) to (65,20) holds the first line wholly, misses the second line at
        // y=30, and cuts the circle, which spans x 50 to 70 and y 0 to 20.
        t.clic(65, 20);  // the first line wholly inside, the circle crossed
        EXPECT_FALSE(t.g.riscontro.Shape1.visibile);
        // After a box selection the tool goes back to phase 0, ready for more boxes until
        // confirmed.
        EXPECT_EQ(t.g.FaseComando, 0);
        t.destro();
        // Window mode deletes only the first line and leaves two objects; crossing also deletes
        // the circle and leaves one.
        EXPECT_EQ(t.comandi().size(), c.restano) << c.filtro.toStdString();
    }
}

TEST(StrumentoModifica, ConfirmingWithNothingSelectedBeepsAndCancels) {
    for (const char* nome : {"Cancella", "Sposta", "Stira", "Proprietà Oggetto"}) {
        TavoloDisegno t;
        dueLinee(t);
        t.g.aiuti().FiltroSelezione = "Ogget";
        t.g.avviaModifica(nome);
        t.clic(100, 100);                                // nothing there
        // Stira always selects by box, so it needs a second corner even in pick mode.
        if (QString(nome) == "Stira") t.clic(120, 120);  // a window, whatever the mode
        EXPECT_EQ(t.g.riga.Text1.testo, "Nessun Oggetto selezionato") << nome;
        t.g.invio();
        EXPECT_FALSE(t.g.attivo()) << nome;
        // Two beeps in all, and neither line is touched.
        EXPECT_EQ(t.f.prompter.beeps(), 2) << nome;
        EXPECT_EQ(t.comandi().size(), 2);
    }
}

TEST(StrumentoModifica, MoveCopyRotateMirrorFromSelectionToFinalPoint) {
    struct Caso {
        QString nome;
        QString filtro;
        Punto base, fine;
        QStringList attesi;
    } casi[] = {
        {"Sposta",
         "Fines",
         {0, 0},
         {5, 0},
         {"|x1=15,000|y1=10,000|x2=55,000|y2=10,000|", "|x1=10,000|y1=30,000|"}},
        {"Copia",
         "Ogget",
         {0, 0},
         {0, 100},
         {"|x1=10,000|y1=10,000|", "|x1=10,000|y1=30,000|", "|x1=10,000|y1=110,000|"}},
        {"Specchio",
         "Fines",
         {60, 0},
         {60, 50},
         {"|x1=10,000|y1=10,000|", "|x1=10,000|y1=30,000|",
          "|x1=110,000|y1=10,000|x2=70,000|y2=10,000|"}},
    };
    for (const Caso& c : casi) {
        TavoloDisegno t;
        dueLinee(t);
        t.g.aiuti().FiltroSelezione = c.filtro;
        t.g.avviaModifica(c.nome);
        if (c.filtro == "Ogget") {
            t.clic(30, 10);
        } else {
            t.clic(5, 5);
            t.clic(55, 15);
        }
        EXPECT_EQ(t.g.riga.Text1.testo, "<1> Oggetto Selezionato") << c.nome.toStdString();
        t.destro();
        EXPECT_EQ(t.g.FaseComando, 2);
        EXPECT_EQ(t.g.riga.Label1, "<" + c.nome + ">");
        EXPECT_EQ(t.g.riga.Label2, c.nome == "Specchio" ? "Primo Punto - Asse:" : "Punto Base:");
        t.clic(c.base.x, c.base.y);
        EXPECT_EQ(t.g.FaseComando, 3);
        EXPECT_EQ(t.g.riga.Label2,
                  c.nome == "Specchio" ? "Secondo Punto - Asse:" : "Punto Finale:");
        t.clic(c.fine.x, c.fine.y);
        EXPECT_FALSE(t.g.attivo()) << c.nome.toStdString();
        EXPECT_EQ(t.g.UltimoComando, c.nome);
        ASSERT_EQ(t.comandi().size(), c.attesi.size()) << c.nome.toStdString();
        for (int i = 0; i < c.attesi.size(); ++i)
            EXPECT_TRUE(t.comandi()[i]->StringaComando.startsWith(c.attesi[i]))
                << c.nome.toStdString() << " " << t.comandi()[i]->StringaComando.toStdString();
        // When the edit is done every selection mark is cleared.
        for (const auto& k : t.comandi()) EXPECT_TRUE(k->StatoComando.isEmpty());
        EXPECT_EQ(t.attese, 0);
    }
}

TEST(StrumentoRuota, TheAngleShownFromTheBasePointIsTheAngleApplied) {
    for (bool orto : {false, true}) {
        TavoloDisegno t;
        t.aggiungi("Linea", "|x1=10,000|y1=0,000|x2=20,000|y2=0,000|" + attrLinea);
        t.g.aiuti().FiltroSelezione = "Ogget";
        t.g.aiuti().OrtoAttivo = orto ? 1 : 0;
        t.g.avviaModifica("Ruota");
        t.clic(15, 0);
        t.g.invio();
        t.clic(0, 0);
        EXPECT_EQ(t.g.riga.Label2, "Angolo Rotazione:");
        // The page's y axis points down, so a pointer straight below the base point reads 90
        // degrees. With orthogonal mode on, the offset (2,30) is snapped onto that vertical.
        t.muovi(orto ? 2 : 0, 30);  // straight down the page: 90 degrees
        EXPECT_EQ(t.g.riga.Text2.testo, "90");
        t.clic(orto ? 2 : 0, 30);
        ASSERT_EQ(t.comandi().size(), 1);
        // Rotating (10,0)-(20,0) by 90 degrees about the origin gives (0,10)-(0,20).
        EXPECT_TRUE(
            t.comandi()[0]->StringaComando.startsWith("|x1=0,000|y1=10,000|x2=0,000|y2=20,000|"))
            << t.comandi()[0]->StringaComando.toStdString();
    }
}

TEST(StrumentoRuota, PickModeAsksForTheBasePointAgainFromTheLastStep) {
    TavoloDisegno t;
    dueLinee(t);
    t.g.aiuti().FiltroSelezione = "Ogget";
    t.g.avviaModifica("Ruota");
    t.clic(30, 10);
    t.g.invio();
    t.clic(0, 0);
    t.g.invio();  // step 3 in pick mode: the base point again
    EXPECT_EQ(t.g.FaseComando, 2);
    EXPECT_EQ(t.g.riga.Label2, "Punto Base:");
    // Going back a step keeps the selection: the first line is still marked.
    EXPECT_EQ(t.comandi()[0]->StatoComando, "Selezionato");
}

TEST(StrumentoStira, AlwaysCrossingAndTheTickedModeIsBackAfterwards) {
    TavoloDisegno t;
    t.aggiungi("Linea", "|x1=10,000|y1=10,000|x2=50,000|y2=10,000|" + attrLinea);
    t.g.aiuti().FiltroSelezione = "Ogget";
    t.g.avviaModifica("Stira");
    // Stira uses no mode letter and no pick box, whatever mode is ticked.
    EXPECT_EQ(t.g.riga.Label1, " Stira _ Primo Punto:");
    EXPECT_FALSE(t.g.riscontro.Shape2.visibile);
    t.clic(45, 5);
    t.muovi(60, 15);
    EXPECT_EQ(t.g.riscontro.Shape1.bordo.stile, 2);  // dotted: crossing
    // The box from (45,5) to (60,15) holds only the end vertex (50,10), so only vertex 2 is
    // selected for stretching.
    t.clic(60, 15);
    EXPECT_EQ(t.g.riga.Text1.testo, "<1> Oggetto Selezionato");
    EXPECT_EQ(t.comandi()[0]->nvert(), 2);
    EXPECT_TRUE(t.comandi()[0]->VerticeSel(2));
    EXPECT_FALSE(t.comandi()[0]->VerticeSel(1));
    t.g.invio();
    t.clic(50, 10);
    // Base (50,10) to end (50,20) moves the selected vertex down 10 mm, and the start stays put.
    t.clic(50, 20);
    EXPECT_TRUE(
        t.comandi()[0]->StringaComando.startsWith("|x1=10,000|y1=10,000|x2=50,000|y2=20,000|"));
    // Stira leaves the ticked mode as it found it, so the next tool is back in pick mode.
    EXPECT_EQ(t.g.aiuti().FiltroSelezione, "Ogget");
    t.g.avviaModifica("Cancella");
    EXPECT_EQ(t.g.riga.Label1, "Cancella _ Selez. Oggetto: ");
}

TEST(StrumentoModifica, ARefusedEditIsShownUnderTheCommandsNameAndCancelled) {
    TavoloDisegno t;
    dueLinee(t);
    t.g.aiuti().FiltroSelezione = "Ogget";
    t.g.avviaModifica("Specchio");
    t.clic(30, 10);
    t.g.invio();
    t.clic(0, 0);
    t.f.prompter.answerMessage();
    // A mirror axis whose two points are equal is refused with a message titled "Specchio". The
    // command is cancelled and nothing is changed.
    t.clic(0, 0);  // an axis of two equal points
    ASSERT_EQ(t.f.prompter.shown().size(), 1);
    EXPECT_EQ(t.f.prompter.shown()[0].title, "Specchio");
    EXPECT_FALSE(t.g.attivo());
    EXPECT_EQ(t.comandi().size(), 2);
    EXPECT_EQ(t.attese, 0);
    for (const auto& k : t.comandi()) EXPECT_TRUE(k->StatoComando.isEmpty());
}

TEST(StrumentoModifica, AnObjectThatDoesNotConvertIsReportedAndNothingEscapes) {
    TavoloDisegno t;
    t.aggiungi("Linea", "|x1=10,000|y1=10,000|x2=50,000|y2=10,000|" + attrLinea);
    // The second line has a coordinate that cannot be read as a number.
    t.aggiungi("Linea", "|x1=abc|y1=10,000|x2=50,000|y2=40,000|" + attrLinea);
    t.g.aiuti().FiltroSelezione = "Inters";
    t.g.avviaModifica("Sposta");
    t.clic(0, 0);
    t.f.prompter.answerMessage();
    // The crossing box covers both lines; the unreadable one gives a message titled with the
    // selection mode's name and stays out of the selection.
    t.clic(100, 100);
    EXPECT_EQ(t.f.prompter.shown().size(), 1);
    EXPECT_EQ(t.f.prompter.shown()[0].title, "Seleziona Intersezione");
    EXPECT_EQ(t.g.NumOggettiSelezionati(), 1);
}

TEST(StrumentoProprieta, OpensTheDialogOfEachKindSelected) {
    TavoloDisegno t;
    dueLinee(t);
    t.comandi()[1]->StringaComando.replace("SpesCont=0,20", "SpesCont=0,50");
    QList<velmora::ValoriLinea> linee;
    // Returning false closes the line dialog as if cancelled; the test only records what the
    // dialog was filled with.
    t.dialoghi().risposteLinea.push_back([&](velmora::ValoriLinea& v) {
        linee << v;
        return false;
    });
    t.aggiungi("Rettangolo",
               "|x1=0,000|y1=50,000|x2=20,000|y2=50,000|x3=20,000|y3=70,000|"
               "x4=0,000|y4=70,000|" +
                   attrSup);
    t.g.aiuti().FiltroSelezione = "Inters";
    t.g.avviaModifica("Proprietà Oggetto");
    t.clic(0, 0);
    t.clic(100, 100);
    EXPECT_EQ(t.g.riga.Label2, "Conferma Selezione");
    t.g.invio();
    // Kind by kind, surfaces before lines, filled from the first selected object.
    EXPECT_EQ(t.dialoghi().aperti,
              QStringList({"Proprietà Rettangolo Selezionato", "Proprietà Linee Selezionate"}));
    ASSERT_EQ(linee.size(), 1);
    EXPECT_EQ(linee[0].colore, 255u);
    EXPECT_FALSE(linee[0].coloreVari);
    // Both lines share colour 255, so the colour is not marked as varied; their thicknesses
    // differ, 0,20 and 0,50, so the thickness is.
    EXPECT_TRUE(linee[0].spessoreVari);  // the two lines differ in thickness
    EXPECT_EQ(t.attese, 0);
    EXPECT_FALSE(t.g.attivo());
}

TEST(StrumentoProprieta, OkWritesTheDialogBackToTheSelectedObjects) {
    TavoloDisegno t;
    dueLinee(t);
    t.aggiungi("Campo Cliente",
               "|Campo=RagioneSociale|x1=60,000|y1=60,000|Carattere=Arial|Altezza=10,00|Col=0|"
               "Angolo=0|Grassetto=False|Sottolineato=False|Barrato=False|Corsivo=False|"
               "Opaco=False|ColoreOpaco=0|NCar=20|");
    // Returning true applies the edited values to every selected object of that kind.
    t.dialoghi().risposteLinea.push_back([](velmora::ValoriLinea& v) {
        v.spessore = "0,75";
        return true;
    });
    t.dialoghi().risposteTesto.push_back([](velmora::ValoriTesto& v) {
        v.Combo1 = "Indirizzo";
        return true;
    });
    t.g.aiuti().FiltroSelezione = "Inters";
    t.g.avviaModifica("Proprietà Oggetto");
    t.clic(0, 0);
    t.clic(100, 100);
    t.g.invio();
    EXPECT_EQ(t.dialoghi().aperti,
              QStringList({"Proprietà Linee Selezionate", "Proprietà Campo Cliente Selezionato"}));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(t.comandi()[i]->StringaComando.contains("|SpesCont=0,75|"))
            << t.comandi()[i]->StringaComando.toStdString();
    EXPECT_TRUE(t.comandi()[2]->StringaComando.startsWith("|Campo=Indirizzo|x1=60,000|"));
    EXPECT_TRUE(t.f.prompter.shown().isEmpty());
}

TEST(StrumentoOggettoModello, PlacesARegisteredTypeThroughItsDialog) {
    TavoloDisegno t;
    // The empty first name is left out of the list the dialog offers.
    t.f.j().CaricaObjModel("Campo Cliente", {"", "RagioneSociale", "Indirizzo"});
    QStringList offerti;
    t.dialoghi().risposteTesto.push_back([&](velmora::ValoriTesto& v) {
        offerti = v.elencoCombo1;
        v.Combo1 = v.elencoCombo1.value(0);
        return true;
    });
    t.g.avviaDisegno("Campo Cliente");
    t.clic(30, 40);
    EXPECT_EQ(offerti, QStringList({"RagioneSociale", "Indirizzo"}));
    ASSERT_EQ(t.comandi().size(), 1);
    EXPECT_EQ(t.comandi()[0]->NomeComando, "Campo Cliente");
    EXPECT_TRUE(
        t.comandi()[0]->StringaComando.startsWith("|Campo=RagioneSociale|x1=30,000|y1=40,000|"));
    EXPECT_TRUE(t.f.prompter.shown().isEmpty());
    EXPECT_FALSE(t.g.attivo());
}

// --- Texts and images through the dialogs
// --------------------------------------------------------------

TEST(StrumentoTesto, OneClickOpensTheInsertDialogAtThePoint) {
    TavoloDisegno t;
    velmora::ValoriTesto visti;
    t.dialoghi().risposteTesto.push_back([&](velmora::ValoriTesto& v) {
        visti = v;
        v.Text1 = "Ciao";
        return true;
    });
    t.g.avviaDisegno("Testo");
    EXPECT_EQ(t.g.riga.Label1, "Testo _ Punto Iniziale:");
    t.clic(12, 34);
    EXPECT_EQ(t.dialoghi().aperti, QStringList({"Inserisci Testo"}));
    // The dialog opens at the clicked point, written with a comma and three decimals, with angle 0
    // and font Arial.
    EXPECT_EQ(visti.Text3, "12,000");
    EXPECT_EQ(visti.Text4, "34,000");
    EXPECT_EQ(visti.Text2, "0");
    EXPECT_EQ(visti.carattere.name, "Arial");
    ASSERT_EQ(t.comandi().size(), 1);
    EXPECT_EQ(t.comandi()[0]->NomeComando, "Testo");
    EXPECT_TRUE(t.comandi()[0]->StringaComando.contains("Testo=Ciao|"));
    EXPECT_FALSE(t.g.attivo());
    EXPECT_EQ(t.g.UltimoComando, "Testo");
}

TEST(StrumentoTesto, ExtendedTextAndImageSetUpTheirDialogs) {
    TavoloDisegno t;
    QList<velmora::ValoriTesto> visti;
    for (int i = 0; i < 2; ++i)
        t.dialoghi().risposteTesto.push_back([&](velmora::ValoriTesto& v) {
            visti << v;
            return false;
        });
    t.g.avviaDisegno("Testo Esteso");
    t.clic(5, 6);
    t.g.avviaDisegno("Immagine");
    EXPECT_EQ(t.g.riga.Label1, "Immagine _ Punto Inserimento:");
    t.clic(7, 8);
    EXPECT_EQ(t.dialoghi().aperti, QStringList({"Inserisci Testo Esteso", "Inserisci Immagine"}));
    ASSERT_EQ(visti.size(), 2);
    EXPECT_EQ(visti[0].etichettaText2, " Interlinea mm. ");
    EXPECT_EQ(visti[0].Text2, "6");
    EXPECT_EQ(visti[0].Text8, "70");
    // The image dialog reuses the text form with its Text8 field disabled.
    EXPECT_EQ(visti[1].Text8, "Im");
    EXPECT_FALSE(visti[1].Text8Abilitato);
    EXPECT_TRUE(t.comandi().isEmpty());  // both cancelled
}

// --- Zoom -------------------------------------------------------------------------------

TEST(StrumentoCancella, ThePickRadiusIsHalfThePickBoxInPaperMillimetres) {
    // At 200 % the box covers half as much paper: 2.05 mm either side.
    struct Caso {
        float fs;
        double distanza;
        bool presa;
    } casi[] = {{1, 3.9, true}, {1, 4.3, false}, {2, 1.9, true}, {2, 2.3, false}};
    for (const Caso& c : casi) {
        TavoloDisegno t(c.fs);
        t.aggiungi("Linea", "|x1=10,000|y1=10,000|x2=50,000|y2=10,000|" + attrLinea);
        t.g.aiuti().FiltroSelezione = "Ogget";
        t.g.avviaModifica("Cancella");
        t.clic(30, 10 + c.distanza);
        EXPECT_EQ(t.g.NumOggettiSelezionati(), c.presa ? 1 : 0) << c.fs << " " << c.distanza;
    }
}

TEST(Comandi, BeforeTheFirstPointTheFieldShowsThePointerOnTheStep) {
    TavoloDisegno t;
    t.g.avviaDisegno("Linea");
    t.muovi(12.6, 7.4);
    // With the step off, the pointer is rounded to whole millimetres: 12.6 becomes 13 and 7.4
    // becomes 7. With a 2.5 mm step, 12.6 and 7.6 round down to 12.5 and 7.5.
    EXPECT_EQ(t.g.riga.Text1.testo, "13,7");  // whole millimetres with the step off
    t.g.aiuti().StepAttivo = 1;
    t.g.aiuti().PassoGridStep = 2.5f;
    t.muovi(12.6, 7.6);
    EXPECT_EQ(t.g.riga.Text1.testo, "12.5,7.5");
}

TEST(StrumentoModifica, TheSelectionPromptIsNotOverwrittenByThePointer) {
    TavoloDisegno t;
    dueLinee(t);
    t.g.aiuti().FiltroSelezione = "Fines";
    t.g.avviaModifica("Copia");
    t.muovi(3, 4);
    EXPECT_EQ(t.g.riga.Text1.testo, "3,4");  // no first corner yet
    t.clic(5, 5);
    t.clic(55, 15);
    t.muovi(70, 70);
    // Once objects are selected, moving the pointer no longer overwrites the selection count in
    // Text1.
    EXPECT_EQ(t.g.riga.Text1.testo, "<1> Oggetto Selezionato");
    EXPECT_EQ(t.g.riga.Label2, "Conferma Oggetti da Copiare");
    EXPECT_EQ(t.g.riga.Text2.testo, "<Invio> oppure <Clic Pulsante destro>    - <Esc> Annulla");
    t.destro();
    t.muovi(8, 9);
    // After confirming, the base point is asked for, and Text2 follows the pointer.
    EXPECT_EQ(t.g.riga.Text2.testo, "8,9");  // the base point is asked for
}

TEST(StrumentoSpecchio, PickModeAsksForTheAxisFromItsFirstPoint) {
    TavoloDisegno t;
    dueLinee(t);
    t.g.aiuti().FiltroSelezione = "Ogget";
    t.g.avviaModifica("Specchio");
    t.clic(30, 10);
    EXPECT_EQ(t.g.riga.Label2, "Conferma Specchio");
    t.destro();
    EXPECT_EQ(t.g.riga.Label2, "Primo Punto - Asse:");
    t.clic(0, 0);
    EXPECT_EQ(t.g.riga.Label1, "Primo Punto - Asse:");
    EXPECT_EQ(t.g.riga.Label2, "Secondo Punto - Asse:");
    // The axis from (0,0) to (10,10) swaps x and y, so the first line becomes (10,10)-(10,50).
    t.muovi(10, 10);  // the axis runs along the diagonal
    EXPECT_TRUE(t.g.riscontro.Line3.visibile);
    t.clic(10, 10);
    // The mirrored copy is appended, and both originals are kept.
    ASSERT_EQ(t.comandi().size(), 3);
    EXPECT_TRUE(
        t.comandi()[2]->StringaComando.startsWith("|x1=10,000|y1=10,000|x2=10,000|y2=50,000|"))
        << t.comandi()[2]->StringaComando.toStdString();
}
