// Model objects bound to document data, and the barcode command: placeholders,
// rewrites of the specification string, the body-row grid and the label grid.

#include "StampaCampi.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "ClsComandi.h"
#include "ClsPagina.h"
#include "Errore.h"
#include "Prompter.h"
#include "Surface.h"
#include "UPCEAN.h"
#include "ValoriComando.h"
#include "VbConv.h"
#include "clsModStampa.h"

namespace velmora::campi {

using namespace com;
using namespace specifica;

namespace {

const QChar LF = QLatin1Char('\n');
// Specifications are bar-separated "key=value" fields; splitting on this character gives the field
// list that campo indexes.
const QChar BARRA = QLatin1Char('|');
// Printed in place of the identifier when the caller passes the literal name "IdCarcassa". Its 20
// characters let any NCaratteri range within 1..20 select characters.
const QString kIdCampione = QStringLiteral("12345678901234567890");
// More labels than any sheet holds: a grid beyond it is a typing error, not a
// reason to draw for hours.
constexpr int kMaxEtichette = 10000;

// A key absent from the specification reads as an empty string, not as an error.
QString valore(const QString& chiave, const QString& spec) {
    return Estrai_Valore(chiave, spec).value_or(QString());
}

// Beeps, then shows an OK-only box titled with the library title. The caller carries on after it
// returns, so a failed object never stops the job.
void mostra(clsModStampa& j, const QString& testoMessaggio) {
    j.prompter().beep();
    j.prompter().message(testoMessaggio, platform::vbOKOnly, titoloLibreria());
}

// std::bad_alloc is caught before std::exception because it derives from it. Otherwise an
// out-of-memory failure would show the library's raw what() text instead of the memory error's
// description.
QString descrizione(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const Errore& x) {
        return x.descrizione();
    } catch (const std::bad_alloc&) {
        return descrizioneErrore(ErrMemoria);
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    }
}

// Runs f; a failure is shown as riga + description + the specification string as it is
// at that moment.
void comando(clsModStampa& j, const QString& riga, const QString& spec,
             const std::function<void()>& f) {
    // Every exception is caught here. Because spec is a reference, callers that pass their local s
    // and rewrite it inside f get the text as far as it was rewritten.
    try {
        f();
    } catch (...) {
        mostra(j, riga + LF + descrizione(std::current_exception()) + LF +
                      QStringLiteral("Specifica di Stampa:") + LF + spec);
    }
}

// Page of the window (the page being replayed while one is).
const ClsPagina& paginaMostrata(clsModStampa& j) {
    // nPagCorr counts from 1. A missing page list, 0, or a number past the last page throws
    // ErrIndice, even for callers that would only record.
    const int32_t n = j.stato().nPagCorr;
    const QList<PaginaPtr>* pagine = j.Pagine();
    if (!pagine || n < 1 || n > pagine->size()) throw Errore(ErrIndice);
    return *(*pagine)[n - 1];
}

// Fields of a specification between bars, field 0 being the text before the first.
QString campo(const QStringList& campi, int i) {
    // Only the upper bound is checked; callers pass indices from 1 up. Example: "|a|b" splits into
    // "", "a", "b", so field 1 is "a" and field 3 throws ErrIndice.
    if (i >= campi.size()) throw Errore(ErrIndice);
    return campi[i];
}

// Shortens column names to header abbreviations; any other name is kept. Example: "Quantità
// Ordinata" gives "Quant.".
QString etichettaColonna(const QString& nome) {
    if (nome == QLatin1String("Sconto")) return QStringLiteral("S.to");
    if (nome.startsWith(QStringLiteral("Quantità"))) return QStringLiteral("Quant.");
    if (nome == QLatin1String("UnitMis")) return QStringLiteral("U.M.");
    return nome;
}

QString etichettaRigo(const QString& nome) {
    // Keeps the last three characters after the prefix. Example: "Quantità_001" gives "Q.001" and
    // "Peso_012" gives "P.012".
    if (nome.startsWith(QStringLiteral("Quantità_"))) return QStringLiteral("Q.") + nome.right(3);
    if (nome.startsWith(QLatin1String("Peso_"))) return QStringLiteral("P.") + nome.right(3);
    return nome;
}

// An empty result means the object is not a VAT summary. stampaObjModel and testoStampato use that
// as their test.
QString tipoRiepilogo(const QString& Oggetto) {
    if (Oggetto == QLatin1String("Riepilogo Imponibile IVA")) return QStringLiteral("Impon");
    if (Oggetto == QLatin1String("Riepilogo Imposta x AliquotaIVA"))
        return QStringLiteral("Impost");
    return QString();
}

QString identificativo(const QString& IdCarcassa) {
    return IdCarcassa == QLatin1String("IdCarcassa") ? kIdCampione : IdCarcassa;
}

// The characters first … last of the identifier, as "NCaratteri=(first,last)" says.
QString parteId(const QString& id, const QString& spec) {
    // Example: "NCaratteri=(3,6)" becomes "3,6", so mid(2, 4) returns characters 3 to 6. A missing
    // key splits into one empty part and throws ErrIndice. A range past the end of the identifier
    // returns fewer characters.
    QString intervallo = valore(QStringLiteral("NCaratteri="), spec);
    intervallo.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList parti = intervallo.split(QLatin1Char(','));
    if (parti.size() < 2) throw Errore(ErrIndice);
    const int primo = comeIntero16(parti[0]);
    const int ultimo = comeIntero16(parti[1]);
    // A range that starts before the identifier or ends before it starts selects nothing.
    if (primo < 1 || ultimo < primo) throw Errore(ErrChiamataNonValida);
    return id.mid(primo - 1, ultimo - primo + 1);
}

QString specIdCarcassa(const QString& IdCarcassa, const QString& spec) {
    const QStringList campi = spec.split(BARRA);
    // Field 1 of the original is replaced by the Testo field, and field 0 is dropped. The loop
    // then copies fields 2 to 14, so a specification with fewer than 15 fields throws ErrIndice.
    QString s = QStringLiteral("|Testo=") + parteId(identificativo(IdCarcassa), spec) + BARRA;
    for (int i = 2; i <= 14; ++i) s += campo(campi, i) + BARRA;
    return s;
}

// Every occurrence of "Campo=<name>" becomes "Testo=<placeholder>". The name is both label and
// length, and the label is cut to the width.
QString specCampo(const QString& spec) {
    const QString nome = valore(QStringLiteral("Campo="), spec);
    QString s = spec;
    return s.replace(
        QStringLiteral("Campo=") + nome,
        QStringLiteral("Testo=") +
            segnaposto(nome, nome.size(), valore(QStringLiteral("NCar="), spec), true));
}

QString specRiepilogo(const QString& spec, const QString& tipo) {
    const QString aliquota = valore(QStringLiteral("IVA="), spec);
    // Example: tipo "Impon" with "IVA=22" gives the label "Impon22%". It replaces "IVA=22" as the
    // printed text.
    const QString etichetta = tipo + aliquota + QLatin1Char('%');
    QString s = spec;
    return s.replace(
        QStringLiteral("IVA=") + aliquota,
        QStringLiteral("Testo=") +
            segnaposto(etichetta, etichetta.size(), valore(QStringLiteral("NCar="), spec), true));
}

QString specRigo(const QString& spec) {
    const QString nome = valore(QStringLiteral("Rigo="), spec);
    QString s = spec;
    // The length compared is the full name's, while the printed label is the shortened one. The
    // label is never cut (taglia false).
    return s.replace(
        QStringLiteral("Rigo=") + nome,
        QStringLiteral("Testo=") + segnaposto(etichettaRigo(nome), nome.size(),
                                              valore(QStringLiteral("NCar="), spec), false));
}

// Column field: the placeholder, then the text moved DX right of the column's left
// edge and 1 mm below its top. Rewrites s step by step, so that a failure shows it.
void riscriviColonna(QString& s) {
    // The placeholder goes in first, and x1 and Y are then read from the rewritten s. Example:
    // x1=10, DX=2, Y=50 become x1 of 12 and y1 of 51. The key "Y=" is renamed to "y1=" on the way.
    const QString nome = valore(QStringLiteral("Campo="), s);
    const QString nCar = valore(QStringLiteral("NCar="), s);
    s.replace(
        QStringLiteral("Campo=") + nome,
        QStringLiteral("Testo=") + segnaposto(etichettaColonna(nome), nome.size(), nCar, true));
    const QString x1 = valore(QStringLiteral("x1="), s);
    const QString y = valore(QStringLiteral("Y="), s);
    const float dx = numero(QStringLiteral("DX="), s);
    const float nx = comeNumero(x1) + dx;
    const float ny = comeNumero(y) + 1;
    s.replace(QStringLiteral("x1=") + x1, QStringLiteral("x1=") + fisso2(nx));
    s.replace(QStringLiteral("Y=") + y, QStringLiteral("y1=") + fisso2(ny));
}

// The encoded string, with every key of the command checked, so that a bad value
// fails with the barcode's own message and not with the text's.
QString codiceStampato(const QString& spec) {
    // The parsed values are discarded: each call is here only to throw on a bad value before any
    // drawing.
    numero(QStringLiteral("Altezza="), spec);
    numero(QStringLiteral("x1="), spec);
    numero(QStringLiteral("y1="), spec);
    const int16_t n = intero16(QStringLiteral("NCar="), spec);
    QString codice = valore(QStringLiteral("Campo="), spec);
    // A positive NCar cuts the code to that many characters; 0 or less keeps it whole.
    if (n > 0) codice = codice.left(n);
    intero32(QStringLiteral("Angolo="), spec);
    for (const char* k : {"Barrato=", "Grassetto=", "Corsivo=", "Opaco=", "Sottolineato="})
        booleano(QString::fromLatin1(k), spec);
    colore(QStringLiteral("Col="), spec);
    colore(QStringLiteral("ColoreOpaco="), spec);
    return UPCEAN::encodeForType(valore(QStringLiteral("TipoCodice="), spec), codice);
}

// The text factor of the printer does not apply to barcodes: it would change the
// module width the scanner relies on.
class SenzaFattoreTesto {
public:
    // Saves the current factor and forces 1. The destructor restores it even when drawing throws.
    // Copying is deleted so the restore happens exactly once.
    explicit SenzaFattoreTesto(clsModStampa& j) : job(j) {
        job.get_fc(&vecchio);
        job.setFc(1);
    }
    ~SenzaFattoreTesto() { job.setFc(vecchio); }
    SenzaFattoreTesto(const SenzaFattoreTesto&) = delete;
    SenzaFattoreTesto& operator=(const SenzaFattoreTesto&) = delete;

private:
    clsModStampa& job;
    float vecchio = 1;
};

// Number of xk/yk coordinate pairs a label-grid copy must move; 0 means the object is not copied.
// Column fields, page breaks, unknown commands and the grid itself are excluded, so the grid never
// redraws itself. Lines and circles move 2 pairs, rectangles 4, arcs 3, surfaces and polylines
// their "nVert=". Any other object moves 1.
int puntiDaSpostare(const ComandoPtr& c) {
    const QString& n = c->NomeComando;
    if (n.startsWith(QLatin1String("Campo Colonna")) || n == nomeNewPage() ||
        n == QLatin1String("Array Etichette") || !ComandoValido(n))
        return 0;
    if (n == QLatin1String("Linea") || n == QLatin1String("Cerchio")) return 2;
    if (n == QLatin1String("Rettangolo")) return 4;
    if (n == QLatin1String("Superficie") || n == QLatin1String("Polilinea"))
        return intero16(QStringLiteral("nVert="), c->StringaComando);
    if (n == QLatin1String("Arco")) return 3;
    return 1;
}

// Names not handled here go to stampaObjModel, which does nothing for names it does not know
// either.
void disegnaOggetto(clsModStampa& j, const QString& nome, const QString& s, bool attivo) {
    if (nome == QLatin1String("Linea"))
        j.stampaLinea(s, attivo);
    else if (nome == QLatin1String("Cerchio"))
        j.stampacerchio(s, attivo);
    else if (nome == QLatin1String("Rettangolo"))
        j.StampaRettangolo(s, attivo);
    else if (nome == QLatin1String("Superficie"))
        j.stampaSuperficie(s, attivo);
    else if (nome == QLatin1String("Polilinea"))
        j.stampaPolilinea(s, attivo);
    else if (nome == QLatin1String("Arco"))
        j.stampaarco(s, attivo);
    else if (nome == QLatin1String("Testo"))
        j.StampaTesto(s, attivo);
    else if (nome == QLatin1String("Testo Esteso"))
        j.StampaMemo(s, attivo);
    else if (nome == QLatin1String("Immagine"))
        j.StampaImmagine(s, attivo);
    else
        stampaObjModel(j, nome, s, attivo);
}

// An object of the label grid moved to another cell: every "xk=" and "yk=" followed
// by the text of its first value gets the value moved by the cell's offset. The
// places are found once; each cell then costs one copy of the string.
class Spostamento {
public:
    // Slot 2*(k-1) holds xk and slot 2*(k-1)+1 holds yk, as number and as original text. Example:
    // x1 in slot 0, y1 in slot 1, x2 in slot 2.
    Spostamento(const QString& spec, int e) : origine(spec) {
        const VerticiSpecifica chiavi(spec, e);
        std::vector<QString> vecchi(2 * size_t(e));
        valori.resize(2 * size_t(e));
        for (int k = 1; k <= e; ++k) {
            for (int a = 0; a < 2; ++a) {
                const QChar asse = QLatin1Char(a == 0 ? 'x' : 'y');
                QString v = chiavi.valore(asse, k).value_or(QString());
                valori[size_t(2 * (k - 1) + a)] = comeNumero(v);
                vecchi[size_t(2 * (k - 1) + a)] = std::move(v);
            }
        }
        // Every occurrence of a key and its old value, left to right, as a
        // replacement of each in turn finds them.
        const QChar* c = spec.constData();
        const qsizetype n = spec.size();
        // Stops two characters before the end, since a match needs at least "x", a digit and "=".
        for (qsizetype i = 0; i + 2 < n;) {
            const char16_t a = c[i].unicode();
            qsizetype j = i + 1;
            long long k = 0;
            if ((a == u'x' || a == u'y') && c[j].unicode() >= u'1' && c[j].unicode() <= u'9') {
                // Digits are read only while k has not passed e. Example with e=4: "x12=" reads
                // k=1 then k=12, stops, and is rejected at the next test. A leading 0 is never
                // accepted.
                while (j < n && c[j].unicode() >= u'0' && c[j].unicode() <= u'9' && k <= e) {
                    k = k * 10 + (c[j].unicode() - u'0');
                    ++j;
                }
            }
            if (k >= 1 && k <= e && j < n && c[j] == QLatin1Char('=')) {
                const size_t indice = size_t(2 * (k - 1) + (a == u'y' ? 1 : 0));
                const QString& vecchio = vecchi[indice];
                // Only a key followed by its old value text counts. Scanning resumes after the
                // value, so digits inside it are never read as another key.
                if (QStringView(spec).mid(j + 1).startsWith(vecchio)) {
                    posti.push_back({j + 1, j + 1 + vecchio.size(), indice});
                    i = j + 1 + vecchio.size();
                    continue;
                }
            }
            ++i;
        }
    }

