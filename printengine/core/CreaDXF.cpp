#include "CreaDXF.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSizeF>

#include <cmath>
#include <limits>
#include <new>

#include "CodePage1252.h"
#include "Errore.h"
#include "Printer.h"
#include "RigheMemo.h"
#include "ValoriComando.h"
#include "VbConv.h"
#include "clsModStampa.h"

namespace velmora {

namespace {

const QChar CR = QLatin1Char('\r');
const QChar LF = QLatin1Char('\n');

// "." decimals, no exponent, no trailing zeros: what every DXF reader takes.
QString numeroDxf(double v) {
    if (!std::isfinite(v)) throw Errore(ErrOverflow);
    QString s = QString::number(v, 'f', 6);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

// A value on one line: line breaks and other control characters become blanks
// (one of them would end the value and shift every following group code).
QString unaRiga(QString s) {
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
    return s;
}

// Code page 1252, what a DXF without a header is read as; other characters as
// the format's own "\U+XXXX" escape.
void cp1252(const QString& s, QByteArray& out) {
    QByteArray b;
    for (QChar c : s) {
        if (platform::toCp1252(QString(c), b)) {
            out.append(b);
        } else {
            out.append("\\U+");
            out.append(QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0'));
        }
    }
}

class Dxf {
public:
    void coppia(int codice, const QString& valore) {
        out.append(QByteArray::number(codice)).append("\r\n");
        cp1252(unaRiga(valore), out);
        out.append("\r\n");
    }
    void numero(int codice, double v) { coppia(codice, numeroDxf(v)); }
    void testo(double x, double y, double altezza, const QString& t, int32_t angolo) {
        coppia(0, QStringLiteral("TEXT"));
        coppia(8, QStringLiteral("0"));
        numero(10, x);
        numero(20, y);
        numero(40, altezza);
        coppia(1, t);
        numero(50, angolo);
    }
    void polilinea(const QList<QPointF>& punti, bool chiusa) {
        coppia(0, QStringLiteral("POLYLINE"));
        coppia(8, QStringLiteral("0"));
        coppia(66, QStringLiteral("1"));
        if (chiusa) coppia(70, QStringLiteral("1"));
        for (const QPointF& p : punti) {
            coppia(0, QStringLiteral("VERTEX"));
            coppia(8, QStringLiteral("0"));
            numero(10, p.x());
            numero(20, p.y());
        }
        coppia(0, QStringLiteral("SEQEND"));
        coppia(8, QStringLiteral("0"));
    }
    QByteArray out;
};

// The fields of a specification read once: a polyline asks for thousands of keys.
class Campi {
public:
    explicit Campi(const QString& specifica) : spec(specifica) {
        for (const QStringView campo : QStringView(specifica).split(QLatin1Char('|'))) {
            const qsizetype eq = campo.indexOf(QLatin1Char('='));
            if (eq <= 0) continue;
            const QString chiave = campo.left(eq + 1).toString();
            if (!mappa.contains(chiave)) mappa.insert(chiave, campo.mid(eq + 1).toString());
        }
    }
    float numero(const QString& chiave) const {
        const auto it = mappa.constFind(chiave);
        // A key inside another field is found the way the drawing command finds it.
        if (it == mappa.constEnd()) return specifica::numero(chiave, spec);
        return specifica::numero(chiave, QLatin1Char('|') + chiave + *it + QLatin1Char('|'));
    }

private:
    const QString& spec;
    QHash<QString, QString> mappa;
};

QString chiave(QChar asse, int k) {
    return asse + QString::number(k) + QLatin1Char('=');
}

// Without blanks at the end, as the text is printed.
QString senzaBlankFinali(const QString& t) {
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
    return t.left(n);
}

// The lines of an extended text as the memo prints them, wrapped at `nCar`
// characters and broken at its line breaks.
QStringList righeMemo(const QString& t, int nCar) {
    if (nCar <= 0) {
        // No wrap width: only the text's own line breaks.
        QString s = t;
        s.replace(QLatin1String("\r\n"), QString(LF));
        s.replace(CR, LF);
        return s.split(LF);
    }
    if (t.size() < nCar && !t.contains(CR)) return {t};
    QStringList righe;
    RigheMemo memo(t, nCar);
    while (const std::optional<QString> r = memo.prossima()) righe.append(*r);
    return righe;
}

// One command's entities; page point (x, y) goes to (x + ox, H - y).
void esporta(Dxf& d, const QString& nome, const QString& spec, double ox, double H) {
    using namespace specifica;
    auto X = [&](double x) { return x + ox; };
    auto Y = [&](double y) { return H - y; };
    if (nome == QLatin1String("Linea")) {
        d.coppia(0, QStringLiteral("LINE"));
        d.coppia(8, QStringLiteral("0"));
        d.numero(10, X(numero(QStringLiteral("x1="), spec)));
        d.numero(20, Y(numero(QStringLiteral("y1="), spec)));
        d.numero(11, X(numero(QStringLiteral("x2="), spec)));
        d.numero(21, Y(numero(QStringLiteral("y2="), spec)));
    } else if (nome == QLatin1String("Cerchio")) {
        const double x1 = numero(QStringLiteral("x1="), spec);
        const double y1 = numero(QStringLiteral("y1="), spec);
        const double x2 = numero(QStringLiteral("x2="), spec);
        const double y2 = numero(QStringLiteral("y2="), spec);
        d.coppia(0, QStringLiteral("CIRCLE"));
        d.coppia(8, QStringLiteral("0"));
        d.numero(10, X(x1));
        d.numero(20, Y(y1));
        d.numero(40, std::hypot(x2 - x1, y2 - y1));
    } else if (nome == QLatin1String("Testo") || nome == QLatin1String("Testo Esteso")) {
        const double h = numero(QStringLiteral("Altezza="), spec);
        if (!(h > 0)) return;
        const double x = numero(QStringLiteral("x1="), spec);
        const double y = numero(QStringLiteral("y1="), spec);
        const int32_t angolo = intero32(QStringLiteral("Angolo="), spec);
        const int16_t nCar = intero16(QStringLiteral("NCar="), spec);
        const QString t = testo(QStringLiteral("Testo="), spec);
        QStringList righe;
        double passo = 0;
        if (nome == QLatin1String("Testo")) {
            righe = {nCar >= 1 ? t.left(nCar) : t};
        } else {
            // For an extended text NCar= is the wrap width, not a cut.
            passo = numero(QStringLiteral("Interlinea="), spec);
            righe = righeMemo(t, nCar);
        }
        for (int k = 0; k < righe.size(); ++k) {
            const QString r = senzaBlankFinali(unaRiga(righe[k]));
            if (vb::Trim(r).isEmpty()) continue;
            d.testo(X(x), Y(y + k * passo) - h / 5, h / 5, r, angolo);
        }
    } else if (nome == QLatin1String("Polilinea") || nome == QLatin1String("Superficie")) {
        const Campi c(spec);
        const int16_t n = intero16(QStringLiteral("nVert="), spec);
        QList<QPointF> punti;
        for (int j = 1; j <= n; ++j)
            punti.append({X(c.numero(chiave(QLatin1Char('x'), j))),
                          Y(c.numero(chiave(QLatin1Char('y'), j)))});
        if (!punti.isEmpty()) d.polilinea(punti, nome == QLatin1String("Superficie"));
    } else if (nome == QLatin1String("Rettangolo")) {
        QList<QPointF> punti;
        for (int j = 1; j <= 4; ++j)
            punti.append({X(numero(chiave(QLatin1Char('x'), j), spec)),
                          Y(numero(chiave(QLatin1Char('y'), j), spec))});
        d.polilinea(punti, true);
    }
    // Arcs, pictures and the model objects have no entity.
}

}  // namespace

bool CreaDXF(clsModStampa& job, const QString& percorso, QString* errore) {
    auto fallito = [&](const QString& motivo) {
        if (errore) *errore = motivo;
        return false;
    };
    if (percorso.isEmpty()) return fallito(descrizioneErrore(ErrNomeFile));
    if (QFileInfo(percorso).isDir())
        return fallito(QStringLiteral("\"%1\" è una cartella").arg(percorso));

    // The pages as the preview shows them: the paper, turned for landscape.
    const QSizeF foglio = job.printer().pageSizeMillimetres();
    const double W = foglio.width(), H = foglio.height();
    const QList<PaginaPtr> nessuna;
    const QList<PaginaPtr>& pagine = job.Pagine() ? *job.Pagine() : nessuna;

    Dxf d;
    try {
        d.coppia(0, QStringLiteral("SECTION"));
        d.coppia(2, QStringLiteral("ENTITIES"));
        for (qsizetype i = 0; i < pagine.size(); ++i) {
            const double ox = double(i) * W + 10;
            for (const ComandoPtr& c : pagine[i]->Comandi()) {
                try {
                    esporta(d, c->NomeComando, c->StringaComando, ox, H);
                } catch (const Errore& e) {
                    return fallito(QStringLiteral("Pagina %1, comando \"%2\": %3")
                                       .arg(i + 1)
                                       .arg(c->NomeComando, e.descrizione()) +
                                   LF + QStringLiteral("Specifica di Stampa:") + LF +
                                   c->StringaComando);
                }
            }
        }
        d.coppia(0, QStringLiteral("ENDSEC"));
        d.coppia(0, QStringLiteral("EOF"));
    } catch (const std::bad_alloc&) {
        return fallito(descrizioneErrore(ErrMemoria));
    }

    // Written beside and renamed over only when whole: a failure keeps the old file.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        const bool cartella = QFileInfo(QFileInfo(percorso).absolutePath()).isDir();
        return fallito(descrizioneErrore(cartella ? ErrPermesso : ErrPercorso));
    }
    if (f.write(d.out) != d.out.size()) return fallito(descrizioneErrore(ErrAccesso));
    if (!f.commit()) return fallito(descrizioneErrore(ErrAccesso));
    return true;
}

}  // namespace velmora
