#include "Modifiche.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "Errore.h"
#include "ModuloFunzioniGeometria.h"
#include "ValoriComando.h"

namespace velmora::modifiche {

using namespace ModuloFunzioniGeometria;

namespace {

const QString SELEZIONATO = QStringLiteral("Selezionato");

bool is(const QString& a, const char* b) {
    return a == QLatin1String(b);
}

// A coordinate as stored: its key, where the key stands, its text as written and
// its value.
struct Coordinata {
    QString chiave;
    qsizetype posizione = -1;
    QString testo;
    float valore = 0;
};

// The key is found as every reader of the string finds it: its first occurrence.
Coordinata leggi(const QString& chiave, const QString& s) {
    const qsizetype p = s.indexOf(chiave);
    const qsizetype q = p < 0 ? -1 : s.indexOf(QLatin1Char('|'), p + chiave.size());
    if (q < 0) throw Errore(ErrTipo);
    const qsizetype inizio = p + chiave.size();
    QString t = s.mid(inizio, q - inizio);
    const float v = specifica::comeNumero(t);
    return {chiave, p, std::move(t), v};
}

// "0.000"; a value that rounds to zero is written without a sign.
QString scritto(double v) {
    QString t = specifica::fisso3(v);
    if (t.startsWith(QLatin1Char('-'))) {
        bool zero = true;
        for (QChar ch : t)
            if (ch.isDigit() && ch != QLatin1Char('0')) zero = false;
        if (zero) t.remove(0, 1);
    }
    return t;
}

// New values of coordinates, written where each was read: a text that happens to
// hold the same key and value is not touched.
class Riscrittura {
public:
    explicit Riscrittura(QString s) : s(std::move(s)) {}
    void scrivi(const Coordinata& c, double nuovo) {
        cambi.push_back({c.posizione, c.chiave.size() + c.testo.size(), c.chiave + scritto(nuovo)});
    }
    QString fine() {
        std::sort(cambi.begin(), cambi.end(),
                  [](const Cambio& a, const Cambio& b) { return a.posizione > b.posizione; });
        qsizetype limite = s.size();
        for (const Cambio& c : cambi) {
            // Two keys found in one place (one inside the other) are written once.
            if (c.posizione + c.lunghezza > limite) continue;
            s.replace(c.posizione, c.lunghezza, c.testo);
            limite = c.posizione;
        }
        cambi.clear();
        return s;
    }

private:
    struct Cambio {
        qsizetype posizione;
        qsizetype lunghezza;
        QString testo;
    };
    QString s;
    std::vector<Cambio> cambi;
};

struct PuntoLetto {
    Coordinata x, y;
    Punto p() const { return {x.valore, y.valore}; }
};

PuntoLetto leggiPunto(int i, const QString& s) {
    const QString n = QString::number(i);
    return {leggi(QLatin1Char('x') + n + QLatin1Char('='), s),
            leggi(QLatin1Char('y') + n + QLatin1Char('='), s)};
}

// The points an edit transforms, by kind; all read before anything is written, so a
// point that does not convert leaves the object whole.
std::vector<PuntoLetto> punti(const QString& nome, const QString& s) {
    int n = 1;
    if (is(nome, "Superficie") || is(nome, "Polilinea"))
        n = specifica::comeIntero16(Estrai_Valore(QStringLiteral("nVert="), s).value_or(QString()));
    else if (is(nome, "Rettangolo"))
        n = 4;
    else if (is(nome, "Arco"))
        n = 3;
    else if (is(nome, "Linea") || is(nome, "Cerchio"))
        n = 2;
    std::vector<PuntoLetto> v;
    for (int i = 1; i <= n; ++i) v.push_back(leggiPunto(i, s));
    return v;
}

Punto ruota(Punto p, Punto c, float theta) {
    const float r =
        float(std::sqrt(double(p.x - c.x) * (p.x - c.x) + double(p.y - c.y) * (p.y - c.y)));
    if (r == 0) return p;
    float phi;
    if (p.x == c.x)
        phi = p.y > c.y ? MEZZO_PI : -MEZZO_PI;
    else
        phi = AngoloDirezione(c, p);
    float psi = theta + phi;
    if (std::fabs(psi) > SOGLIA_GIRO) psi = float(psi - std::floor(psi / DUE_PI) * DUE_PI);
    return {float(c.x + r * std::cos(double(psi))), float(c.y + r * std::sin(double(psi)))};
}

// What a text's angle gains when it turns by theta: -theta in degrees, in (-90, 270].
double deltaAngolo(float theta) {
    const double c = std::cos(double(theta)), s = std::sin(double(theta));
    if (c > 0) return -double(theta) * 180 / PI;
    if (c < 0) return 180 - std::atan(std::tan(double(theta))) * 180 / PI;
    return s > 0 ? 270 : 90;
}

// The angle of the mirror axis; nothing when its two points coincide.
std::optional<float> angoloAsse(Punto p1, Punto p2) {
    const float dx = p2.x - p1.x, dy = p2.y - p1.y;
    if (dx == 0 && dy == 0) return std::nullopt;
    if (dx == 0) return dy > 0 ? MEZZO_PI : -MEZZO_PI;
    const float a = float(std::atan(std::fabs(double(dy) / dx)));
    if (dx > 0) return dy >= 0 ? a : float(DUE_PI - a);
    return dy <= 0 ? float(PI + a) : float(PI - a);
}

Punto specchia(Punto p, Punto c, float m) {
    const double cs = std::cos(double(m)), sn = std::sin(double(m));
    const double x = double(p.x) - c.x, y = double(p.y) - c.y;
    return {float(x * (cs * cs - sn * sn) + 2 * y * sn * cs + c.x),
            float(2 * x * sn * cs + y * (sn * sn - cs * cs) + c.y)};
}

// A text's angle, read before anything is written; nothing when it has none.
std::optional<Coordinata> angolo(const QString& s) {
    if (!s.contains(QLatin1String("Angolo="))) return std::nullopt;
    return leggi(QStringLiteral("Angolo="), s);
}

// The angle turned by delta; a text without one is taken at 0 and gains it.
QString ruotaAngolo(Riscrittura& r, const std::optional<Coordinata>& a, double delta) {
    if (a) {
        r.scrivi(*a, double(a->valore) + delta);
        return r.fine();
    }
    QString s = r.fine();
    if (!s.endsWith(QLatin1Char('|'))) s += QLatin1Char('|');
    return s + QStringLiteral("Angolo=") + scritto(delta) + QLatin1Char('|');
}

struct Contesto {
    const Modifica& m;
    float dx, dy;
    float theta;
    std::optional<float> asse;
};

Contesto contesto(const Modifica& m) {
    return {m, m.P2.x - m.P1.x, m.P2.y - m.P1.y, float(double(m.P2.x) * PI / 180),
            angoloAsse(m.P1, m.P2)};
}

// The edit of one object of a drawing kind: its new specification string, or nothing
// when the object stays as it is. Throws Errore when a coordinate does not convert.
std::optional<QString> trasforma(const Contesto& k, const ClsComandi& c) {
    const QString& nome = c.NomeComando;
    const QString& tipo = k.m.Tipo;
    const QString& s = c.StringaComando;
    Riscrittura r(s);
    const std::vector<PuntoLetto> v = punti(nome, s);
    const bool cerchio = is(nome, "Cerchio");
    if (is(tipo, "Sposta") || is(tipo, "Copia") || is(tipo, "Stira")) {
        const bool stira = is(tipo, "Stira");
        // Texts, images and circles move whole when stretched; a vertex without a mark
        // (selected in another mode) stays.
        const bool perVertice = stira && !cerchio && !is(nome, "Testo") &&
                                !is(nome, "Testo Esteso") && !is(nome, "Immagine");
        for (size_t i = 0; i < v.size(); ++i) {
            const int32_t n = int32_t(i + 1);
            if (perVertice && !(n <= c.nvert() && c.VerticeSel(n))) continue;
            r.scrivi(v[i].x, double(v[i].x.valore + k.dx));
            r.scrivi(v[i].y, double(v[i].y.valore + k.dy));
        }
        return r.fine();
    }
    if (is(tipo, "Ruota") || is(tipo, "Specchio")) {
        const bool ruotando = is(tipo, "Ruota");
        auto muovi = [&](Punto p) {
            return ruotando ? ruota(p, k.m.P1, k.theta) : specchia(p, k.m.P1, *k.asse);
        };
        if (cerchio) {
            // The radius is the distance of the two points; the second point goes back
            // on the horizontal through the centre, to its right.
            const float raggio = float(DistanzaPunti(v[0].p(), v[1].p()));
            const Punto c0 = muovi(v[0].p());
            r.scrivi(v[0].x, c0.x);
            r.scrivi(v[0].y, c0.y);
            r.scrivi(v[1].x, double(c0.x) + raggio);
            r.scrivi(v[1].y, c0.y);
            return r.fine();
        }
        const std::optional<Coordinata> a =
            ruotando && is(nome, "Testo") ? angolo(s) : std::nullopt;
        std::vector<Punto> nuovi;
        for (const PuntoLetto& p : v) nuovi.push_back(muovi(p.p()));
        // A mirrored arc runs the other way round: start and end swap so that the copy
        // is the mirror image of the arc, not of its complement.
        if (!ruotando && is(nome, "Arco")) std::swap(nuovi[0], nuovi[1]);
        for (size_t i = 0; i < v.size(); ++i) {
            r.scrivi(v[i].x, nuovi[i].x);
            r.scrivi(v[i].y, nuovi[i].y);
        }
        if (ruotando && is(nome, "Testo")) return ruotaAngolo(r, a, deltaAngolo(k.theta));
        return r.fine();
    }
    return std::nullopt;
}

// The edit of one model object (anchor "x1=", "y1="; column fields "x1=", "x2=", "Y=").
std::optional<QString> trasformaObjModel(const Contesto& k, const ClsComandi& c) {
    const QString& tipo = k.m.Tipo;
    const bool colonna = c.NomeComando.startsWith(QLatin1String("Campo Colonna"));
    const QString& s = c.StringaComando;
    Riscrittura r(s);
    if (is(tipo, "Sposta") || is(tipo, "Copia") || is(tipo, "Stira")) {
        std::vector<std::pair<Coordinata, float>> da;
        if (k.dx != 0) {
            da.push_back({leggi(QStringLiteral("x1="), s), k.dx});
            if (colonna) da.push_back({leggi(QStringLiteral("x2="), s), k.dx});
        }
        if (k.dy != 0)
            da.push_back({leggi(colonna ? QStringLiteral("Y=") : QStringLiteral("y1="), s), k.dy});
        for (const auto& [co, d] : da) r.scrivi(co, double(co.valore + d));
        return r.fine();
    }
    if (colonna) return std::nullopt;  // a column field is neither turned nor mirrored
    if (is(tipo, "Ruota") || is(tipo, "Specchio")) {
        const Coordinata x = leggi(QStringLiteral("x1="), s), y = leggi(QStringLiteral("y1="), s);
        const Punto p = is(tipo, "Ruota") ? ruota({x.valore, y.valore}, k.m.P1, k.theta)
                                          : specchia({x.valore, y.valore}, k.m.P1, *k.asse);
        const std::optional<Coordinata> a = is(tipo, "Ruota") ? angolo(s) : std::nullopt;
        r.scrivi(x, p.x);
        r.scrivi(y, p.y);
        if (is(tipo, "Ruota")) return ruotaAngolo(r, a, deltaAngolo(k.theta));
        return r.fine();
    }
    return std::nullopt;
}

void scarta(Esito& e, qsizetype i, const ClsComandi& c, int numero, const QString& descr) {
    e.scarti.append({int32_t(i + 1), c.NomeComando, numero, descr});
}

// One kind over the page: deletes, edits in place or appends copies, as the edit says.
void perGenere(ClsPagina::Collezione& comandi, const QString& genere, const Contesto& k,
               bool objModel, Esito& e) {
    const QString& tipo = k.m.Tipo;
    auto scelto = [&](const ComandoPtr& c) {
        return c && c->NomeComando == genere && c->StatoComando == SELEZIONATO;
    };
    if (is(tipo, "Cancella")) {
        comandi.removeIf(scelto);
        return;
    }
    const bool copia = is(tipo, "Copia") || is(tipo, "Specchio");
    if (!copia && !is(tipo, "Sposta") && !is(tipo, "Stira") && !is(tipo, "Ruota")) return;
    const qsizetype n = comandi.size();  // copies appended now are not edited again
    for (qsizetype i = 0; i < n; ++i) {
        if (!scelto(comandi[i])) continue;
        ClsComandi& c = *comandi[i];
        std::optional<QString> nuova;
        try {
            nuova = objModel ? trasformaObjModel(k, c) : trasforma(k, c);
        } catch (const Errore& err) {
            scarta(e, i, c, err.numero(), err.descrizione());
            continue;
        } catch (const std::exception&) {
            scarta(e, i, c, ErrTipo, descrizioneErrore(ErrTipo));
            continue;
        }
        if (!nuova) continue;
        if (copia) {
            comandi.append(std::make_shared<ClsComandi>(c.NomeComando, *nuova));
        } else {
            c.StringaComando = *nuova;
            // A model object moved or turned leaves the selection.
            if (objModel) c.StatoComando.clear();
        }
    }
}

Esito esegui(ClsPagina::Collezione& comandi, const Modifica& m,
             std::initializer_list<const char*> generi) {
    Esito e;
    if (rifiutata(m, &e.messaggio)) {
        e.rifiutata = true;
        return e;
    }
    const Contesto k = contesto(m);
    for (const char* g : generi) perGenere(comandi, QString::fromLatin1(g), k, false, e);
    return e;
}

}  // namespace

QString messaggioAsseNullo() {
    return QStringLiteral("Asse di Specchio non valido: i due punti coincidono");
}

bool rifiutata(const Modifica& m, QString* messaggio) {
    if (is(m.Tipo, "Specchio") && !angoloAsse(m.P1, m.P2)) {
        if (messaggio) *messaggio = messaggioAsseNullo();
        return true;
    }
    return false;
}

Esito eseguiComandoModifica_su_SupRetCerch(ClsPagina::Collezione& comandi, const Modifica& m) {
    return esegui(comandi, m, {"Superficie", "Cerchio", "Rettangolo"});
}
Esito eseguiComandoModifica_su_PolArcLin(ClsPagina::Collezione& comandi, const Modifica& m) {
    return esegui(comandi, m, {"Polilinea", "Arco", "Linea"});
}
Esito eseguiComandoModifica_su_Testi(ClsPagina::Collezione& comandi, const Modifica& m) {
    return esegui(comandi, m, {"Testo"});
}
Esito eseguiComandoModifica_su_TestiEstesi(ClsPagina::Collezione& comandi, const Modifica& m) {
    return esegui(comandi, m, {"Testo Esteso"});
}
Esito eseguiComandoModifica_su_Immagini(ClsPagina::Collezione& comandi, const Modifica& m) {
    return esegui(comandi, m, {"Immagine"});
}

const QList<QString>& nomiOggettiModello() {
    static const QList<QString> nomi = [] {
        static const QList<QString> disegno = {
            QStringLiteral("Linea"),      QStringLiteral("Polilinea"),
            QStringLiteral("Cerchio"),    QStringLiteral("Arco"),
            QStringLiteral("Testo"),      QStringLiteral("Testo Esteso"),
            QStringLiteral("Superficie"), QStringLiteral("Rettangolo"),
            QStringLiteral("Immagine"),   nomeNewPage()};
        QList<QString> r;
        for (const QString& n : nomiComandi())
            if (!disegno.contains(n)) r.append(n);
        return r;
    }();
    return nomi;
}

Esito eseguiComandoModifica_su_ObjModel(ClsPagina::Collezione& comandi, const Modifica& m) {
    Esito e;
    if (rifiutata(m, &e.messaggio)) {
        e.rifiutata = true;
        return e;
    }
    const Contesto k = contesto(m);
    for (const QString& n : nomiOggettiModello()) perGenere(comandi, n, k, true, e);
    return e;
}

Esito eseguiModifica(const ClsPagina::Collezione& prima, const Modifica& m,
                     ClsPagina::Collezione& dopo) {
    dopo.clear();
    dopo.reserve(prima.size());
    for (const ComandoPtr& c : prima) dopo.append(c ? std::make_shared<ClsComandi>(*c) : c);
    Esito e;
    if (rifiutata(m, &e.messaggio)) {
        e.rifiutata = true;
        return e;
    }
    using Routine = Esito (*)(ClsPagina::Collezione&, const Modifica&);
    for (Routine r : {eseguiComandoModifica_su_SupRetCerch, eseguiComandoModifica_su_PolArcLin,
                      eseguiComandoModifica_su_Testi, eseguiComandoModifica_su_TestiEstesi,
                      eseguiComandoModifica_su_Immagini, eseguiComandoModifica_su_ObjModel})
        e.scarti += r(dopo, m).scarti;
    return e;
}

}  // namespace velmora::modifiche
