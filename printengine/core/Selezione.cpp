/*
 * Selection works over a page's commands. Each command is classified by its name into a shape
 * kind, its coordinates are read from its command string with Estrai_Valore and the specifica
 * converters, and a rule for each mode tests it against a pick circle or a window. All four
 * selection entry points run through the shared loop ciclo. It skips null and unclassified
 * commands, turns a conversion failure into a Scarto and goes on, and marks each new hit
 * "Selezionato". Text-like objects are tested as a box sized by the Misura callback, by default
 * misuraCarta's font metrics at paper size.
 */
#include "Selezione.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "Errore.h"
#include "ModuloFunzioniGeometria.h"
#include "StampaCampi.h"
#include "UPCEAN.h"
#include "ValoriComando.h"
#include "VbConv.h"

namespace velmora::selezione {

using namespace ModuloFunzioniGeometria;

namespace {

// Groups command names by how their geometry is read; Nessuno makes every loop skip the command
// without a Scarto.
enum class Genere { Nessuno, Vertici, Cerchio, Arco, Testo, Colonna, Immagine, Campo };

Genere genere(const QString& n) {
    if (n == QLatin1String("Linea") || n == QLatin1String("Rettangolo") ||
        n == QLatin1String("Polilinea") || n == QLatin1String("Superficie"))
        return Genere::Vertici;
    if (n == QLatin1String("Cerchio")) return Genere::Cerchio;
    if (n == QLatin1String("Arco")) return Genere::Arco;
    if (n == QLatin1String("Testo") || n == QLatin1String("Testo Esteso") ||
        n == QLatin1String("Data Stampa"))
        return Genere::Testo;
    // Must come before the general "Campo" prefix test, or columns would become Campo. Campo reads
    // y from "y1=" instead of "Y=" and is never stretch-selected.
    if (n.startsWith(QLatin1String("Campo Colonna"))) return Genere::Colonna;
    if (n == QLatin1String("Immagine")) return Genere::Immagine;
    if (n.startsWith(QLatin1String("Campo")) || n == QLatin1String("Riepilogo Imponibile IVA") ||
        n == QLatin1String("Riepilogo Imposta x AliquotaIVA") ||
        n == QLatin1String("Codice a Barre") || n == QLatin1String("Rigo DDTMac") ||
        n == QLatin1String("IdCarcassa"))
        return Genere::Campo;
    return Genere::Nessuno;
}

// A coordinate the object cannot do without: missing is as wrong as unreadable.
float coordinata(const QString& chiave, const QString& s) {
    // A missing key becomes ErrTipo, which ciclo records as a Scarto for this command instead of
    // testing it.
    const std::optional<QString> v = Estrai_Valore(chiave, s);
    if (!v) throw Errore(ErrTipo);
    return specifica::comeNumero(*v);
}

// Vertex i is read from the keys "x<i>=" and "y<i>=": i = 3 reads "x3=" and "y3=".
Punto punto(int i, const QString& s) {
    const QString n = QString::number(i);
    return {coordinata(QLatin1Char('x') + n + QLatin1Char('='), s),
            coordinata(QLatin1Char('y') + n + QLatin1Char('='), s)};
}

// The vertices of a vertex shape; the count is read before any vertex, and each
// vertex must be there, so a wrong count fails before it costs memory.
std::vector<Punto> vertici(const QString& nome, const QString& s) {
    // Linea always has two vertices and Rettangolo four; other vertex shapes take the count from
    // "nVert=", and a missing value reaches comeIntero16 as an empty string.
    int n = 2;
    if (nome == QLatin1String("Rettangolo"))
        n = 4;
    else if (nome != QLatin1String("Linea"))
        n = specifica::comeIntero16(Estrai_Valore(QStringLiteral("nVert="), s).value_or(QString()));
    std::vector<Punto> v;
    // Vertices are read in order and the first missing one throws. With n = 3 and no "y2=", x1, y1
    // and x2 are read, then the command is scrapped. A count of zero or less gives an empty
    // vector.
    for (int i = 1; i <= n; ++i) v.push_back(punto(i, s));
    return v;
}

float raggio(Punto c, Punto p) {
    // The radius the circle is drawn with: the distance of its two points.
    return float(DistanzaPunti(c, p));
}

// The text whose box a text or data field occupies on paper.
QString testoMisurato(const QString& nome, const QString& s) {
    // Unlike coordinata, a missing key here yields an empty string rather than rejecting the
    // command.
    auto v = [&](const char* k) {
        return Estrai_Valore(QString::fromLatin1(k), s).value_or(QString());
    };
    if (nome == QLatin1String("Testo") || nome == QLatin1String("Testo Esteso") ||
        nome == QLatin1String("Data Stampa"))
        return v("Testo=");
    // Also covers "Campo Colonna..." names: a placeholder built from the field name and its
    // "NCar=" length is measured.
    if (nome.startsWith(QLatin1String("Campo")))
        return specifica::segnaposto(v("Campo="), v("NCar="));
    // The measured placeholder is "Impo__" + IVA + "%": with IVA=22 it is "Impo__22%".
    if (nome.startsWith(QLatin1String("Riepilogo")))
        return specifica::segnaposto(QStringLiteral("Impo__") + v("IVA=") + QLatin1Char('%'),
                                     v("NCar="));
    // A barcode is measured as the string UPCEAN produces for its "TipoCodice=" and "Campo=".
    if (nome == QLatin1String("Codice a Barre"))
        return UPCEAN::encodeForType(v("TipoCodice="), v("Campo="));
    if (nome == QLatin1String("IdCarcassa")) {
        // "(a,b)": characters a to b of the identifier, measured as zeros; kept to a
        // size a printed field can have.
        QString t = v("NCaratteri=").trimmed();
        if (t.startsWith(QLatin1Char('('))) t.remove(0, 1);
        if (t.endsWith(QLatin1Char(')'))) t.chop(1);
        const QStringList ab = t.split(QLatin1Char(','));
        double n = 0;
        // For "(3,10)", t becomes "3,10", ab is {"3","10"} and n = 10 − 3 + 1 = 8, giving
        // "00000000". Any split other than exactly two parts leaves n = 0 and an empty string.
        if (ab.size() == 2) n = vb::Val(ab[1]) - vb::Val(ab[0]) + 1;
        if (!std::isfinite(n)) n = 0;
        // Clamping keeps reversed ranges harmless: "(10,3)" gives n = −6, clamped to 0, so the
        // string is empty.
        return QString(int(std::clamp(n, 0.0, 255.0)), QLatin1Char('0'));
    }
    if (nome == QLatin1String("Rigo DDTMac")) return campi::testoStampato(nome, s);
    // Other Genere::Campo names, and Colonna names without the "Campo" prefix, measure as an empty
    // string.
    return QString();
}

struct Box {
    Punto a, b, c, d;  // (x, y), (x + w, y), (x + w, y + h), (x, y + h)
};

// x is always "x1="; columns take y from "Y=" and every other kind from "y1=".
Punto inserimento(Genere g, const QString& s) {
    return {coordinata(QStringLiteral("x1="), s),
            coordinata(g == Genere::Colonna ? QStringLiteral("Y=") : QStringLiteral("y1="), s)};
}

// Images take their size from "L=" and "H="; other kinds measure testoMisurato with the callback,
// and with no callback w = h = 0. For p = (10, 20), w = 30, h = 5 the corners are (10,20),
// (40,20), (40,25) and (10,25): the box grows right and down the page.
Box scatola(Genere g, const QString& nome, const QString& s, const Misura& misura) {
    const Punto p = inserimento(g, s);
    float w = 0, h = 0;
    if (g == Genere::Immagine) {
        w = coordinata(QStringLiteral("L="), s);
        h = coordinata(QStringLiteral("H="), s);
    } else if (misura) {
        const QSizeF z = misura(testoMisurato(nome, s), s);
        w = float(z.width());
        h = float(z.height());
    }
    return {p, {p.x + w, p.y}, {p.x + w, p.y + h}, {p.x, p.y + h}};
}

// l holds the smaller and u the larger coordinates; dentro counts points on the edges as inside.
struct Finestra {
    Punto l, u;
    bool dentro(Punto p) const { return l.x <= p.x && p.x <= u.x && l.y <= p.y && p.y <= u.y; }
};

// Corners in any order give the same window: (50, 10, 20, 40) gives l = (20, 10) and u = (50, 40).
Finestra ordina(float x1, float y1, float x2, float y2) {
    return {{std::min(x1, x2), std::min(y1, y2)}, {std::max(x1, x2), std::max(y1, y2)}};
}

// The left, right, top and bottom extremes of the circle; an axis-aligned window holding all four
// holds the whole circle.
std::array<Punto, 4> quattroPunti(Punto c, float r) {
    return {Punto{c.x - r, c.y}, Punto{c.x + r, c.y}, Punto{c.x, c.y - r}, Punto{c.x, c.y + r}};
}

// The edge a–b counts as hit when IntersezCerchioSegmento sets either flag to 1; both start at 0,
// so flags left unset mean no hit.
bool lato(Punto p, float R, Punto a, Punto b) {
    Punto i1, i2;
    int f1 = 0, f2 = 0;
    IntersezCerchioSegmento(p, R, a, b, i1, i2, f1, f2);
    return f1 == 1 || f2 == 1;
}

// The common loop: `regola` tells whether the command is hit (and may set its vertex
// flags); a newly hit command is marked, counted and shown. Returning false from
// `continua` ends the loop.
template <typename Regola>
Esito ciclo(ClsPagina::Collezione& comandi, const Opzioni& o, bool unoSolo, Regola&& regola) {
    Esito e;
    // Commands are visited in page order, so a pick marks the earliest qualifying command.
    for (qsizetype i = 0; i < comandi.size(); ++i) {
        if (!comandi[i]) continue;
        ClsComandi& c = *comandi[i];
        const Genere g = genere(c.NomeComando);
        if (g == Genere::Nessuno) continue;
        bool colpito = false;
        try {
            colpito = regola(c, g);
        } catch (const Errore& err) {
            // i + 1 is the 1-based position on the page; the command keeps its state and the loop
            // moves to the next one.
            e.scarti.append({int32_t(i + 1), c.NomeComando, err.numero(), err.descrizione()});
            continue;
        } catch (const std::exception&) {
            // Any other standard exception is reported as a type mismatch with its stock
            // description.
            e.scarti.append({int32_t(i + 1), c.NomeComando, ErrTipo, descrizioneErrore(ErrTipo)});
            continue;
        }
        // An already marked command is neither counted nor highlighted again. In a pick it also
        // does not end the loop, so the next hit command gets marked.
        if (!colpito || c.StatoComando == QLatin1String("Selezionato")) continue;
        c.StatoComando = QStringLiteral("Selezionato");
        ++e.nuovi;
        if (o.evidenzia) o.evidenzia(c);
        // Only the pick passes unoSolo; it stops after the first new mark.
        if (unoSolo) break;
    }
    return e;
}

}  // namespace

QSizeF misuraCarta(const QString& testo, const QString& s) {
    // With no QGuiApplication, even when there is only a QCoreApplication or no application at
    // all, the size is empty, so text boxes shrink to their insertion point.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return QSizeF();
    float punti = 0;
    bool grassetto = false;
    try {
        // A height or bold flag that fails to convert gives an empty size here, not a Scarto.
        punti = specifica::numero(QStringLiteral("Altezza="), s);
        grassetto = specifica::booleano(QStringLiteral("Grassetto="), s);
    } catch (const Errore&) {
        return QSizeF();
    }
    // Written as !(punti > 0) so that NaN is also refused, together with zero, negatives and
    // anything above 2000 points.
    if (!(punti > 0) || punti > 2000) return QSizeF();
    QFont f(Estrai_Valore(QStringLiteral("Carattere="), s).value_or(QString()));
    // A large em keeps the metrics' rounding out of the result.
    constexpr int em = 1000;
    f.setPixelSize(em);
    f.setBold(grassetto);
    const QFontMetricsF m(f);
    // Points to millimetres at 25.4/72 per point: 12 pt gives about 4.233 mm. A text advancing 600
    // px at em 1000 is then 0.6 × 4.233 ≈ 2.54 mm wide.
    const double mmPerEm = punti * 25.4 / 72.0;
    return QSizeF(m.horizontalAdvance(testo) / em * mmPerEm, m.height() / em * mmPerEm);
}

Esito selezOggetti(ClsPagina::Collezione& comandi, float xo, float yo, float R, const Opzioni& o) {
    const Punto p{xo, yo};
    return ciclo(comandi, o, true, [&](ClsComandi& c, Genere g) {
        const QString& s = c.StringaComando;
        const QString& nome = c.NomeComando;
        switch (g) {
            case Genere::Vertici: {
                const std::vector<Punto> v = vertici(nome, s);
                const size_t n = v.size();
                // A Polilinea or Superficie with fewer than two vertices has no edge and cannot be
                // picked.
                if (n < 2) return false;
                for (size_t i = 0; i + 1 < n; ++i)
                    if (lato(p, R, v[i], v[i + 1])) return true;
                // Closed shapes also test the closing edge from the last vertex back to the first.
                const bool chiuso =
                    nome == QLatin1String("Superficie") || nome == QLatin1String("Rettangolo");
                return chiuso && lato(p, R, v[0], v[n - 1]);
            }
            case Genere::Cerchio: {
                const Punto c1 = punto(1, s);
                Punto a, b;
                // The circle's radius is the distance from "x1/y1" to "x2/y2"; the command is hit
                // only when IntersezCerchi returns 1 for the two circles.
                return IntersezCerchi(c1.x, c1.y, raggio(c1, punto(2, s)), xo, yo, R, a, b) == 1;
            }
            case Genere::Arco: {
                const Punto i = punto(1, s), f = punto(2, s), t = punto(3, s);
                const std::optional<double> r = RaggioCerchio3Punti(i, f, t);
                if (!r) return false;  // three points in a row: no arc to hit
                const Punto c0 = CentroCerchio3Punti(i, f, t);
                Punto a, b;
                const int k = IntersezCerchi(c0.x, c0.y, float(*r), xo, yo, R, a, b);
                // A result of 2 counts as a hit without looking at the arc; a result of 1 needs a
                // or b to lie on the arc from i to f, as judged by PuntoSuArco.
                if (k == 2) return true;
                return k == 1 && (PuntoSuArco(a, c0, i, f) || PuntoSuArco(b, c0, i, f));
            }
            case Genere::Testo:
            case Genere::Colonna:
            case Genere::Immagine:
            case Genere::Campo: {
                const Box b = scatola(g, nome, s, o.misura);
                // The box is passed by its diagonal corners a and c, which fit the axis-aligned
                // box that scatola builds.
                return CerchioIntersecaFinestra(p, R, b.a, b.c);
            }
            case Genere::Nessuno:
                break;
        }
        return false;
    });
}

Esito selezFin(ClsPagina::Collezione& comandi, float x1, float y1, float x2, float y2,
               const Opzioni& o) {
    const Finestra w = ordina(x1, y1, x2, y2);
    return ciclo(comandi, o, false, [&](ClsComandi& c, Genere g) {
        const QString& s = c.StringaComando;
        switch (g) {
            case Genere::Vertici: {
                const std::vector<Punto> v = vertici(c.NomeComando, s);
                // Every vertex must lie in the window, edges included.
                return std::all_of(v.begin(), v.end(), [&](Punto q) { return w.dentro(q); });
            }
            case Genere::Cerchio: {
                const Punto c1 = punto(1, s);
                const auto q = quattroPunti(c1, raggio(c1, punto(2, s)));
                return std::all_of(q.begin(), q.end(), [&](Punto z) { return w.dentro(z); });
            }
            case Genere::Arco:
                // An arc is judged by its three defining points only.
                return w.dentro(punto(1, s)) && w.dentro(punto(2, s)) && w.dentro(punto(3, s));
            case Genere::Testo:
            case Genere::Colonna:
            case Genere::Immagine:
            case Genere::Campo:
                // Only the insertion point counts, so the Misura callback is never called in a
                // window selection.
                return w.dentro(inserimento(g, s));
            case Genere::Nessuno:
                break;
        }
        return false;
    });
}

Esito selezInters(ClsPagina::Collezione& comandi, float x1, float y1, float x2, float y2,
                  const Opzioni& o) {
    const Finestra w = ordina(x1, y1, x2, y2);
    return ciclo(comandi, o, false, [&](ClsComandi& c, Genere g) {
        const QString& s = c.StringaComando;
        const QString& nome = c.NomeComando;
        switch (g) {
            case Genere::Vertici: {
                const std::vector<Punto> v = vertici(nome, s);
                const int n = int(v.size());
                if (n == 0) return false;
                // Linea always reads exactly two vertices, so v[1] exists.
                if (nome == QLatin1String("Linea"))
                    return SegmentoIntersecaFinestra(v[0], v[1], w.l, w.u);
                if (nome == QLatin1String("Polilinea"))
                    return PolilineaIntersecaFinestra(w.l, w.u, n, v);
                // Rettangolo and Superficie are tested as closed polygons.
                return PoligonoIntersecaFinestra(w.l, w.u, n, v);
            }
            case Genere::Cerchio: {
                const Punto c1 = punto(1, s);
                return CerchioIntersecaFinestra(c1, raggio(c1, punto(2, s)), w.l, w.u);
            }
            case Genere::Arco:
                return ArcoIntersecaFinestra(w.l, w.u, punto(1, s), punto(2, s), punto(3, s));
            case Genere::Testo:
            case Genere::Colonna:
            case Genere::Immagine:
            case Genere::Campo: {
                const Box b = scatola(g, nome, s, o.misura);
                // The four corners are passed in order around the box.
                return QuadrilateroIntersecaFinestra(b.a, b.b, b.c, b.d, w.l, w.u);
            }
            case Genere::Nessuno:
                break;
        }
        return false;
    });
}

Esito selezintersStira(ClsPagina::Collezione& comandi, float x1, float y1, float x2, float y2,
                       const Opzioni& o) {
    const Finestra w = ordina(x1, y1, x2, y2);
    return ciclo(comandi, o, false, [&](ClsComandi& c, Genere g) {
        const QString& s = c.StringaComando;
        switch (g) {
            case Genere::Vertici:
            case Genere::Arco: {
                const std::vector<Punto> v =
                    g == Genere::Arco ? std::vector<Punto>{punto(1, s), punto(2, s), punto(3, s)}
                                      : vertici(c.NomeComando, s);
                // nvert is set to the vertex count of every vertex shape or arc met, even when no
                // vertex falls inside; an arc's three points are its vertices.
                c.setNvert(int32_t(v.size()));
                bool colpito = false;
                for (size_t i = 0; i < v.size(); ++i) {
                    if (!w.dentro(v[i])) continue;
                    // Vertex flags are 1-based and only set here, never cleared.
                    c.setVerticeSel(int32_t(i + 1), true);
                    colpito = true;
                }
                return colpito;
            }
            case Genere::Cerchio: {
                const Punto c1 = punto(1, s);
                const auto q = quattroPunti(c1, raggio(c1, punto(2, s)));
                // A circle counts as one vertex and is hit when any of its four extreme points
                // lies in the window.
                c.setNvert(1);
                return std::any_of(q.begin(), q.end(), [&](Punto z) { return w.dentro(z); });
            }
            case Genere::Testo:
            case Genere::Colonna:
            case Genere::Immagine: {
                const Punto p = inserimento(g, s);
                // Text-like objects stretch by their insertion point, as one vertex.
                c.setNvert(1);
                return w.dentro(p);
            }
            // Genere::Campo commands are never stretch-selected and keep their nvert.
            case Genere::Campo:
            case Genere::Nessuno:
                break;
        }
        return false;
    });
}

void AnnullaStatoComandi(ClsPagina::Collezione& comandi) {
    // Null entries are skipped; every other command loses its mark and has nvert set to 0.
    for (const ComandoPtr& c : comandi) {
        if (!c) continue;
        c->StatoComando.clear();
        c->setNvert(0);
    }
}

int32_t contaSelezionati(const ClsPagina::Collezione& comandi) {
    // Counts the marks themselves, independently of the designer's running NumOggettiSelezionati.
    return int32_t(std::count_if(comandi.begin(), comandi.end(), [](const ComandoPtr& c) {
        return c && c->StatoComando == QLatin1String("Selezionato");
    }));
}

QString testoSelezionati(int32_t n) {
    // Negative counts also give the "none" text.
    if (n <= 0) return QStringLiteral("Nessun Oggetto selezionato");
    return QLatin1Char('<') + QString::number(n) +
           (n == 1 ? QStringLiteral("> Oggetto Selezionato")
                   : QStringLiteral("> Oggetti Selezionati"));
}

}  // namespace velmora::selezione
