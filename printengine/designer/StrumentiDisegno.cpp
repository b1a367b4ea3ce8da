/*
 * Holds the drawing tools the manager runs. Each tool writes its prompt, advances FaseComando on
 * left clicks and keeps its points in the current command's P1–P3. Its traccia fills the second
 * field and the overlay feedback as the pointer moves. When complete, it records the object
 * through registra with a specification of "|xi=..|yi=.." points followed by the default
 * attributes. Most one-object tools then end the command with annullacomandoDis. Linea instead
 * chains from each end point, the vertex tools gather vertices in the command text until the right
 * click, and the text, image and model-object tools pass the point to the engine's dialogs.
 */
#include "StrumentiDisegno.h"

#include <cmath>

#include "GestoreStrumenti.h"
#include "ModuloFunzioniGeometria.h"
#include "OperazioniMotore.h"
#include "Prompter.h"
#include "ValoriComando.h"
#include "VbConv.h"
#include "clsModStampa.h"

namespace velmora::designer {

namespace geo = ModuloFunzioniGeometria;
using specifica::fisso2;
using specifica::fisso3;

namespace {

QString n(int32_t v) {
    return QString::number(v);
}

// The leading bar lets points be concatenated; callers add one bar before the attributes, which
// themselves end with a bar.
QString punto(int i, Punto p) {
    return QStringLiteral("|x") + n(i) + QLatin1Char('=') + fisso3(p.x) + QStringLiteral("|y") +
           n(i) + QLatin1Char('=') + fisso3(p.y);
}

// "|Col=..|TipoCont=..|SpesCont=..|" of lines, arcs and polylines (no leading bar).
QString attributiLinea(const AttributiPredefiniti& a) {
    // Line thickness is held in tenths: spes_Linea 5 is written as fisso2 of 0.5, while surface
    // outline thickness below is written undivided.
    return QStringLiteral("Col=") + n(a.col_Linea) + QStringLiteral("|TipoCont=") +
           n(a.tipo_Linea) + QStringLiteral("|SpesCont=") + fisso2(double(a.spes_Linea) / 10.0) +
           QLatin1Char('|');
}

// Outline and fill of circles, rectangles and surfaces (no leading bar).
QString attributiSuperficie(const AttributiPredefiniti& a) {
    return QStringLiteral("Col=") + n(a.col_contorno_Sup) + QStringLiteral("|TipoCont=") +
           n(a.tipo_contorno_Sup) + QStringLiteral("|SpesCont=") + fisso2(a.spes_contorno_Sup) +
           QStringLiteral("|Campitura=") + n(a.tipo_camp_Sup) + QStringLiteral("|ColCamp=") +
           n(a.col_camp_Sup) + QLatin1Char('|');
}

QPointF schermo(Punto p, float fs) {
    // Paper millimetres times FattoreScala give the screen millimetres the feedback is drawn in.
    return QPointF(double(p.x) * fs, double(p.y) * fs);
}

// The first point of a two-point command: P1, step 1 and the second line.
void primoPunto(GestoreStrumenti& g, Punto P) {
    g.ComandoCorrente().P1 = P;
    g.FaseComando = 1;
    g.scrivilabel2();
    // The first field shows the anchored point, so it stays visible while the second point is
    // chosen.
    g.riga.Text1.testo = g.testoPunto(P);
}

// A click of a line or a measure: the first anchors P1; a later one gives P2, orthogonal
// to P1 with the aid on and refused with three beeps on P1 itself. True once P2 is set.
bool secondoPunto(GestoreStrumenti& g, Punto P) {
    ComandoDis& c = g.ComandoCorrente();
    if (g.FaseComando == 0) {
        primoPunto(g, P);
        return false;
    }
    // Orthogonality is applied before the equality test, so a click that the aid projects onto P1
    // is refused as well.
    if (g.aiuti().OrtoAttivo == 1) P = aiuti::ortogonale(c.P1, P);
    if (P == c.P1) {
        g.treBeep();
        return false;
    }
    c.P2 = P;
    return true;
}

}  // namespace

// --- Linea -----------------------------------------------------------------------------

void StrumentoLinea::prompt(GestoreStrumenti& g) {
    g.riga.Label1 = QStringLiteral(" Linea_Dal Punto: ");
}

QString StrumentoLinea::secondaRiga(const GestoreStrumenti&) const {
    return QStringLiteral("Al Punto: ");
}

void StrumentoLinea::clicksin(GestoreStrumenti& g, Punto P) {
    if (!secondoPunto(g, P)) return;
    ComandoDis& c = g.ComandoCorrente();
    // The segment is recorded before P1 moves; the command stays in step 1, so each further click
    // adds one segment from the previous end.
    esegui(g);
    // The next click goes on from the end of this one.
    g.riga.Text1.testo = g.testoPunto(c.P2);
    c.P1 = c.P2;
}

void StrumentoLinea::traccia(GestoreStrumenti& g, Punto, Punto Q) {
    g.riscontro.Line3.penna = g.pennaLinea();
    g.riga.Text2.testo = g.testoPunto(Q);
}

void StrumentoLinea::esegui(GestoreStrumenti& g) {
    const ComandoDis& c = g.ComandoCorrente();
    g.registra(QStringLiteral("Linea"),
               punto(1, c.P1) + punto(2, c.P2) + QLatin1Char('|') + attributiLinea(g.attributi()));
}

// --- Cerchio ---------------------------------------------------------------------------

void StrumentoCerchio::prompt(GestoreStrumenti& g) {
    g.riga.Label1 = QStringLiteral(" Cerchio_Centro: ");
}

QString StrumentoCerchio::secondaRiga(const GestoreStrumenti&) const {
    return QStringLiteral("Raggio: ");
}

void StrumentoCerchio::clicksin(GestoreStrumenti& g, Punto P) {
    ComandoDis& c = g.ComandoCorrente();
    if (g.FaseComando == 0) {
        primoPunto(g, P);
        return;
    }
    // The radius is the one the second field shows (the pointer's, or typed).
    const double r = vb::Val(g.riga.Text2.testo);
    if (!(r > 0) || !std::isfinite(r)) {
        g.treBeep();
        return;
    }
    // Only P2.x carries the radius; esegui writes x2 from it and y2 from the centre's y.
    c.P2 = Punto{float(c.P1.x + r), c.P1.y};
    esegui(g);
    g.annullacomandoDis();
}

void StrumentoCerchio::traccia(GestoreStrumenti& g, Punto A, Punto Q) {
    // Centre (10,10) and pointer (13,14) give a distance of 5, rounded by the aids; the circle's
    // box then spans 10 of those units on each side, scaled by fs.
    const double L = aiuti::arrotonda(geo::DistanzaPunti(A, Q), g.aiuti());
    g.coordinate.Text5 = QStringLiteral(" R=") + g.testoNumero(L);
    g.coordinate.Text6.clear();
    g.coordinate.Text7.clear();
    g.riga.Text2.testo = vb::Trim(g.testoNumero(L));
    const float fs = g.FattoreScala();
    Forma& f = g.riscontro.Shape1;
    f.tipo = Forma::Cerchio;
    f.visibile = true;
    const QPointF c = schermo(A, fs);
    f.rett = QRectF(c.x() - L * fs, c.y() - L * fs, 2 * L * fs, 2 * L * fs);
    g.formaSuperficie(f);
}

void StrumentoCerchio::esegui(GestoreStrumenti& g) {
    const ComandoDis& c = g.ComandoCorrente();
    g.registra(QStringLiteral("Cerchio"),
               punto(1, c.P1) + QStringLiteral("|x2=") + fisso3(c.P2.x) + QStringLiteral("|y2=") +
                   fisso3(c.P1.y) + QLatin1Char('|') + attributiSuperficie(g.attributi()));
}

// --- Arco --------------------------------------------------------------------------------

void StrumentoArco::prompt(GestoreStrumenti& g) {
    g.riga.Label1 = QStringLiteral(" Arco_Primo Punto(P.Iniziale): ");
}

QString StrumentoArco::secondaRiga(const GestoreStrumenti& g) const {
    return g.FaseComando == 2 ? QStringLiteral(" Arco_Terzo Punto: ")
                              : QStringLiteral(" Arco_Secondo Punto(P.Finale): ");
}

void StrumentoArco::clicksin(GestoreStrumenti& g, Punto P) {
    ComandoDis& c = g.ComandoCorrente();
    if (g.FaseComando == 0) {
        primoPunto(g, P);
        return;
    }
    // On the second point, the second prompt and its text move up to the first line, and the
    // second line then asks for the third point.
    if (g.FaseComando == 1) {
        if (P == c.P1) {
            g.treBeep();
            return;
        }
        c.P2 = P;
        g.FaseComando = 2;
        g.riga.Label1 = g.riga.Label2;
        g.riga.Text1.testo = g.riga.Text2.testo;
        g.scrivilabel2();
        return;
    }
    // No circle passes through three points on one line, or through a point twice.
    if (P == c.P1 || P == c.P2 || !geo::RaggioCerchio3Punti(c.P1, c.P2, P)) {
        g.treBeep();
        return;
    }
    c.P3 = P;
    const Punto centro = geo::CentroCerchio3Punti(c.P1, c.P2, c.P3);
    // If P3 is not on the arc from P1 to P2 around the centre, the ends are swapped, so the
    // recorded arc passes through the third click.
    if (!geo::PuntoSuArco(c.P3, centro, c.P1, c.P2)) std::swap(c.P1, c.P2);
    esegui(g);
    g.annullacomandoDis();
}

void StrumentoArco::traccia(GestoreStrumenti& g, Punto A, Punto Q) {
    const double L = aiuti::arrotonda(geo::DistanzaPunti(A, Q), g.aiuti());
    g.coordinate.Text7 = QStringLiteral(" R=") + g.testoNumero(L);
    g.riga.Text2.testo = g.testoPunto(Q);
    Linea& l4 = g.riscontro.Line4;
    // The extra rubber line from P2 shows only while the third point is asked.
    l4.visibile = g.FaseComando == 2;
    if (l4.visibile) {
        const float fs = g.FattoreScala();
        l4.a = schermo(g.ComandoCorrente().P2, fs);
        l4.b = schermo(Q, fs);
    }
}

void StrumentoArco::esegui(GestoreStrumenti& g) {
    const ComandoDis& c = g.ComandoCorrente();
    g.registra(QStringLiteral("Arco"), punto(1, c.P1) + punto(2, c.P2) + punto(3, c.P3) +
                                           QLatin1Char('|') + attributiLinea(g.attributi()));
}

// --- Rettangolo ------------------------------------------------------------------------------

void StrumentoRettangolo::prompt(GestoreStrumenti& g) {
    g.riga.Label1 = QStringLiteral(" Rettangolo: Primo Punto: ");
}

QString StrumentoRettangolo::secondaRiga(const GestoreStrumenti&) const {
    return QStringLiteral("Secondo Punto: ");
}

void StrumentoRettangolo::clicksin(GestoreStrumenti& g, Punto P) {
    ComandoDis& c = g.ComandoCorrente();
    if (g.FaseComando == 0) {
        primoPunto(g, P);
        return;
    }
    if (P == c.P1) {
        g.treBeep();
        return;
    }
    c.P2 = P;
    esegui(g);
    g.annullacomandoDis();
}

void StrumentoRettangolo::traccia(GestoreStrumenti& g, Punto A, Punto Q) {
    g.riscontro.Line3.visibile = false;
    const float fs = g.FattoreScala();
    Forma& f = g.riscontro.Shape1;
    f.tipo = Forma::Rettangolo;
    f.visibile = true;
    // normalized keeps the width and height positive when the pointer is above or left of the
    // anchor.
    f.rett = QRectF(schermo(A, fs), schermo(Q, fs)).normalized();
    g.formaSuperficie(f);
    g.riga.Text2.testo = g.testoPunto(Q);
}

void StrumentoRettangolo::esegui(GestoreStrumenti& g) {
    const ComandoDis& c = g.ComandoCorrente();
    // The four corners go around the rectangle: P1, (P2.x,P1.y), P2, (P1.x,P2.y).
    g.registra(QStringLiteral("Rettangolo"), punto(1, c.P1) + punto(2, {c.P2.x, c.P1.y}) +
                                                 punto(3, c.P2) + punto(4, {c.P1.x, c.P2.y}) +
                                                 QLatin1Char('|') +
                                                 attributiSuperficie(g.attributi()));
}

// --- Polilinea, Superficie
// ------------------------------------------------------------------------

namespace {
Punto vertice(const ComandoDis& c, int i) {
    // Parsing starts at the first bar, so the tool name before it cannot match a field key.
    const QString t = c.testo.mid(c.testo.indexOf(QLatin1Char('|')));
    return Punto{specifica::numero(QStringLiteral("x") + n(i) + QLatin1Char('='), t),
                 specifica::numero(QStringLiteral("y") + n(i) + QLatin1Char('='), t)};
}
}  // namespace

void StrumentoVertici::prompt(GestoreStrumenti& g) {
    g.riga.Label1 = QLatin1Char(' ') + nome() + QStringLiteral(": 1° Vertice  ");
}

void StrumentoVertici::clicksin(GestoreStrumenti& g, Punto P) {
    ComandoDis& c = g.ComandoCorrente();
    // P1.x is used as the vertex count: each click adds one, and k is this vertex's number.
    const int k = int(c.P1.x) + 1;
    c.P1.x = float(k);
    if (g.FaseComando == 0) {
        // In step 0 the command text restarts as the tool's name and a bar; each vertex is then
        // appended to it.
        c.testo = nome() + QLatin1Char('|');
        g.FaseComando = 1;
    } else {
        const Punto prima = vertice(c, k - 1);
        if (g.aiuti().OrtoAttivo == 1) P = aiuti::ortogonale(prima, P);
        // The side just given goes on the picture at once; the page redraw drops it.
        const AttributiPredefiniti a = g.attributi();
        // For a surface the temporary side takes the outline colour, type and thickness but no
        // fill fields.
        const QString lato =
            punto(1, prima) + punto(2, P) + QLatin1Char('|') +
            (superficie()
                 ? QStringLiteral("Col=") + n(a.col_contorno_Sup) + QStringLiteral("|TipoCont=") +
                       n(a.tipo_contorno_Sup) + QStringLiteral("|SpesCont=") +
                       fisso2(a.spes_contorno_Sup) + QLatin1Char('|')
                 : attributiLinea(a));
        // Without an engine the side is not drawn, but the vertex is still added to the text.
        if (clsModStampa* m = g.contesto().motore()) {
            m->Pic_VisualizzaOggetto(QStringLiteral("Linea"), lato, true);
            g.contesto().paginaDisegnata();
        }
    }
    c.testo += QStringLiteral("x") + n(k) + QLatin1Char('=') + fisso3(P.x) + QStringLiteral("|y") +
               n(k) + QLatin1Char('=') + fisso3(P.y) + QLatin1Char('|');
    g.riga.Label1 =
        QLatin1Char(' ') + nome() + QStringLiteral(":  ") + n(k) + QStringLiteral("° Vertice");
    g.riga.Label2 = QStringLiteral("  ") + n(k + 1) + QStringLiteral("° Vertice");
    g.riga.Text1.abilitato = false;
    g.riga.Text2.abilitato = true;
}

void StrumentoVertici::clickdes(GestoreStrumenti& g) {
    // An outline of too few vertices would be invisible: it is not recorded.
    if (int(g.ComandoCorrente().P1.x) >= minimoVertici())
        esegui(g);
    else
        g.prompter().beep();
    g.annullacomandoDis();
}

Punto StrumentoVertici::ancora(const GestoreStrumenti& g) const {
    const ComandoDis& c = g.ComandoCorrente();
    // In step 0 the rubber line starts from P1; from then on it starts from the last vertex read
    // back from the text.
    if (g.FaseComando == 0) return c.P1;
    return vertice(c, int(c.P1.x));
}

void StrumentoVertici::traccia(GestoreStrumenti& g, Punto, Punto Q) {
    g.riscontro.Line3.penna = superficie() ? g.pennaContorno() : g.pennaLinea();
    g.riga.Text2.testo = g.testoPunto(Q);
}

void StrumentoVertici::esegui(GestoreStrumenti& g) {
    const ComandoDis& c = g.ComandoCorrente();
    const AttributiPredefiniti a = g.attributi();
    // "Polilinea|x1=..|y1=..|x2=..|y2=..|" becomes "|nVert=2|x1=..|y1=..|x2=..|y2=..|" followed by
    // the attributes, because each vertex already ends with a bar.
    const QString vertici = c.testo.mid(c.testo.indexOf(QLatin1Char('|')) + 1);
    g.registra(nome(), QStringLiteral("|nVert=") + n(int(c.P1.x)) + QLatin1Char('|') + vertici +
                           (superficie() ? attributiSuperficie(a) : attributiLinea(a)));
}

// --- Distanza-Angolo
// --------------------------------------------------------------------------------

void StrumentoDistanzaAngolo::prompt(GestoreStrumenti& g) {
    g.riga.Label1 = QStringLiteral(" Distanza-Angolo_Dal Punto: ");
}

QString StrumentoDistanzaAngolo::secondaRiga(const GestoreStrumenti&) const {
    return QStringLiteral("Al Punto: ");
}

void StrumentoDistanzaAngolo::clicksin(GestoreStrumenti& g, Punto P) {
    if (!secondoPunto(g, P)) return;
    ComandoDis& c = g.ComandoCorrente();
    const auto f = [](double v, const char* pattern) {
        return vb::Format(v, QString::fromLatin1(pattern));
    };
    // AngoloDirezione's value is converted from radians to degrees.
    const double angolo = double(geo::AngoloDirezione(c.P1, c.P2)) * 180.0 / geo::PI;
    // The result replaces the first field, and the command stays in step 1 for another measure.
    g.riga.Text1.testo =
        QStringLiteral("   P1=(") + f(c.P1.x, "##0.00") + QLatin1Char(';') + f(c.P1.y, "##0.00") +
        QStringLiteral(") - P2=(") + f(c.P2.x, "##0.00") + QLatin1Char(';') + f(c.P2.y, "##0.00") +
        QStringLiteral(")     DISTANZA = ") + f(geo::DistanzaPunti(c.P1, c.P2), "##0.000") +
        QStringLiteral(" ANGOLO = ") + f(angolo, "##0.0000");
    g.riga.Text1.blu = true;
}

void StrumentoDistanzaAngolo::traccia(GestoreStrumenti& g, Punto, Punto Q) {
    g.riga.Text2.testo = g.testoPunto(Q);
}

// --- Testo, Testo Esteso, Immagine
// ---------------------------------------------------------------------

void StrumentoTesto::prompt(GestoreStrumenti& g) {
    g.riga.Label1 = nome() == QLatin1String("Immagine")
                        ? QStringLiteral("Immagine _ Punto Inserimento:")
                        : nome() + QStringLiteral(" _ Punto Iniziale:");
}

void StrumentoTesto::clicksin(GestoreStrumenti& g, Punto P) {
    // Once the point is taken, later clicks are ignored until the dialog returns and the command
    // ends.
    if (g.FaseComando != 0) return;
    clsModStampa* m = g.contesto().motore();
    // Without an engine the click is ignored and the command stays in step 0.
    if (!m) return;
    g.ComandoCorrente().P1 = P;
    g.FaseComando = 1;
    if (nome() == QLatin1String("Immagine"))
        motore::inserisciImmagine(*m, P);
    else
        motore::inserisciTesto(*m, nome(), P);
    // The dialog recorded the object (or was cancelled): the command ends.
    g.annullacomandoDis();
}

void StrumentoTesto::riscontro(GestoreStrumenti& g, Punto Q) {
    // The pointer feedback shows only until the insertion point is chosen.
    if (g.FaseComando == 0) Strumento::riscontro(g, Q);
}

// --- Model objects
// ------------------------------------------------------------------------------------------

void StrumentoOggettoModello::prompt(GestoreStrumenti& g) {
    g.riga.Label1 = nome() + QStringLiteral(" _ Punto di Inserimento:");
}

void StrumentoOggettoModello::clicksin(GestoreStrumenti& g, Punto P) {
    // As with text, only the first click is taken, and only when there is an engine.
    if (g.FaseComando != 0) return;
    clsModStampa* m = g.contesto().motore();
    if (!m) return;
    g.ComandoCorrente().P1 = P;
    g.FaseComando = 1;
    motore::Aggiungi_ObjModel(*m, nome(), P);
    g.annullacomandoDis();
}

void StrumentoOggettoModello::riscontro(GestoreStrumenti& g, Punto Q) {
    // The feedback stops once the insertion point is given.
    if (g.FaseComando == 0) Strumento::riscontro(g, Q);
}

}  // namespace velmora::designer