    // Copies the unchanged text between places and writes each value with the offset added: dx on
    // even slots, dy on odd slots. Example: "x1=10" with dx 25 becomes x1 of 35. The reserve adds
    // 4 characters per place for longer numbers.
    QString spostata(float dx, float dy) const {
        QString s;
        s.reserve(origine.size() + qsizetype(posti.size()) * 4);
        qsizetype da = 0;
        for (const Posto& p : posti) {
            s += QStringView(origine).mid(da, p.inizio - da);
            s += fisso2(valori[p.indice] + ((p.indice % 2) == 0 ? dx : dy));
            da = p.fine;
        }
        s += QStringView(origine).mid(da);
        return s;
    }

private:
    struct Posto {
        // Half-open range [inizio, fine) of the old value in origine.
        qsizetype inizio, fine;
        size_t indice;
    };
    const QString origine;
    std::vector<float> valori;
    std::vector<Posto> posti;
};

// How far beyond the page a row of a column can begin and still show something:
// its upright text (the column's font size, generously) and its line. Nothing for
// a turned text, which may reach the page from anywhere, or a font size that
// does not read: those rows are all drawn.
std::optional<double> margineRighe(const QString& colonna, float spesCont) {
    try {
        // Example: Altezza=10 points is about 3.53 mm, so the margin is 2 + 7.06 mm plus the line
        // thickness. Any read failure, a missing key included, yields no margin, and every row is
        // then drawn.
        if (intero32(QStringLiteral("Angolo="), colonna) != 0) return std::nullopt;
        const double punti = std::abs(numero(QStringLiteral("Altezza="), colonna));
        return 2 + 2 * punti * 25.4 / 72 + std::abs(spesCont);
    } catch (...) {
        return std::nullopt;
    }
}

// Builds a "Linea" specification with two-decimal coordinates; the trailing bar closes the last
// field.
QString lineaSpec(float x1, float y1, float x2, float y2, int32_t col, int16_t tipo, float spes) {
    return QStringLiteral("|x1=") + dueDecimali(x1) + QStringLiteral("|y1=") + dueDecimali(y1) +
           QStringLiteral("|x2=") + dueDecimali(x2) + QStringLiteral("|y2=") + dueDecimali(y2) +
           QStringLiteral("|Col=") + QString::number(col) + QStringLiteral("|TipoCont=") +
           QString::number(tipo) + QStringLiteral("|SpesCont=") + dueDecimali(spes) + BARRA;
}

}  // namespace

