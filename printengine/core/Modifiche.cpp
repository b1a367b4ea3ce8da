#include "Modifiche.h"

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

// A coordinate as stored: its key, its text as written and its value.
struct Coordinata {
    QString chiave;
    QString testo;
    float valore = 0;
};

Coordinata leggi(const QString& chiave, const QString& s) {
    const std::optional<QString> v = Estrai_Valore(chiave, s);
    if (!v) throw Errore(ErrTipo);
    return {chiave, *v, specifica::comeNumero(*v)};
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

// The key and its old text become the key and the new value wherever they occur.
void scrivi(QString& s, const Coordinata& c, double nuovo) {
    s.replace(c.chiave + c.testo, c.chiave + scritto(nuovo));
}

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

// A text's angle turned by delta; a text without one is taken at 0 and gains it.
void ruotaAngolo(QString& s, double delta) {
    const std::optional<QString> v = Estrai_Valore(QStringLiteral("Angolo="), s);
    if (!v) {
        if (!s.endsWith(QLatin1Char('|'))) s += QLatin1Char('|');
        s += QStringLiteral("Angolo=") + scritto(delta) + QLatin1Char('|');
        return;
    }
    const Coordinata a{QStringLiteral("Angolo="), *v, specifica::comeNumero(*v)};
    scrivi(s, a, double(a.valore) + delta);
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
    QString s = c.StringaComando;
    const std::vector<PuntoLetto> v = punti(nome, s);
    const bool cerchio = is(nome, "Cerchio");
    if (is(tipo, "Sposta") || is(tipo, "Copia") || is(tipo, "Stira")) {
        const bool stira = is(tipo, "Stira");
        // Texts, images and circles move whole when stretched; a vertex without a mark
        // (selected in another mode) stays.
        const bool perVertice = stira && !cerchio && v.size() > 1;
        for (size_t i = 0; i < v.size(); ++i) {
            const int32_t n = int32_t(i + 1);
            if (perVertice && !(n <= c.nvert() && c.VerticeSel(n))) continue;
            scrivi(s, v[i].x, double(v[i].x.valore + k.dx));
            scrivi(s, v[i].y, double(v[i].y.valore + k.dy));
        }
        return s;
    }
    if (is(tipo, "Ruota") || is(tipo, "Specchio")) {
        const bool ruotando = is(tipo, "Ruota");
        auto muovi = [&](Punto p) {
            return ruotando ? ruota(p, k.m.P1, k.theta) : specchia(p, k.m.P1, *k.asse);
        };
        if (cerchio) {
            // The radius is the distance of the two points; the second point goes back
            // on the horizontal through the centre, to its right.
            const float r = float(DistanzaPunti(v[0].p(), v[1].p()));
            const Punto c0 = muovi(v[0].p());
            scrivi(s, v[0].x, c0.x);
            scrivi(s, v[0].y, c0.y);
            scrivi(s, v[1].x, double(c0.x) + r);
            scrivi(s, v[1].y, c0.y);
            return s;
        }
        std::vector<Punto> nuovi;
        for (const PuntoLetto& p : v) nuovi.push_back(muovi(p.p()));
        // A mirrored arc runs the other way round: start and end swap so that the copy
        // is the mirror image of the arc, not of its complement.
        if (!ruotando && is(nome, "Arco")) std::swap(nuovi[0], nuovi[1]);
        for (size_t i = 0; i < v.size(); ++i) {
            scrivi(s, v[i].x, nuovi[i].x);
            scrivi(s, v[i].y, nuovi[i].y);
        }
        if (ruotando && is(nome, "Testo")) ruotaAngolo(s, deltaAngolo(k.theta));
        return s;
    }
    return std::nullopt;
}

// The edit of one model object (anchor "x1=", "y1="; column fields "x1=", "x2=", "Y=").
std::optional<QString> trasformaObjModel(const Contesto& k, const ClsComandi& c) {
    const QString& tipo = k.m.Tipo;
    const bool colonna = c.NomeComando.startsWith(QLatin1String("Campo Colonna"));
    QString s = c.StringaComando;
    if (is(tipo, "Sposta") || is(tipo, "Copia") || is(tipo, "Stira")) {
        std::vector<std::pair<Coordinata, float>> da;
        if (k.dx != 0) {
            da.push_back({leggi(QStringLiteral("x1="), s), k.dx});
            if (colonna) da.push_back({leggi(QStringLiteral("x2="), s), k.dx});
        }
        if (k.dy != 0)
            da.push_back({leggi(colonna ? QStringLiteral("Y=") : QStringLiteral("y1="), s), k.dy});
        for (const auto& [co, d] : da) scrivi(s, co, double(co.valore + d));
        return s;
    }
    if (colonna) return std::nullopt;  // a column field is neither turned nor mirrored
    if (is(tipo, "Ruota") || is(tipo, "Specchio")) {
        const Coordinata x = leggi(QStringLiteral("x1="), s), y = leggi(QStringLiteral("y1="), s);
        const Punto p = is(tipo, "Ruota") ? ruota({x.valore, y.valore}, k.m.P1, k.theta)
                                          : specchia({x.valore, y.valore}, k.m.P1, *k.asse);
        if (is(tipo, "Ruota")) {
            // Read before anything is written: an unreadable angle leaves the object whole.
            if (auto a = Estrai_Valore(QStringLiteral("Angolo="), s)) specifica::comeNumero(*a);
        }
        scrivi(s, x, p.x);
        scrivi(s, y, p.y);
        if (is(tipo, "Ruota")) ruotaAngolo(s, deltaAngolo(k.theta));
        return s;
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
