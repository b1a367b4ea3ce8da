// Selection over a page's commands: which objects each mode marks, the vertex
// flags of a stretch window, the box a text or field occupies, and what is passed
// over when a value does not convert.

#include <gtest/gtest.h>

#include <QSizeF>

#include "Selezione.h"

using namespace velmora;
using namespace velmora::selezione;

namespace {

// One command: its name and its |key=value| specification.
struct Cmd {
    const char* nome;
    const char* spec;
};

// Builds a page from the list, keeping the order, with one ClsComandi per entry.
ClsPagina::Collezione pagina(std::initializer_list<Cmd> cmds) {
    ClsPagina::Collezione c;
    for (const Cmd& k : cmds)
        c.append(
            std::make_shared<ClsComandi>(QString::fromUtf8(k.nome), QString::fromUtf8(k.spec)));
    return c;
}

// A box of 2 mm per character and 4 mm high: the boxes of the cases below are
// worked out by hand from it.
QSizeF fissa(const QString& t, const QString&) {
    // For abcde this gives 10 x 4, which is the box 10..20 x 10..14 that the TESTO cases use.
    return QSizeF(2.0 * t.size(), 4.0);
}

// Only the fixed measure is set; the other options keep their defaults.
Opzioni opz() {
    Opzioni o;
    o.misura = fissa;
    return o;
}

// "1" for each selected command, "0" for the others.
std::string marcati(const ClsPagina::Collezione& c) {
    std::string s;
    // Compares literally with Selezionato; any other state counts as 0.
    for (const auto& k : c) s += k->StatoComando == QLatin1String("Selezionato") ? '1' : '0';
    return s;
}

// Vertex flags of one command: "nvert:flags".
std::string flags(const ClsComandi& c) {
    // Flags are read 1-based, from vertex 1 to nvert().
    std::string s = std::to_string(c.nvert()) + ':';
    for (int i = 1; i <= c.nvert(); ++i) s += c.VerticeSel(i) ? '1' : '0';
    return s;
}

// Pick selects by a point and a radius, Fin by a window that must hold the object, Inters by a
// window the object crosses, and Stira by a stretch window that also flags vertices.
enum class Modo { Pick, Fin, Inters, Stira };

// One table row: the page, the mode, four numbers, and the expected marks, with one character per
// command.
struct Caso {
    const char* nome;
    std::initializer_list<Cmd> cmds;
    Modo modo;
    float a, b, c, d;  // pick: x, y, R
    const char* atteso;
};

// Stira leaves the switch and reaches the final call, so every path returns.
Esito esegui(ClsPagina::Collezione& p, Modo m, float a, float b, float c, float d) {
    switch (m) {
        case Modo::Pick:
            return selezOggetti(p, a, b, c, opz());
        case Modo::Fin:
            return selezFin(p, a, b, c, d, opz());
        case Modo::Inters:
            return selezInters(p, a, b, c, d, opz());
        case Modo::Stira:
            break;
    }
    return selezintersStira(p, a, b, c, d, opz());
}

// A horizontal line from (10, 10) to (30, 10).
const char* LINEA = "|x1=10|y1=10|x2=30|y2=10|Col=0|";
// The rectangle's corners in order, with no vertex count.
const char* QUADRO = "|x1=10|y1=10|x2=30|y2=10|x3=30|y3=20|x4=10|y4=20|";
// The same corners with an explicit nVert, the form polylines and surfaces are read in.
const char* QUADRO_POLI = "|nVert=4|x1=10|y1=10|x2=30|y2=10|x3=30|y3=20|x4=10|y4=20|";
const char* CERCHIO = "|x1=50|y1=50|x2=60|y2=50|";           // radius 10
const char* CERCHIO_SU = "|x1=50|y1=50|x2=50|y2=40|";        // second point above: radius 10
const char* ARCO = "|x1=60|y1=50|x2=40|y2=50|x3=50|y3=40|";  // centre (50, 50), radius 10
const char* TESTO = "|x1=10|y1=10|Testo=abcde|Angolo=0|";    // box 10..20 x 10..14
// An image 20 wide and 10 high placed at (10, 10): the box 10..30 x 10..20.
const char* IMMAGINE = "|x1=10|y1=10|L=20|H=10|File=a.png|";

// In pick rows a, b and c are x, y and the radius, and d is unused; window rows give two opposite
// corners in any order. Worked case: the pick at (20, 10.5) lies 0.5 from LINEA, within radius 1,
// while (20, 12) lies 2 away and misses. A pick at (10, 15) reaches the closing side of a
// rectangle or surface, from (10, 20) back to (10, 10), but a polyline is left open and has no
// such side.
const Caso casi[] = {
    // Pick
    {"pick on a line", {{"Linea", LINEA}}, Modo::Pick, 20, 10.5f, 1, 0, "1"},
    {"pick beside a line", {{"Linea", LINEA}}, Modo::Pick, 20, 12, 1, 0, "0"},
    {"pick selects only the first of two",
     {{"Linea", LINEA}, {"Linea", LINEA}},
     Modo::Pick,
     20,
     10,
     1,
     0,
     "10"},
    {"rectangle's closing side", {{"Rettangolo", QUADRO}}, Modo::Pick, 10, 15, 1, 0, "1"},
    {"surface's closing side", {{"Superficie", QUADRO_POLI}}, Modo::Pick, 10, 15, 1, 0, "1"},
    {"polyline has no closing side", {{"Polilinea", QUADRO_POLI}}, Modo::Pick, 10, 15, 1, 0, "0"},
    {"polyline's middle side", {{"Polilinea", QUADRO_POLI}}, Modo::Pick, 30, 15, 1, 0, "1"},
    {"pick inside a shape's outline misses",
     {{"Rettangolo", QUADRO}},
     Modo::Pick,
     20,
     15,
     1,
     0,
     "0"},
    {"circle outline", {{"Cerchio", CERCHIO}}, Modo::Pick, 60, 50.5f, 1, 0, "1"},
    {"circle centre misses", {{"Cerchio", CERCHIO}}, Modo::Pick, 50, 50, 1, 0, "0"},
    {"circle stored with its point above",
     {{"Cerchio", CERCHIO_SU}},
     Modo::Pick,
     40,
     50,
     1,
     0,
     "1"},
    {"arc through its third point", {{"Arco", ARCO}}, Modo::Pick, 50, 40, 1, 0, "1"},
    {"arc: the missing half", {{"Arco", ARCO}}, Modo::Pick, 50, 60, 1, 0, "0"},
    {"arc within a larger pick circle",
     {{"Arco", "|x1=52|y1=50|x2=48|y2=50|x3=50|y3=48|"}},
     Modo::Pick,
     50,
     50,
     5,
     0,
     "1"},
    {"text box border", {{"Testo", TESTO}}, Modo::Pick, 20.5f, 12, 1, 0, "1"},
    {"pick wholly inside a text box", {{"Testo", TESTO}}, Modo::Pick, 15, 12, 1, 0, "1"},
    {"pick beside a text box", {{"Testo", TESTO}}, Modo::Pick, 23, 12, 1, 0, "0"},
    {"image box inside", {{"Immagine", IMMAGINE}}, Modo::Pick, 20, 15, 1, 0, "1"},
    {"image box beyond", {{"Immagine", IMMAGINE}}, Modo::Pick, 20, 22, 1, 0, "0"},
    {"field placeholder padded to NCar",
     {{"Campo Cliente", "|x1=10|y1=10|Campo=Nome|NCar=10|"}},
     Modo::Pick,
     29,
     12,
     0.5f,
     0,
     "1"},
    {"field placeholder without NCar",
     {{"Campo Cliente", "|x1=10|y1=10|Campo=Nome|NCar=0|"}},
     Modo::Pick,
     29,
     12,
     0.5f,
     0,
     "0"},
    {"column field at Y=",
     {{"Campo Colonna", "|x1=10|x2=30|Y=50|Campo=Qta|NCar=5|"}},
     Modo::Pick,
     15,
     52,
     1,
     0,
     "1"},
    {"print date box",
     {{"Data Stampa", "|x1=10|y1=10|Testo=13/12/2026|"}},
     Modo::Pick,
     28,
     12,
     0.5f,
     0,
     "1"},
    {"page break and grids are never picked",
     {{"New Page", "|"}, {"Impostazioni Righe", "|x1=10|y1=10|"}},
     Modo::Pick,
     10,
     10,
     5,
     0,
     "00"},

    // Window: wholly inside
    {"polyline in, circle partly",
     {{"Polilinea", QUADRO_POLI}, {"Cerchio", "|x1=30|y1=15|x2=40|y2=15|"}},
     Modo::Fin,
     0,
     0,
     35,
     25,
     "10"},
    {"corners in any order", {{"Linea", LINEA}}, Modo::Fin, 35, 25, 5, 5, "1"},
    {"border counts as inside", {{"Linea", LINEA}}, Modo::Fin, 10, 10, 30, 10, "1"},
    {"line's end outside", {{"Linea", LINEA}}, Modo::Fin, 0, 0, 25, 25, "0"},
    {"whole circle", {{"Cerchio", CERCHIO}}, Modo::Fin, 40, 40, 60, 60, "1"},
    {"arc's three points", {{"Arco", ARCO}}, Modo::Fin, 40, 40, 60, 50, "1"},
    {"text by its insertion point", {{"Testo", TESTO}}, Modo::Fin, 5, 5, 12, 12, "1"},
    {"field by its insertion point",
     {{"Campo Cliente", "|x1=10|y1=10|Campo=Nome|NCar=10|"}},
     Modo::Fin,
     5,
     5,
     12,
     12,
     "1"},
    {"column field by x1 and Y=",
     {{"Campo Colonna", "|x1=10|x2=30|Y=50|Campo=Qta|NCar=5|"}},
     Modo::Fin,
     5,
     45,
     12,
     55,
     "1"},
    {"image corner outside", {{"Immagine", IMMAGINE}}, Modo::Fin, 12, 5, 40, 40, "0"},

    // Crossing
    {"polyline and circle both",
     {{"Polilinea", QUADRO_POLI}, {"Cerchio", "|x1=30|y1=15|x2=40|y2=15|"}},
     Modo::Inters,
     0,
     0,
     35,
     25,
     "11"},
    {"line crossing with both ends outside", {{"Linea", LINEA}}, Modo::Inters, 15, 5, 20, 15, "1"},
    {"text box reaching into the window", {{"Testo", TESTO}}, Modo::Inters, 18, 12, 25, 25, "1"},
    {"text box beside the window", {{"Testo", TESTO}}, Modo::Inters, 21, 12, 25, 25, "0"},
    {"image box", {{"Immagine", IMMAGINE}}, Modo::Inters, 25, 15, 40, 40, "1"},
    {"surface side", {{"Superficie", QUADRO_POLI}}, Modo::Inters, 25, 15, 40, 16, "1"},
    {"arc: the missing half", {{"Arco", ARCO}}, Modo::Inters, 45, 55, 55, 65, "0"},
    {"arc top", {{"Arco", ARCO}}, Modo::Inters, 45, 35, 55, 45, "1"},
    {"VAT summary box",
     {{"Riepilogo Imponibile IVA", "|x1=10|y1=10|IVA=22|NCar=0|"}},
     Modo::Inters,
     31,
     11,
     40,
     12,
     "1"},

    // Stretch window
    {"stretch: one end of a line", {{"Linea", LINEA}}, Modo::Stira, 5, 5, 15, 15, "1"},
    {"stretch: data fields are not considered",
     {{"Campo Cliente", "|x1=10|y1=10|Campo=Nome|NCar=10|"}},
     Modo::Stira,
     5,
     5,
     15,
     15,
     "0"},
    {"stretch: column field by its insertion",
     {{"Campo Colonna", "|x1=10|x2=30|Y=50|Campo=Qta|NCar=5|"}},
     Modo::Stira,
     5,
     45,
     15,
     55,
     "1"},
    {"stretch: circle by a point of its outline",
     {{"Cerchio", CERCHIO}},
     Modo::Stira,
     55,
     45,
     65,
     55,
     "1"},
    {"stretch: circle centre alone", {{"Cerchio", CERCHIO}}, Modo::Stira, 45, 45, 55, 55, "0"},
};

// Parameterised over the casi table.
class SelezioneCasi : public ::testing::TestWithParam<Caso> {};

TEST_P(SelezioneCasi, MarksTheExpectedObjects) {
    const Caso& k = GetParam();
    ClsPagina::Collezione p = pagina(k.cmds);
    const Esito e = esegui(p, k.modo, k.a, k.b, k.c, k.d);
    EXPECT_EQ(marcati(p), k.atteso) << k.nome;
    // The count reported as new must equal the number of 1s in the expected string, and no command
    // may be passed over.
    EXPECT_EQ(e.nuovi, int(std::count(k.atteso, k.atteso + strlen(k.atteso), '1'))) << k.nome;
    EXPECT_TRUE(e.scarti.isEmpty()) << k.nome;
}

// One test instance per table row.
INSTANTIATE_TEST_SUITE_P(Tabella, SelezioneCasi, ::testing::ValuesIn(casi));

// Three objects lie under the same point; each pick skips those already selected and takes the
// next one, until none is left.
TEST(Selezione, ASecondPickAtTheSamePlaceSelectsTheNextObject) {
    ClsPagina::Collezione p = pagina({{"Linea", LINEA}, {"Testo", TESTO}, {"Linea", LINEA}});
    EXPECT_EQ(selezOggetti(p, 20, 10, 1, opz()).nuovi, 1);
    EXPECT_EQ(marcati(p), "100");
    EXPECT_EQ(selezOggetti(p, 20, 10, 1, opz()).nuovi, 1);
    EXPECT_EQ(marcati(p), "110");
    EXPECT_EQ(selezOggetti(p, 20, 10, 1, opz()).nuovi, 1);
    EXPECT_EQ(marcati(p), "111");
    // Nothing left: a pick selects nothing and counts nothing.
    EXPECT_EQ(selezOggetti(p, 20, 10, 1, opz()).nuovi, 0);
}

TEST(Selezione, AnObjectAlreadySelectedIsNotCountedAgainNorShownAgain) {
    ClsPagina::Collezione p = pagina({{"Linea", LINEA}, {"Testo", TESTO}});
    int mostrati = 0;
    Opzioni o = opz();
    // Called once for each object that is newly selected, after its state has been set.
    o.evidenzia = [&](const ClsComandi& c) {
        EXPECT_EQ(c.StatoComando, QStringLiteral("Selezionato"));
        ++mostrati;
    };
    // The 0..15 window holds the text's insertion point (10, 10) but not the line's far end at x
    // 30.
    EXPECT_EQ(selezFin(p, 0, 0, 15, 15, o).nuovi, 1);  // the text only
    // The wider window holds both objects; the text is already marked, so only the line is new and
    // highlighted.
    EXPECT_EQ(selezFin(p, 0, 0, 40, 40, o).nuovi, 1);  // the line is new
    EXPECT_EQ(mostrati, 2);
    EXPECT_EQ(marcati(p), "11");
}

TEST(Selezione, StretchWindowSetsVertexFlags) {
    ClsPagina::Collezione p = pagina({{"Linea", LINEA},
                                      {"Rettangolo", QUADRO},
                                      {"Arco", ARCO},
                                      {"Testo", TESTO},
                                      {"Superficie", QUADRO_POLI},
                                      {"Cerchio", CERCHIO}});
    // The window 25..35 x 5..15 holds the line's second end (30, 10) and the second corner of both
    // the rectangle and the surface; the arc, the text and the circle have none of their points in
    // it.
    selezintersStira(p, 25, 5, 35, 15, opz());
    EXPECT_EQ(marcati(p), "110010");
    EXPECT_EQ(flags(*p[0]), "2:01");
    EXPECT_EQ(flags(*p[1]), "4:0100");
    EXPECT_EQ(flags(*p[2]), "3:000");
    EXPECT_EQ(flags(*p[3]), "1:0");  // texts get one vertex and no flag
    EXPECT_EQ(flags(*p[4]), "4:0100");
    EXPECT_EQ(flags(*p[5]), "1:0");
    // A second window adds its flags to those already set.
    selezintersStira(p, 5, 5, 15, 15, opz());
    EXPECT_EQ(flags(*p[0]), "2:11");
    EXPECT_EQ(flags(*p[1]), "4:1100");
    EXPECT_EQ(marcati(p), "110110");
    // The window around (60, 50) takes the arc's first point.
    selezintersStira(p, 55, 45, 65, 55, opz());
    EXPECT_EQ(flags(*p[2]), "3:100");
}

TEST(Selezione, ClearingEmptiesMarksAndFlags) {
    ClsPagina::Collezione p = pagina({{"Linea", LINEA}, {"Testo", TESTO}});
    // A whole-page stretch window selects both objects and sets their vertex flags.
    selezintersStira(p, 0, 0, 100, 100, opz());
    EXPECT_EQ(contaSelezionati(p), 2);
    AnnullaStatoComandi(p);
    EXPECT_EQ(marcati(p), "00");
    // Clearing also drops the vertex flags, so nvert falls to 0.
    EXPECT_EQ(p[0]->nvert(), 0);
    EXPECT_EQ(contaSelezionati(p), 0);
    ClsPagina::Collezione vuota;
    // An empty page is accepted and has no effect.
    AnnullaStatoComandi(vuota);
}

TEST(Selezione, AValueThatDoesNotConvertPassesOverThatObjectOnly) {
    ClsPagina::Collezione p = pagina({{"Linea", LINEA},
                                      {"Linea", "|x1=abc|y1=10|x2=30|y2=10|"},
                                      {"Polilinea", "|nVert=3|x1=10|y1=10|x2=20|y2=10|"},
                                      {"Testo", TESTO}});
    // The second command has x1=abc, and the polyline declares 3 vertices but lists 2; both are
    // skipped and reported, while the other two are selected.
    const Esito e = selezInters(p, 0, 0, 100, 100, opz());
    EXPECT_EQ(marcati(p), "1001");
    EXPECT_EQ(e.nuovi, 2);
    ASSERT_EQ(e.scarti.size(), 2);
    // posizione counts from 1, so the second command is reported as 2.
    EXPECT_EQ(e.scarti[0].posizione, 2);
    EXPECT_EQ(e.scarti[0].numero, 13);
    EXPECT_EQ(e.scarti[0].descrizione, QStringLiteral("Tipo non corrispondente"));
    EXPECT_EQ(e.scarti[1].posizione, 3);  // its third vertex is missing
}

// A count of 32000, and one beyond the 32-bit range, are both refused: neither object is marked,
// both are reported, and nvert stays 0.
TEST(Selezione, AHugeVertexCountFailsWithoutAllocating) {
    ClsPagina::Collezione p = pagina({{"Polilinea", "|nVert=32000|x1=1|y1=1|x2=2|y2=2|"},
                                      {"Superficie", "|nVert=99999999999|x1=1|y1=1|"}});
    const Esito e = selezintersStira(p, 0, 0, 10, 10, opz());
    EXPECT_EQ(marcati(p), "00");
    EXPECT_EQ(e.scarti.size(), 2);
    EXPECT_EQ(p[0]->nvert(), 0);
}

// The text measured for each kind of box.
struct Misurato {
    const char* nome;
    const char* spec;
    // The text the measure callback must receive; null marks the barcode, which is checked
    // separately.
    const char* testo;
};

// Field placeholders are the name between angle brackets, padded with _ or cut to NCar characters:
// Nome at 8 gives <Nome__>, and RagioneSociale at 6 gives <Ragi>. IdCarcassa shows second - first
// + 1 zeros of its NCaratteri pair: (1,8) gives 8, (3,4) gives 2, and (5,2) gives none. A huge
// span is capped at 255, and an unreadable pair gives none.
const Misurato misurati[] = {
    {"Testo", "|x1=0|y1=0|Testo=Ciao|", "Ciao"},
    {"Testo Esteso", "|x1=0|y1=0|Testo=Riga lunga|NCar=4|", "Riga lunga"},
    {"Data Stampa", "|x1=0|y1=0|Testo=gg/mm/aaaa|", "gg/mm/aaaa"},
    {"Campo Cliente", "|x1=0|y1=0|Campo=Nome|NCar=8|", "<Nome__>"},
    {"Campo Cliente", "|x1=0|y1=0|Campo=RagioneSociale|NCar=6|", "<Ragi>"},
    {"Campo Colonna", "|x1=0|x2=9|Y=0|Campo=Qta|NCar=7|", "<Qta__>"},
    {"Riepilogo Imposta x AliquotaIVA", "|x1=0|y1=0|IVA=22|NCar=0|", "<Impo__22%>"},
    {"Codice a Barre", "|x1=0|y1=0|Campo=4006381333931|TipoCodice=EAN13|", nullptr},
    {"Codice a Barre", "|x1=0|y1=0|Campo=ABC123|TipoCodice=Code39|", "ABC123"},
    {"IdCarcassa", "|x1=0|y1=0|NCaratteri=(1,8)|", "00000000"},
    {"IdCarcassa", "|x1=0|y1=0|NCaratteri=(3,4)|", "00"},
    {"IdCarcassa", "|x1=0|y1=0|NCaratteri=(5,2)|", ""},
    {"IdCarcassa", "|x1=0|y1=0|NCaratteri=(1,2000000000)|", "255"},
    {"IdCarcassa", "|x1=0|y1=0|NCaratteri=tutti|", ""},
};

TEST(Selezione, BoxesAreMeasuredOnTheTextTheObjectShows) {
    for (const Misurato& m : misurati) {
        ClsPagina::Collezione p = pagina({{m.nome, m.spec}});
        QStringList visti;
        Opzioni o;
        // Each object must be measured exactly once, with its own full specification passed as the
        // style.
        o.misura = [&](const QString& t, const QString& s) {
            EXPECT_EQ(s, QString::fromUtf8(m.spec));
            visti << t;
            return QSizeF(1, 1);
        };
        // The window is far from the objects, which all sit at the origin; it only forces the
        // measuring, and the selection result is not checked.
        selezInters(p, 50, 50, 60, 60, o);
        ASSERT_EQ(visti.size(), 1) << m.nome << " " << m.spec;
        if (!m.testo) {
            // The printed symbol: guards and digits, not the raw number.
            EXPECT_NE(visti[0], QStringLiteral("4006381333931"));
            EXPECT_TRUE(visti[0].contains(QLatin1Char('('))) << visti[0].toStdString();
        } else if (QByteArray(m.testo) == "255") {
            // The capped case is spelled out as 255 zeros rather than written in the table.
            EXPECT_EQ(visti[0], QString(255, QLatin1Char('0')));
        } else {
            EXPECT_EQ(visti[0], QString::fromUtf8(m.testo)) << m.nome << m.spec;
        }
    }
}

TEST(Selezione, ADeliveryNoteRowIsMeasuredOnItsPrintedPlaceholder) {
    // No size rule of its own: it gets the box of what it prints.
    ClsPagina::Collezione p = pagina({{"Rigo DDTMac", "|x1=10|y1=10|Rigo=Descrizione|NCar=20|"}});
    QString visto;
    Opzioni o;
    o.misura = [&](const QString& t, const QString&) {
        visto = t;
        return QSizeF(2.0 * t.size(), 4);
    };
    // The pick at (25, 12) lands in the box measured from the placeholder, at 2 mm per character
    // from x 10.
    EXPECT_EQ(selezOggetti(p, 25, 12, 1, o).nuovi, 1);
    EXPECT_TRUE(visto.startsWith(QLatin1Char('<')) && visto.endsWith(QLatin1Char('>')))
        << visto.toStdString();
}

TEST(Selezione, PaperMeasureDoesNotDependOnAnyZoom) {
    const QString s = QStringLiteral("|Carattere=Arial|Altezza=10|Grassetto=False|");
    const QSizeF a = misuraCarta(QStringLiteral("MMMM"), s);
    const QSizeF b = misuraCarta(QStringLiteral("MMMMMMMM"), s);
    // 10 points are 3,53 mm: a line of that font is a little taller.
    EXPECT_GT(a.height(), 3.5);
    EXPECT_LT(a.height(), 5.0);
    // Doubling the text doubles the width.
    EXPECT_NEAR(b.width(), 2 * a.width(), 0.01);
    const QSizeF g =
        misuraCarta(QStringLiteral("MMMM"), QStringLiteral("|Carattere=Arial|Altezza=20|"));
    // Doubling Altezza roughly doubles the width too.
    EXPECT_NEAR(g.width(), 2 * a.width(), 0.05);
    // An unreadable height gives an empty size rather than a default one.
    EXPECT_TRUE(misuraCarta(QStringLiteral("M"), QStringLiteral("|Altezza=abc|")).isEmpty());
}

TEST(Selezione, PromptText) {
    // Singular and plural forms, and a separate wording for zero.
    EXPECT_EQ(testoSelezionati(1), QStringLiteral("<1> Oggetto Selezionato"));
    EXPECT_EQ(testoSelezionati(3), QStringLiteral("<3> Oggetti Selezionati"));
    EXPECT_EQ(testoSelezionati(0), QStringLiteral("Nessun Oggetto selezionato"));
}

}  // namespace