QString segnaposto(const QString& etichetta, qsizetype lunghezza, const QString& nCar,
                   bool taglia) {
    // Saturated: a width beyond the 16-bit range is no real field.
    const int w = vb::CInt(std::clamp(vb::Val(nCar) - 2, -32768.0, 32767.0));
    // Padding uses the label's own size, but the test uses lunghezza. Example: "Sconto" (6) with
    // NCar=10 gives w=8, so "S.to" is padded with 4 underscores to "<S.to____>". With "Cliente"
    // and NCar=10 the result is "<Cliente_>".
    if (w > 0 && lunghezza < w)
        return QLatin1Char('<') + etichetta +
               QString(std::max<qsizetype>(0, w - etichetta.size()), QLatin1Char('_')) +
               QLatin1Char('>');
    if (w <= 0 || !taglia) return QLatin1Char('<') + etichetta + QLatin1Char('>');
    // Example: "Descrizione" with NCar=8 gives w=6 and prints "<Descri>". A non-positive width, or
    // taglia false, prints the label whole.
    return QLatin1Char('<') + etichetta.left(w) + QLatin1Char('>');
}

void stampaObjModel(clsModStampa& j, const QString& o, const QString& s, bool a) {
    // "Campo Colonna" must be tested before "Campo", since both are prefixes of it. Names matching
    // no branch do nothing.
    if (o.startsWith(QLatin1String("Campo Colonna")))
        stampaCampoColonna(j, s, a);
    else if (o.startsWith(QLatin1String("Campo")))
        stampaCampo(j, o, s, a);
    else if (o == QLatin1String("Impostazioni Righe"))
        stampaLineeCorpoDoc(j, s, a);
    else if (!tipoRiepilogo(o).isEmpty())
        stampaRiepilogoIVA(j, s, tipoRiepilogo(o), a);
    else if (o == QLatin1String("Array Etichette"))
        stampaArrayEtichette(j, s, a);
    else if (o == QLatin1String("Codice a Barre"))
        stampaCodBarre(j, s, a);
    else if (vb::Trim(o) == QLatin1String("Rigo DDTMac"))
        stampaRigoDDTMac(j, s, a);
    else if (vb::Trim(o) == QLatin1String("IdCarcassa"))
        stampaIdCarcassa(j, QStringLiteral("IdCarcassa"), s, a);
}

