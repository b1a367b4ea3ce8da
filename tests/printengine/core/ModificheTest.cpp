// Edits over a page's commands: each edit on each kind of object, from the page
// before to the specification strings after, worked out by hand.

#include <gtest/gtest.h>

#include "Modifiche.h"
#include "Selezione.h"

using namespace velmora;
using namespace velmora::modifiche;

namespace {

// One command for a test page. sel, on by default, sets the state "Selezionato", the state that
// every edit here acts on.
struct Cmd {
    const char* nome;
    const char* spec;
    bool sel = true;
};

// Builds a page in the given order; unselected commands keep their StatoComando untouched.
ClsPagina::Collezione pagina(std::initializer_list<Cmd> cmds) {
    ClsPagina::Collezione c;
    for (const Cmd& k : cmds) {
        auto p = std::make_shared<ClsComandi>(QString::fromUtf8(k.nome), QString::fromUtf8(k.spec));
        if (k.sel) p->StatoComando = QStringLiteral("Selezionato");
        c.append(p);
    }
    return c;
}

// "name spec [S]" per command, one per line.
std::string testo(const ClsPagina::Collezione& c) {
    std::string s;
    for (const auto& k : c) {
        s += k->NomeComando.toStdString() + ' ' + k->StringaComando.toStdString();
        // Only the exact state "Selezionato" is marked, matching what pagina sets.
        if (k->StatoComando == QLatin1String("Selezionato")) s += " S";
        s += '\n';
    }
    return s;
}

// The edit name and its two points. Sposta, Stira and Copia move by the second point minus the
// first. Ruota turns about the first point by the second x, in degrees. Specchio mirrors across
// the line through both points, and Cancella uses neither.
Modifica mod(const char* tipo, float x1 = 0, float y1 = 0, float x2 = 0, float y2 = 0) {
    return {QString::fromUtf8(tipo), {x1, y1}, {x2, y2}};
}

// One row holds an edit, the single command it meets, and the expected page after the edit in
// testo() form, copies included.
struct Caso {
    const char* nome;
    Modifica m;
    Cmd cmd;
    const char* atteso;  // the page after, as testo() writes it
};

// Moved numbers are written back with three decimals and a comma, and the rest keep their text; a
// comma is read on input too, so 20,5 plus 2.5 is 23,000. Turning treats y as growing down: 90
// degrees takes (10,0) to (0,10), and a text's angle drops by the turn, 30 to 0. A circle's second
// point is rewritten at its radius, to the right of the centre. Model objects move only along axes
// with a non-zero displacement, then leave the selection.
const Caso casi[] = {
    // Sposta: every point, in place; the selection stays.
    {"move a circle keeps its radius",
     mod("Sposta", 0, 0, 5, 0),
     {"Cerchio", "|x1=10|y1=10|x2=15|y2=10|Col=255|"},
     "Cerchio |x1=15,000|y1=10,000|x2=20,000|y2=10,000|Col=255| S\n"},
    {"move a line",
     mod("Sposta", 1, 1, 3.5f, -1),
     {"Linea", "|x1=10|y1=10|x2=20,5|y2=30|"},
     "Linea |x1=12,500|y1=8,000|x2=23,000|y2=28,000| S\n"},
    {"move a rectangle",
     mod("Sposta", 0, 0, 1, 2),
     {"Rettangolo", "|x1=0|y1=0|x2=10|y2=0|x3=10|y3=5|x4=0|y4=5|"},
     "Rettangolo |x1=1,000|y1=2,000|x2=11,000|y2=2,000|x3=11,000|y3=7,000|x4=1,000|y4=7,000| S\n"},
    {"move a polyline by its vertex count",
     mod("Sposta", 0, 0, 1, 1),
     {"Polilinea", "|nVert=2|x1=0|y1=0|x2=10|y2=10|x3=99|y3=99|"},
     "Polilinea |nVert=2|x1=1,000|y1=1,000|x2=11,000|y2=11,000|x3=99|y3=99| S\n"},
    {"move a surface",
     mod("Sposta", 0, 0, -2, 0),
     {"Superficie", "|nVert=3|x1=10|y1=0|x2=20|y2=0|x3=15|y3=5|Campitura=1|"},
     "Superficie |nVert=3|x1=8,000|y1=0,000|x2=18,000|y2=0,000|x3=13,000|y3=5,000|Campitura=1| "
     "S\n"},
    {"move an arc",
     mod("Sposta", 0, 0, 0, 10),
     {"Arco", "|x1=60|y1=50|x2=40|y2=50|x3=50|y3=40|"},
     "Arco |x1=60,000|y1=60,000|x2=40,000|y2=60,000|x3=50,000|y3=50,000| S\n"},
    {"move a text: only its insertion point",
     mod("Sposta", 0, 0, 2, 0),
     {"Testo", "|x1=10|y1=10|Testo=x1=10|Angolo=30|"},
     "Testo |x1=12,000|y1=10,000|Testo=x1=10|Angolo=30| S\n"},
    {"move an extended text",
     mod("Sposta", 0, 0, 2, 0),
     {"Testo Esteso", "|x1=10|y1=10|Testo=a|NCar=20|"},
     "Testo Esteso |x1=12,000|y1=10,000|Testo=a|NCar=20| S\n"},
    {"move an image",
     mod("Sposta", 0, 0, 2, 2),
     {"Immagine", "|x1=10|y1=10|L=20|H=10|"},
     "Immagine |x1=12,000|y1=12,000|L=20|H=10| S\n"},
    {"an unselected object stays",
     mod("Sposta", 0, 0, 2, 2),
     {"Linea", "|x1=0|y1=0|x2=1|y2=1|", false},
     "Linea |x1=0|y1=0|x2=1|y2=1|\n"},

    // Model objects: x1, and y1 or Y=, only when their displacement is not zero;
    // moved objects leave the selection.
    {"move a column field",
     mod("Sposta", 0, 0, 5, -3),
     {"Campo Colonna", "|x1=20|x2=40|Y=100|Campo=Qta|"},
     "Campo Colonna |x1=25,000|x2=45,000|Y=97,000|Campo=Qta|\n"},
    {"move a field",
     mod("Sposta", 0, 0, 5, -3),
     {"Campo Cliente", "|x1=20|y1=30|Campo=Nome|"},
     "Campo Cliente |x1=25,000|y1=27,000|Campo=Nome|\n"},
    {"move a field across only",
     mod("Sposta", 0, 0, 5, 0),
     {"Campo Cliente", "|x1=20|y1=30|Campo=Nome|"},
     "Campo Cliente |x1=25,000|y1=30|Campo=Nome|\n"},
    {"move a print date",
     mod("Sposta", 0, 0, 0, 1),
     {"Data Stampa", "|x1=20|y1=30|Testo=gg|"},
     "Data Stampa |x1=20|y1=31,000|Testo=gg|\n"},
    {"move a column field of its own kind",
     mod("Stira", 0, 0, 1, 1),
     {"Campo Colonna RegVet", "|x1=2|x2=4|Y=6|"},
     "Campo Colonna RegVet |x1=3,000|x2=5,000|Y=7,000|\n"},
    {"stretch a barcode",
     mod("Stira", 0, 0, 1, 1),
     {"Codice a Barre", "|x1=2|y1=4|Campo=1|"},
     "Codice a Barre |x1=3,000|y1=5,000|Campo=1|\n"},
    {"turn a field and its angle",
     mod("Ruota", 0, 0, 90, 0),
     {"Campo Cliente", "|x1=10|y1=0|Angolo=0|"},
     "Campo Cliente |x1=0,000|y1=10,000|Angolo=270,000|\n"},
    {"a column field is not turned",
     mod("Ruota", 0, 0, 90, 0),
     {"Campo Colonna", "|x1=20|x2=40|Y=100|"},
     "Campo Colonna |x1=20|x2=40|Y=100| S\n"},
    {"a column field is not mirrored",
     mod("Specchio", 50, 0, 50, 10),
     {"Campo Colonna AttMac", "|x1=20|x2=40|Y=100|"},
     "Campo Colonna AttMac |x1=20|x2=40|Y=100| S\n"},
    {"mirror a VAT summary",
     mod("Specchio", 50, 0, 50, 10),
     {"Riepilogo Imponibile IVA", "|x1=40|y1=7|IVA=22|"},
     "Riepilogo Imponibile IVA |x1=40|y1=7|IVA=22| S\nRiepilogo Imponibile IVA "
     "|x1=60,000|y1=7,000|IVA=22|\n"},
    {"copy a carcass identifier",
     mod("Copia", 0, 0, 1, 0),
     {"IdCarcassa", "|x1=4|y1=7|NCaratteri=(1,8)|"},
     "IdCarcassa |x1=4|y1=7|NCaratteri=(1,8)| S\nIdCarcassa |x1=5,000|y1=7|NCaratteri=(1,8)|\n"},
    {"delete a delivery-note row", mod("Cancella"), {"Rigo DDTMac", "|x1=4|y1=7|"}, ""},

    // Copia: a copy appended, not selected; the source stays selected.
    {"copy a line",
     mod("Copia", 0, 0, 10, 0),
     {"Linea", "|x1=0|y1=0|x2=1|y2=1|"},
     "Linea |x1=0|y1=0|x2=1|y2=1| S\nLinea |x1=10,000|y1=0,000|x2=11,000|y2=1,000|\n"},

    // Ruota
    {"turn a point by 90 degrees: y grows down the page",
     mod("Ruota", 0, 0, 90, 0),
     {"Testo", "|x1=10|y1=0|Angolo=0|Testo=a|"},
     "Testo |x1=0,000|y1=10,000|Angolo=270,000|Testo=a| S\n"},
    {"turn a text about its own insertion point",
     mod("Ruota", 10, 10, 30, 0),
     {"Testo", "|x1=10|y1=10|Angolo=30|"},
     "Testo |x1=10,000|y1=10,000|Angolo=0,000| S\n"},
    {"turn a text by 180",
     mod("Ruota", 0, 0, 180, 0),
     {"Testo", "|x1=10|y1=5|Angolo=15|"},
     "Testo |x1=-10,000|y1=-5,000|Angolo=195,000| S\n"},
    {"turn a text by -45",
     mod("Ruota", 0, 0, -45, 0),
     {"Testo", "|x1=10|y1=0|Angolo=0|"},
     "Testo |x1=7,071|y1=-7,071|Angolo=45,000| S\n"},
    {"a text without angle gains one",
     mod("Ruota", 0, 0, 30, 0),
     {"Testo", "|x1=0|y1=0|Testo=a|"},
     "Testo |x1=0,000|y1=0,000|Testo=a|Angolo=-30,000| S\n"},
    {"turn an extended text: no angle",
     mod("Ruota", 0, 0, 90, 0),
     {"Testo Esteso", "|x1=10|y1=0|Interlinea=5|"},
     "Testo Esteso |x1=0,000|y1=10,000|Interlinea=5| S\n"},
    {"turn an image",
     mod("Ruota", 0, 0, 90, 0),
     {"Immagine", "|x1=0|y1=10|L=5|H=5|"},
     "Immagine |x1=-10,000|y1=0,000|L=5|H=5| S\n"},
    {"turn a circle keeps its point to the right",
     mod("Ruota", 0, 0, 90, 0),
     {"Cerchio", "|x1=10|y1=0|x2=15|y2=0|"},
     "Cerchio |x1=0,000|y1=10,000|x2=5,000|y2=10,000| S\n"},
    {"turn a circle stored with its point above",
     mod("Ruota", 0, 0, 90, 0),
     {"Cerchio", "|x1=10|y1=0|x2=10|y2=-5|"},
     "Cerchio |x1=0,000|y1=10,000|x2=5,000|y2=10,000| S\n"},
    {"turn a line past a whole turn",
     mod("Ruota", 0, 0, 450, 0),
     {"Linea", "|x1=0|y1=0|x2=0|y2=-10|"},
     "Linea |x1=0,000|y1=0,000|x2=10,000|y2=0,000| S\n"},
    {"turn a rectangle",
     mod("Ruota", 0, 0, 90, 0),
     {"Rettangolo", "|x1=0|y1=0|x2=10|y2=0|x3=10|y3=5|x4=0|y4=5|"},
     "Rettangolo |x1=0,000|y1=0,000|x2=0,000|y2=10,000|x3=-5,000|y3=10,000|x4=-5,000|y4=0,000| "
     "S\n"},

    // Specchio: a mirrored copy appended; the source stays.
    {"mirror on a vertical axis",
     mod("Specchio", 50, 0, 50, 100),
     {"Linea", "|x1=40|y1=10|x2=45|y2=20|"},
     "Linea |x1=40|y1=10|x2=45|y2=20| S\nLinea |x1=60,000|y1=10,000|x2=55,000|y2=20,000|\n"},
    {"mirror on the diagonal",
     mod("Specchio", 0, 0, 10, 10),
     {"Testo", "|x1=10|y1=0|Angolo=20|"},
     "Testo |x1=10|y1=0|Angolo=20| S\nTesto |x1=0,000|y1=10,000|Angolo=20|\n"},
    {"mirror on a horizontal axis drawn right to left",
     mod("Specchio", 100, 50, 0, 50),
     {"Immagine", "|x1=10|y1=40|L=5|H=5|"},
     "Immagine |x1=10|y1=40|L=5|H=5| S\nImmagine |x1=10,000|y1=60,000|L=5|H=5|\n"},
    {"mirror a circle keeps its radius",
     mod("Specchio", 50, 0, 50, 100),
     {"Cerchio", "|x1=40|y1=10|x2=40|y2=15|"},
     "Cerchio |x1=40|y1=10|x2=40|y2=15| S\nCerchio |x1=60,000|y1=10,000|x2=65,000|y2=10,000|\n"},
    {"a mirrored arc swaps start and end",
     mod("Specchio", 0, 50, 100, 50),
     {"Arco", "|x1=60|y1=45|x2=40|y2=45|x3=50|y3=40|"},
     "Arco |x1=60|y1=45|x2=40|y2=45|x3=50|y3=40| S\nArco "
     "|x1=40,000|y1=55,000|x2=60,000|y2=55,000|x3=50,000|y3=60,000|\n"},
    {"mirror a surface on an axis going up-left",
     mod("Specchio", 0, 0, -10, -10),
     {"Superficie", "|nVert=3|x1=10|y1=0|x2=20|y2=0|x3=0|y3=5|"},
     "Superficie |nVert=3|x1=10|y1=0|x2=20|y2=0|x3=0|y3=5| S\nSuperficie "
     "|nVert=3|x1=0,000|y1=10,000|x2=0,000|y2=20,000|x3=5,000|y3=0,000|\n"},

    // Cancella
    {"delete a surface", mod("Cancella"), {"Superficie", "|nVert=1|x1=0|y1=0|"}, ""},
    {"delete keeps unselected",
     mod("Cancella"),
     {"Superficie", "|nVert=1|x1=0|y1=0|", false},
     "Superficie |nVert=1|x1=0|y1=0|\n"},

    // Names the edits do not know change nothing.
    {"properties are the dialogs' task",
     mod("Proprietà Oggetto"),
     {"Linea", "|x1=0|y1=0|x2=1|y2=1|"},
     "Linea |x1=0|y1=0|x2=1|y2=1| S\n"},
};

// Runs each row of casi as a separate test.
class ModificheCasi : public ::testing::TestWithParam<Caso> {};

// eseguiModifica reads the page before and fills a separate page after, so the input must come out
// unchanged. No row may be refused or leave discarded objects.
TEST_P(ModificheCasi, RewritesTheSpecification) {
    const Caso& k = GetParam();
    const ClsPagina::Collezione prima = pagina({k.cmd});
    const std::string inizio = testo(prima);
    ClsPagina::Collezione dopo;
    const Esito e = eseguiModifica(prima, k.m, dopo);
    EXPECT_EQ(testo(dopo), k.atteso) << k.nome;
    EXPECT_FALSE(e.rifiutata) << k.nome;
    EXPECT_TRUE(e.scarti.isEmpty()) << k.nome;
    EXPECT_EQ(testo(prima), inizio) << k.nome << ": the page before is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Tabella, ModificheCasi, ::testing::ValuesIn(casi));

// selezintersStira marks the vertices inside each window, and Stira then moves only those by
// (1,2). The rectangle's third corner (10,5) goes to (11,7), the text's point (9,4) to (10,6) and
// the arc's start (60,50) to (61,52). The circle's left point (28,30) moves the whole circle. The
// line and the polyline lie in no window and stay unselected.
TEST(Modifiche, StretchMovesOnlyTheMarkedVertices) {
    ClsPagina::Collezione p =
        pagina({{"Rettangolo", "|x1=0|y1=0|x2=10|y2=0|x3=10|y3=5|x4=0|y4=5|", false},
                {"Linea", "|x1=0|y1=0|x2=20|y2=0|", false},
                {"Arco", "|x1=60|y1=50|x2=40|y2=50|x3=50|y3=40|", false},
                {"Testo", "|x1=9|y1=4|Testo=a|", false},
                {"Cerchio", "|x1=30|y1=30|x2=32|y2=30|", false},
                {"Polilinea", "|nVert=2|x1=0|y1=0|x2=20|y2=0|", false}});
    selezione::Opzioni o;
    o.misura = [](const QString&, const QString&) { return QSizeF(); };
    selezione::selezintersStira(p, 8, 3, 12, 7, o);     // the rectangle's third corner, the text
    selezione::selezintersStira(p, 59, 49, 61, 51, o);  // the arc's start
    selezione::selezintersStira(p, 27, 29, 29, 31, o);  // the circle's left point
    ClsPagina::Collezione dopo;
    eseguiModifica(p, mod("Stira", 0, 0, 1, 2), dopo);
    EXPECT_EQ(testo(dopo),
              "Rettangolo |x1=0|y1=0|x2=10|y2=0|x3=11,000|y3=7,000|x4=0|y4=5| S\n"
              "Linea |x1=0|y1=0|x2=20|y2=0|\n"
              "Arco |x1=61,000|y1=52,000|x2=40|y2=50|x3=50|y3=40| S\n"
              "Testo |x1=10,000|y1=6,000|Testo=a| S\n"
              "Cerchio |x1=31,000|y1=32,000|x2=33,000|y2=32,000| S\n"
              "Polilinea |nVert=2|x1=0|y1=0|x2=20|y2=0|\n");
}

TEST(Modifiche, StretchOfObjectsSelectedWithoutVertexMarks) {
    // Selected by a window: no vertex is marked, so shapes keep their vertices while
    // texts, images and circles move whole.
    ClsPagina::Collezione p = pagina({{"Linea", "|x1=0|y1=0|x2=20|y2=0|"},
                                      {"Superficie", "|nVert=1|x1=0|y1=0|"},
                                      {"Immagine", "|x1=0|y1=0|L=1|H=1|"},
                                      {"Cerchio", "|x1=0|y1=0|x2=1|y2=0|"}});
    ClsPagina::Collezione dopo;
    // Leaving a line or surface unchanged is not reported as a discarded object.
    const Esito e = eseguiModifica(p, mod("Stira", 0, 0, 1, 1), dopo);
    EXPECT_TRUE(e.scarti.isEmpty());
    EXPECT_EQ(testo(dopo),
              "Linea |x1=0|y1=0|x2=20|y2=0| S\n"
              "Superficie |nVert=1|x1=0|y1=0| S\n"
              "Immagine |x1=1,000|y1=1,000|L=1|H=1| S\n"
              "Cerchio |x1=1,000|y1=1,000|x2=2,000|y2=1,000| S\n");
}

// Copies are appended after all six originals and grouped by the routine that makes them:
// surfaces, lines, texts, images, then model objects, not in page order.
TEST(Modifiche, CopiesFollowEachOtherByKind) {
    ClsPagina::Collezione p = pagina({{"Testo", "|x1=0|y1=0|"},
                                      {"Linea", "|x1=0|y1=0|x2=1|y2=0|"},
                                      {"Campo Cliente", "|x1=0|y1=0|"},
                                      {"Superficie", "|nVert=1|x1=0|y1=0|"},
                                      {"Linea", "|x1=5|y1=0|x2=6|y2=0|"},
                                      {"Immagine", "|x1=0|y1=0|"}});
    ClsPagina::Collezione dopo;
    eseguiModifica(p, mod("Copia", 0, 0, 0, 1), dopo);
    ASSERT_EQ(dopo.size(), 12);
    QStringList nomi;
    // Indexes 6 to 11 are the copies, and none of them is selected.
    for (qsizetype i = 6; i < dopo.size(); ++i) {
        nomi << dopo[i]->NomeComando;
        EXPECT_TRUE(dopo[i]->StatoComando.isEmpty());
    }
    EXPECT_EQ(nomi,
              (QStringList{"Superficie", "Linea", "Linea", "Testo", "Immagine", "Campo Cliente"}));
    // A line copied by (0,1) has every coordinate rewritten, x included, while a model object with
    // a zero displacement keeps that axis as written.
    EXPECT_EQ(dopo[7]->StringaComando, QStringLiteral("|x1=0,000|y1=1,000|x2=1,000|y2=1,000|"));
    EXPECT_EQ(dopo[8]->StringaComando, QStringLiteral("|x1=5,000|y1=1,000|x2=6,000|y2=1,000|"));
    // The six originals stay selected, and the copies add no selection.
    EXPECT_EQ(selezione::contaSelezionati(dopo), 6);
}

// The window picks the line, text, field and circle. The break, the row settings and the label
// array are not selected, so Cancella leaves them in their order.
TEST(Modifiche, DeleteWithEverythingSelectedLeavesWhatNoRuleSelects) {
    ClsPagina::Collezione p = pagina({{"Linea", "|x1=0|y1=0|x2=1|y2=1|", false},
                                      {"New Page", "|", false},
                                      {"Testo", "|x1=1|y1=1|Testo=a|", false},
                                      {"Impostazioni Righe", "|Col=0|", false},
                                      {"Campo Cliente", "|x1=1|y1=1|Campo=Nome|", false},
                                      {"Array Etichette", "|NX=2|", false},
                                      {"Cerchio", "|x1=5|y1=5|x2=6|y2=5|", false}});
    selezione::Opzioni o;
    // Each text measures 1 by 1, so the text at (1,1) fits inside the window.
    o.misura = [](const QString&, const QString&) { return QSizeF(1, 1); };
    EXPECT_EQ(selezione::selezFin(p, 0, 0, 100, 100, o).nuovi, 4);
    ClsPagina::Collezione dopo;
    eseguiModifica(p, mod("Cancella"), dopo);
    EXPECT_EQ(testo(dopo),
              "New Page |\n"
              "Impostazioni Righe |Col=0|\n"
              "Array Etichette |NX=2|\n");
}

// An axis through a single point has no direction, so the whole edit is refused with
// messaggioAsseNullo, and the page after matches the page before, selection marks included.
TEST(Modifiche, AMirrorAxisOfTwoEqualPointsIsRefused) {
    const ClsPagina::Collezione p =
        pagina({{"Linea", "|x1=0|y1=0|x2=1|y2=1|"}, {"Campo Cliente", "|x1=0|y1=0|"}});
    ClsPagina::Collezione dopo;
    const Esito e = eseguiModifica(p, mod("Specchio", 5, 5, 5, 5), dopo);
    EXPECT_TRUE(e.rifiutata);
    EXPECT_EQ(e.messaggio, messaggioAsseNullo());
    EXPECT_EQ(testo(dopo), testo(p));
    // Each routine refuses on its own too.
    ClsPagina::Collezione q = pagina({{"Linea", "|x1=0|y1=0|x2=1|y2=1|"}});
    EXPECT_TRUE(eseguiComandoModifica_su_PolArcLin(q, mod("Specchio", 5, 5, 5, 5)).rifiutata);
    // The refusing routine appends no mirrored copy.
    EXPECT_EQ(q.size(), 1);
    EXPECT_TRUE(rifiutata(mod("Specchio", 1, 2, 1, 2)));
    // Only coincident points on a Specchio are refused; the same points on Sposta are simply a
    // zero move.
    EXPECT_FALSE(rifiutata(mod("Specchio", 1, 2, 1, 3)));
    EXPECT_FALSE(rifiutata(mod("Sposta", 1, 2, 1, 2)));
}

// Objects with a coordinate that does not convert, or without a needed one, are left as written
// and reported in scarti with a 1-based position, while the rest of the page still turns.
TEST(Modifiche, ACoordinateThatDoesNotConvertLeavesThatObjectOnly) {
    ClsPagina::Collezione p = pagina({{"Linea", "|x1=0|y1=0|x2=1|y2=1|"},
                                      {"Linea", "|x1=0|y1=0|x2=abc|y2=1|"},
                                      {"Polilinea", "|nVert=3|x1=0|y1=0|x2=1|y2=1|"},
                                      {"Campo Cliente", "|x1=0|Campo=Nome|"},
                                      {"Testo", "|x1=0|y1=0|Angolo=uno|"},
                                      {"Testo", "|x1=0|y1=0|"}});
    ClsPagina::Collezione dopo;
    Esito e = eseguiModifica(p, mod("Ruota", 0, 0, 90, 0), dopo);
    // Reported routine by routine: lines and polylines, texts, then model objects.
    ASSERT_EQ(e.scarti.size(), 4);
    // Inside the lines-and-polylines routine the polyline is reported first, so position 3 comes
    // before the line at 2; the polyline declares nVert=3 but gives only two vertices.
    EXPECT_EQ(e.scarti[0].NomeComando, QStringLiteral("Polilinea"));
    EXPECT_EQ(e.scarti[0].posizione, 3);
    EXPECT_EQ(e.scarti[1].numero, 13);
    EXPECT_EQ(e.scarti[1].posizione, 2);
    // Texts are reported next, with the unconvertible angle at 5, then model objects, with the
    // field lacking y1 at 4.
    EXPECT_EQ(e.scarti[2].posizione, 5);
    EXPECT_EQ(e.scarti[3].posizione, 4);
    // The text whose angle does not convert is left whole, and so is the field without y1=.
    EXPECT_EQ(testo(dopo),
              "Linea |x1=0,000|y1=0,000|x2=-1,000|y2=1,000| S\n"
              "Linea |x1=0|y1=0|x2=abc|y2=1| S\n"
              "Polilinea |nVert=3|x1=0|y1=0|x2=1|y2=1| S\n"
              "Campo Cliente |x1=0|Campo=Nome| S\n"
              "Testo |x1=0|y1=0|Angolo=uno| S\n"
              "Testo |x1=0,000|y1=0,000|Angolo=270,000| S\n");
}

// Each routine runs alone on a page holding one selected command of every kind. A command must
// change exactly when its index is in that routine's list, and Campo Pagine belongs to the
// model-object routine.
TEST(Modifiche, RoutinesEditOnlyTheirOwnKinds) {
    auto tutti = [] {
        return pagina({{"Superficie", "|nVert=1|x1=0|y1=0|"},
                       {"Cerchio", "|x1=0|y1=0|x2=1|y2=0|"},
                       {"Rettangolo", "|x1=0|y1=0|x2=0|y2=0|x3=0|y3=0|x4=0|y4=0|"},
                       {"Polilinea", "|nVert=1|x1=0|y1=0|"},
                       {"Arco", "|x1=0|y1=0|x2=0|y2=0|x3=0|y3=0|"},
                       {"Linea", "|x1=0|y1=0|x2=0|y2=0|"},
                       {"Testo", "|x1=0|y1=0|"},
                       {"Testo Esteso", "|x1=0|y1=0|"},
                       {"Immagine", "|x1=0|y1=0|"},
                       {"Campo Pagine", "|x1=0|y1=0|"}});
    };
    using Routine = Esito (*)(ClsPagina::Collezione&, const Modifica&);
    const std::pair<Routine, std::vector<int>> routine[] = {
        {eseguiComandoModifica_su_SupRetCerch, {0, 1, 2}},
        {eseguiComandoModifica_su_PolArcLin, {3, 4, 5}},
        {eseguiComandoModifica_su_Testi, {6}},
        {eseguiComandoModifica_su_TestiEstesi, {7}},
        {eseguiComandoModifica_su_Immagini, {8}},
        {eseguiComandoModifica_su_ObjModel, {9}}};
    for (const auto& [r, propri] : routine) {
        ClsPagina::Collezione p = tutti();
        const ClsPagina::Collezione prima = tutti();
        r(p, mod("Sposta", 0, 0, 1, 1));
        for (int i = 0; i < p.size(); ++i) {
            const bool cambiato = p[i]->StringaComando != prima[i]->StringaComando;
            EXPECT_EQ(cambiato, std::find(propri.begin(), propri.end(), i) != propri.end())
                << p[i]->NomeComando.toStdString();
        }
    }
}

TEST(Modifiche, EveryModelObjectNameIsEdited) {
    // Registered or not: each name the library records as a model object moves.
    for (const QString& n : nomiOggettiModello()) {
        ClsPagina::Collezione p;
        // The specification carries both y1= and Y=, so either vertical form is present; only x1
        // is checked, moved from 1 to 2,000.
        auto c = std::make_shared<ClsComandi>(n, QStringLiteral("|x1=1|x2=2|y1=3|Y=3|"));
        c->StatoComando = QStringLiteral("Selezionato");
        p.append(c);
        const Esito e = eseguiComandoModifica_su_ObjModel(p, mod("Sposta", 0, 0, 1, 0));
        EXPECT_TRUE(e.scarti.isEmpty());
        EXPECT_TRUE(p[0]->StringaComando.startsWith(QLatin1String("|x1=2,000|")))
            << n.toStdString();
    }
    // The list holds model objects beyond the fields, and neither the plain text nor the break
    // name.
    EXPECT_TRUE(nomiOggettiModello().contains(QStringLiteral("Data Stampa")));
    EXPECT_TRUE(nomiOggettiModello().contains(QStringLiteral("Campo Colonna RegVet")));
    EXPECT_FALSE(nomiOggettiModello().contains(QStringLiteral("Testo")));
    EXPECT_FALSE(nomiOggettiModello().contains(QStringLiteral("New Page")));
}

}  // namespace