void stampaCampo(clsModStampa& j, const QString& Oggetto, const QString& Specifica, bool Attivo) {
    // A true result means the command was only recorded, so nothing is drawn.
    if (j.registraComando(Oggetto, Specifica)) return;
    const QString nome = valore(QStringLiteral("Campo="), Specifica);
    QString s = Specifica;
    // The title uses the name read before the rewrite. s starts as the original, so a failure in
    // specCampo shows that, and a drawing failure shows the rewritten text.
    comando(j, QStringLiteral("Errore nella Stampa del Campo ") + nome, s, [&] {
        s = specCampo(Specifica);
        j.StampaTesto(s, Attivo);
    });
}

void stampaCampoColonna(clsModStampa& j, const QString& Specifica, bool Attivo) {
    if (j.registraComando(QStringLiteral("Campo Colonna"), Specifica)) return;
    const QString nome = valore(QStringLiteral("Campo="), Specifica);
    QString s = Specifica;
    comando(j, QStringLiteral("Errore nella Stampa del Campo Colonna ") + nome, s, [&] {
        riscriviColonna(s);
        j.StampaTesto(s, Attivo);
    });
}

// The page is looked up before the record check, so with no page shown even recording throws. For
// each column field the rows start one step below its Y, stepping by Altezza (upward when
// negative). Example: Y=100, Altezza=5, n=3 gives rows at 105, 110 and 115.
void stampaLineeCorpoDoc(clsModStampa& j, const QString& Specifica, bool Attivo) {
    const ClsPagina& pagina = paginaMostrata(j);
    if (j.registraComando(QStringLiteral("Impostazioni Righe"), Specifica)) return;
    comando(j, QStringLiteral("Errore nella Stampa delle Linee del Corpo del Documento"), Specifica,
            [&] {
                const int16_t n = intero16(QStringLiteral("NRighexPagina="), Specifica);
                const float a = numero(QStringLiteral("Altezza="), Specifica);
                const bool verticali =
                    valore(QStringLiteral("Linee Verticali="), Specifica) == QLatin1String("SI");
                const bool orizzontali =
                    valore(QStringLiteral("Linee Orizzontali="), Specifica) == QLatin1String("SI");
                const int32_t col = colore(QStringLiteral("Col="), Specifica);
                const int16_t tipo = intero16(QStringLiteral("TipoCont="), Specifica);
                const float spes = numero(QStringLiteral("SpesCont="), Specifica);
                // A copy: drawing may not change the page, but the list must outlive it.
                const QList<ComandoPtr> comandi = pagina.Comandi();
                const platform::Surface& superficie = j.uscita();
                // A negative scale height puts the top below the origin; min and max give the page
                // span either way.
                const double cima = std::min(superficie.scaleTop(),
                                             superficie.scaleTop() + superficie.scaleHeight());
                const double fondo = std::max(superficie.scaleTop(),
                                              superficie.scaleTop() + superficie.scaleHeight());
                for (const ComandoPtr& c : comandi) {
                    if (!c->NomeComando.startsWith(QLatin1String("Campo Colonna"))) continue;
                    const QString& cs = c->StringaComando;
                    const float xl = numero(QStringLiteral("x1="), cs);
                    const float xr = numero(QStringLiteral("x2="), cs);
                    const float y0 = numero(QStringLiteral("Y="), cs);
                    const QStringList campi = cs.split(BARRA);
                    const std::optional<double> margine = margineRighe(cs, spes);
                    // Rows wholly beyond the page draw nothing, and the rows only move
                    // away from it: a grid taller than the page costs the rows it shows.
                    auto sullaPagina = [&](double da, double a) {
                        return !margine || (std::max(da, a) >= cima - *margine &&
                                            std::min(da, a) <= fondo + *margine);
                    };
                    auto oltre = [&](double y) {
                        return margine &&
                               ((a > 0 && y > fondo + *margine) || (a < 0 && y < cima - *margine));
                    };
                    // The row text with its own "Y=", made at the first row that needs it.
                    QString primaY, dopoY;
                    float y = y0;
                    for (int r = 1; r <= n; ++r) {
                        y += a;
                        if (oltre(y)) break;
                        if (!sullaPagina(y, y)) continue;
                        // Each row gets its line. Field copies are made only for rows 1 to n-1, so
                        // in the example the copies sit at 105 and 110.
                        if (orizzontali)
                            j.stampaLinea(lineaSpec(xl, y, xr, y, col, tipo, spes), Attivo);
                        if (r < n) {
                            // Field 4 of the column specification is taken to be its "Y=" key, and
                            // the copy keeps fields 1 to 3 and 5 to 16. A specification with fewer
                            // than 17 fields throws ErrIndice here.
                            if (primaY.isEmpty()) {
                                primaY = QString(BARRA);
                                for (int i = 1; i <= 3; ++i) primaY += campo(campi, i) + BARRA;
                                primaY += QStringLiteral("Y=");
                                dopoY = QString(BARRA);
                                for (int i = 5; i <= 16; ++i) dopoY += campo(campi, i) + BARRA;
                            }
                            // The copy goes through stampaCampoColonna, so it is rewritten like
                            // any column field and a failure of its own is shown there.
                            stampaCampoColonna(j, primaY + vb::CStr(y) + dopoY, Attivo);
                        }
                    }
                    if (verticali) {
                        for (int r = 1; r <= n; ++r) {
                            // Row r spans from Y+(r-1)·Altezza to Y+r·Altezza. In the example that
                            // is 100–105, 105–110 and 110–115, each drawn at both column edges.
                            const float ya = y0 + (r - 1) * a;
                            const float yb = y0 + r * a;
                            if (oltre(std::min(ya, yb)) && oltre(std::max(ya, yb))) break;
                            if (!sullaPagina(ya, yb)) continue;
                            j.stampaLinea(lineaSpec(xl, ya, xl, yb, col, tipo, spes), Attivo);
                            j.stampaLinea(lineaSpec(xr, ya, xr, yb, col, tipo, spes), Attivo);
                        }
                    }
                }
            });
}

void stampaRiepilogoIVA(clsModStampa& j, const QString& Specifica, const QString& ImponImpost,
                        bool Attivo) {
    const QString nome =
        ImponImpost == QLatin1String("Impon")    ? QStringLiteral("Riepilogo Imponibile IVA")
        : ImponImpost == QLatin1String("Impost") ? QStringLiteral("Riepilogo Imposta x AliquotaIVA")
                                                 : QString();
    // No replay would know what to draw for another kind: it is refused, also on paper.
    if (nome.isEmpty()) throw Errore(ErrChiamataNonValida);
    // The mapped name, not the kind, is what gets recorded.
    if (j.registraComando(nome, Specifica)) return;
    QString s = Specifica;
    comando(j, QStringLiteral("Errore nella Stampa del Riepilogo IVA"), s, [&] {
        s = specRiepilogo(Specifica, ImponImpost);
        j.StampaTesto(s, Attivo);
    });
}

void stampaIdCarcassa(clsModStampa& j, const QString& IdCarcassa, const QString& Specifica,
                      bool Attivo) {
    // The literal "IdCarcassa" as identifier prints kIdCampione; any other value prints its own
    // characters.
    if (j.registraComando(QStringLiteral("IdCarcassa"), Specifica)) return;
    QString s = Specifica;
    comando(j, QStringLiteral("Errore nella Stampa dell'IdCarcassa"), s, [&] {
        s = specIdCarcassa(IdCarcassa, Specifica);
        j.StampaTesto(s, Attivo);
    });
}

void stampaRigoDDTMac(clsModStampa& j, const QString& Specifica, bool Attivo) {
    if (j.registraComando(QStringLiteral("Rigo DDTMac"), Specifica)) return;
    QString s = Specifica;
    comando(j, QStringLiteral("Errore nella Stampa del Rigo DDT"), s, [&] {
        s = specRigo(Specifica);
        j.StampaTesto(s, Attivo);
    });
}

void stampaArrayEtichette(clsModStampa& j, const QString& Specifica, bool Attivo) {
    // Draws every copyable object of the shown page nx × ny times; cell (i,j) is shifted by
    // ((i-1)·DX, (j-1)·DY). Cell (1,1) has zero offset, so each object is drawn once more in its
    // own place.
    const ClsPagina& pagina = paginaMostrata(j);
    if (j.registraComando(QStringLiteral("Array Etichette"), Specifica)) return;
    QString nomeObj, specObj;
    try {
        // Counts below 1 become 1 and negative spacings become 0. Both counts come from 16-bit
        // values, so nx·ny is at most 32767², about 1.07e9, which fits in int for the check below.
        const int nx = std::max<int>(1, intero16(QStringLiteral("NX="), Specifica));
        const float dx = std::max(0.0f, numero(QStringLiteral("DX="), Specifica));
        const int ny = std::max<int>(1, intero16(QStringLiteral("NY="), Specifica));
        const float dy = std::max(0.0f, numero(QStringLiteral("DY="), Specifica));
        if (nx * ny > kMaxEtichette) throw Errore(ErrOverflow);
        const QList<ComandoPtr> comandi = pagina.Comandi();
        for (const ComandoPtr& c : comandi) {
            // Both are kept outside the try so the message names the object and the cell text in
            // use when the failure happened.
            nomeObj = c->NomeComando;
            specObj = c->StringaComando;
            const int e = puntiDaSpostare(c);
            if (e <= 0) continue;
            const Spostamento spostamento(c->StringaComando, e);
            for (int i = 1; i <= nx; ++i) {
                for (int jj = 1; jj <= ny; ++jj) {
                    specObj = spostamento.spostata((i - 1) * dx, (jj - 1) * dy);
                    disegnaOggetto(j, nomeObj, specObj, Attivo);
                }
            }
        }
    } catch (...) {
        mostra(j, QStringLiteral("Errore nella Stampa degli Oggetti Array") + LF +
                      descrizione(std::current_exception()) + LF + QStringLiteral("Oggetto: ") +
                      nomeObj + LF + QStringLiteral("Specifica di Stampa:") + LF + specObj);
    }
}

void stampaCodBarre(clsModStampa& j, const QString& Specifica, bool Attivo) {
    if (j.registraComando(QStringLiteral("Codice a Barre"), Specifica)) return;
    comando(j, QStringLiteral("Errore nella Stampa del Codice a Barre."), Specifica, [&] {
        const QString codice = codiceStampato(Specifica);
        // A non-positive height draws nothing, but only after every key has been checked.
        if (numero(QStringLiteral("Altezza="), Specifica) <= 0) return;
        // The first occurrence of a key wins: the encoded string, whole.
        const QString s = QStringLiteral("|Testo=") + codice + QStringLiteral("|NCar=0") +
                          (Specifica.startsWith(BARRA) ? Specifica : BARRA + Specifica);
        // Covers only this drawing call; the factor is restored when the lambda ends.
        SenzaFattoreTesto senzaFc(j);
        j.StampaTesto(s, Attivo);
    });
}

QString testoStampato(const QString& o, const QString& s) {
    // Any failure of a rewrite yields an empty text instead of an exception.
    auto oppure = [](const std::function<QString()>& f) {
        try {
            return f();
        } catch (...) {
            return QString();
        }
    };
    return oppure([&]() -> QString {
        QString r;
        if (o.startsWith(QLatin1String("Campo Colonna"))) {
            r = s;
            riscriviColonna(r);
        } else if (o.startsWith(QLatin1String("Campo"))) {
            r = specCampo(s);
        } else if (!tipoRiepilogo(o).isEmpty()) {
            r = specRiepilogo(s, tipoRiepilogo(o));
        } else if (vb::Trim(o) == QLatin1String("Rigo DDTMac")) {
            r = specRigo(s);
        } else if (vb::Trim(o) == QLatin1String("IdCarcassa")) {
            r = specIdCarcassa(QStringLiteral("IdCarcassa"), s);
        } else if (o == QLatin1String("Codice a Barre")) {
            // The barcode string is returned directly; codiceStampato has already applied NCar.
            return codiceStampato(s);
        } else {
            return QString();
        }
        QString t = valore(QStringLiteral("Testo="), r);
        const int16_t n = intero16(QStringLiteral("NCar="), r);
        // Example: a "Testo=" of "<Cliente_>" with NCar=5 returns "<Clie".
        return n > 0 ? t.left(n) : t;
    });
}

QSizeF misuraTestoStampato(const QString& o, const QString& s) {
    const QString t = testoStampato(o, s);
    // QFontMetricsF needs a QGuiApplication. Without one, or with no text, the size is empty.
    if (t.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QSizeF();
    try {
        const float punti = numero(QStringLiteral("Altezza="), s);
        // Also catches NaN, which fails every comparison.
        if (!(punti > 0)) return QSizeF();
        QFont f(valore(QStringLiteral("Carattere="), s));
        // A large em keeps the metrics' rounding out of the result.
        constexpr int em = 1000;
        f.setPixelSize(em);
        f.setBold(booleano(QStringLiteral("Grassetto="), s));
        f.setItalic(booleano(QStringLiteral("Corsivo="), s));
        const QFontMetricsF m(f);
        const double mmPerEm = punti * 25.4 / 72.0;
        // Example: Altezza 12 points is about 4.23 mm per em, so a text 500 px wide at an em of
        // 1000 px measures about 2.12 mm. height() covers ascent plus descent, so it can exceed
        // one em.
        return QSizeF(m.horizontalAdvance(t) / em * mmPerEm, m.height() / em * mmPerEm);
    } catch (...) {
        return QSizeF();
    }
}

}  // namespace velmora::campi
