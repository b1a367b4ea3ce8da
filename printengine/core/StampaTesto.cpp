// Text commands of the job: one line of text, a text wrapped to a width, the
// wrapping routine, text measuring and the printer's text-size factor.

#include "Errore.h"
#include "Prompter.h"
#include "Registry.h"
#include "RigheMemo.h"
#include "SettingsStore.h"
#include "Surface.h"
#include "ValoriComando.h"
#include "VbConv.h"
#include "clsModStampa.h"
#include "testo.h"

namespace velmora {

using namespace com;

namespace {

const QChar LF = QLatin1Char('\n');
const QChar CR = QLatin1Char('\r');
constexpr int32_t VerdeChiaro = 65280;
constexpr int32_t Grigio = 8421504;

QString str(BSTR* b) {
    return b ? fromBstr(*b) : QString();
}

// Booleans are stored as -1 for true and 0 for false.
int16_t vbBool(bool b) {
    return b ? -1 : 0;
}

// The component methods go through this wrapper. An Errore becomes the HRESULT for its number,
// std::bad_alloc becomes E_OUTOFMEMORY, and anything else becomes E_FAIL; no message is shown.
HRESULT esito(const std::function<void()>& f) {
    try {
        f();
        return S_OK;
    } catch (const Errore& e) {
        return hresultFromErrorNumber(e.numero());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace

// --- Shared by every drawing command ---------------------------------------------

void clsModStampa::preambolo(platform::Surface& s) {
    // The point at the page origin only moves the current position: a dot there
    // would show on every page.
    s.setCurrentX(0);
    s.setCurrentY(0);
}

// Beeps, then shows one message: the command's line, the description, then the whole specification
// after a label.
void clsModStampa::erroreComando(const QString& riga, const QString& descr,
                                 const QString& Specifica) {
    servizi.prompter->beep();
    servizi.prompter->message(
        riga + LF + descr + LF + QStringLiteral("Specifica di Stampa:") + LF + Specifica,
        platform::vbOKOnly, titoloLibreria());
}

// Only Errore, std::bad_alloc and std::exception are caught. Any other thrown type leaves comando
// and reaches the caller's wrapper.
void clsModStampa::comando(const QString& riga, const QString& Specifica,
                           const std::function<void()>& f) {
    try {
        f();
    } catch (const Errore& e) {
        erroreComando(riga, e.descrizione(), Specifica);
    } catch (const std::bad_alloc&) {
        erroreComando(riga, descrizioneErrore(ErrMemoria), Specifica);
    } catch (const std::exception& e) {
        erroreComando(riga, QString::fromUtf8(e.what()), Specifica);
    }
}

// --- Text ------------------------------------------------------------------------------

void clsModStampa::StampaTesto(const QString& Specifica, bool Attivo) {
    if (registraComando(QStringLiteral("Testo"), Specifica)) return;
    comando(QStringLiteral("Errore nella Stampa del Testo."), Specifica, [&] {
        using namespace specifica;
        platform::Surface& s = uscita();
        preambolo(s);
        const float altezza = numero(QStringLiteral("Altezza="), Specifica);
        const float x = numero(QStringLiteral("x1="), Specifica);
        const float y = numero(QStringLiteral("y1="), Specifica);
        const int16_t nCar = intero16(QStringLiteral("NCar="), Specifica);
        QString t = testo(QStringLiteral("Testo="), Specifica);
        // A positive NCar keeps only that many leading characters. 0 or a negative value keeps the
        // whole text.
        if (nCar > 0) t = t.left(nCar);
        // Zero or negative height, or a blank text, draws nothing and is not an error.
        if (altezza <= 0 || vb::Trim(t).isEmpty()) return;

        ::testo o;
        o.DC = s.hDC();
        o.setAng_testo(intero32(QStringLiteral("Angolo="), Specifica));
        o.barrato_testo = vbBool(booleano(QStringLiteral("Barrato="), Specifica));
        o.bold_testo = vbBool(booleano(QStringLiteral("Grassetto="), Specifica));
        o.setCarattere_testo(testo(QStringLiteral("Carattere="), Specifica));
        o.colore_testo = colore(QStringLiteral("Col="), Specifica);
        // Same marking as the shapes use: an inactive text is VerdeChiaro, or Grigio when it
        // already is VerdeChiaro.
        if (!Attivo) o.colore_testo = o.colore_testo == VerdeChiaro ? Grigio : VerdeChiaro;
        o.corsivo_testo = vbBool(booleano(QStringLiteral("Corsivo="), Specifica));
        o.colore_opaco_testo = colore(QStringLiteral("ColoreOpaco="), Specifica);
        o.opaco_testo = vbBool(booleano(QStringLiteral("Opaco="), Specifica));
        o.sottolineato_testo = vbBool(booleano(QStringLiteral("Sottolineato="), Specifica));
        o.stringa_testo = t;
        // On the printer the height is scaled by fc. On the page picture it is scaled by the zoom
        // in FattoreScala instead.
        o.dimens_testo =
            suStampante()
                ? platform::printerTextHeight(altezza, fc, s.twipsPerPixelY())
                : platform::pictureTextHeight(altezza, condiviso.FattoreScala, s.twipsPerPixelY());
        o.pos_testox = float(s.toPixelsX(x));
        o.pos_testoy = float(s.toPixelsY(y));
        // The surface's colour and boldness are set to match before the text object draws on its
        // device context.
        s.setForeColor(gdi::COLORREF(o.colore_testo));
        s.setFontBold(o.bold_testo != 0);
        o.dis_testo();
    });
}

// Each line is printed through StampaTesto with a specification of its own: the line's Testo=,
// x1=, its y1=, then everything from "|Carattere=" on. A specification without "|Carattere="
// throws, since this method is not wrapped in comando.
void clsModStampa::StampaMemo(const QString& Specifica, bool Attivo) {
    using namespace specifica;
    const qsizetype inizio = Specifica.indexOf(QLatin1String("|Carattere="));
    if (inizio < 0) throw Errore(ErrChiamataNonValida);
    QString coda = Specifica.mid(inizio);
    const QString t = testo(QStringLiteral("Testo="), Specifica);
    const float x = numero(QStringLiteral("x1="), Specifica);
    float y = numero(QStringLiteral("y1="), Specifica);
    const int16_t n = intero16(QStringLiteral("NCar="), Specifica);
    const float passo = numero(QStringLiteral("Interlinea="), Specifica);
    // With no line width, nothing is printed.
    if (n <= 0) return;
    // A text written after the font would be copied into every line, where the
    // line's own "Testo=" hides it: it is left out, so that a line costs what it
    // holds and not the whole text.
    const qsizetype inTesto = Specifica.indexOf(QLatin1String("Testo="));
    // Example: with coda "|Carattere=Arial|Testo=abc|Altezza=3|", da is 17 and barra is 26.
    // "Testo=abc" is removed, leaving "|Carattere=Arial||Altezza=3|".
    if (inTesto >= inizio) {
        const qsizetype da = inTesto - inizio;
        const qsizetype barra = coda.indexOf(QLatin1Char('|'), da);
        if (barra > da) coda.remove(da, barra - da);
    }

    // The x part is formatted once. Only y changes from line to line.
    const QString prefissoX = QStringLiteral("|x1=") + dueDecimali(x) + QStringLiteral("|y1=");
    // Each printed line moves y down by Interlinea for the next one.
    auto riga = [&](const QString& r) {
        StampaTesto(QStringLiteral("|Testo=") + r + prefissoX + dueDecimali(y) + coda, Attivo);
        y += passo;
    };
    // A text shorter than the width and without a carriage return is printed as a single line.
    if (t.size() < n && !t.contains(CR)) {
        riga(t);
        return;
    }
    // The page height is read once: the lines do not change it.
    const double fondo = uscita().scaleHeight();
    RigheMemo righe(t, n);
    while (const std::optional<QString> r = righe.prossima()) {
        riga(*r);
        // Example: with fondo 280 and passo 5, a y of 277 after a line gives 282, which is over
        // 280. A notice is printed at y=280 instead of further lines.
        if (y + passo > fondo) {
            StampaTesto(QStringLiteral("|Testo=Rimanente Testo oltre la pagina.|x1=100|y1=") +
                            dueDecimali(fondo) +
                            QStringLiteral(
                                "|Carattere=Courier New|Altezza=8|Col=0|Angolo=0|Grassetto=False|"
                                "Sottolineato=False|Barrato=False|Corsivo=False|Opaco=True|"
                                "ColoreOpaco=") +
                            QString::number(VerdeChiaro) + QStringLiteral("|NCar=0|"),
                        Attivo);
            break;
        }
    }
}

QString clsModStampa::estraiRigaDescr(int16_t& nn, const QString& descrizione, int16_t nCar) {
    // Without a width no line can be cut: the text has no lines.
    RigheMemo righe(descrizione, nCar);
    std::optional<QString> riga;
    // Reads lines until the nn-th, 1-based. Example: nn=2 reads two lines and returns the second.
    // When nn is 0 or below, the loop only ends when the lines run out, so the result is empty.
    for (int k = 0; nn <= 0 || k < nn; ++k) {
        riga = righe.prossima();
        if (!riga) {
            // A line number past the text's end, or at 0 or below, sets nn to 0 and returns an
            // empty string.
            nn = 0;
            return QString();
        }
    }
    return *riga;
}

// The surface's own font; on the page picture at the zoom, so that the result is
// in millimetres of paper as on the printer.
float clsModStampa::TextWidth(const QString& sText) {
    platform::Surface& s = uscita();
    // A zoom of 1, or one that is 0 or below, counts as no zoom: the text is measured at the
    // surface's font size.
    if (suStampante() || condiviso.FattoreScala == 1 || condiviso.FattoreScala <= 0)
        return float(s.TextWidth(sText));
    const double punti = s.fontSize();
    // Example: a 10-point font at zoom 2 is measured at 20 points, then set back to 10 before
    // returning.
    s.setFontSize(punti * condiviso.FattoreScala);
    const double w = s.TextWidth(sText);
    s.setFontSize(punti);
    return float(w);
}

float clsModStampa::TextHeight(const QString& sText) {
    platform::Surface& s = uscita();
    if (suStampante() || condiviso.FattoreScala == 1 || condiviso.FattoreScala <= 0)
        return float(s.TextHeight(sText));
    const double punti = s.fontSize();
    s.setFontSize(punti * condiviso.FattoreScala);
    const double h = s.TextHeight(sText);
    s.setFontSize(punti);
    return float(h);
}

// The default "1" applies when the setting is absent. A stored value that is not a number throws
// Errore through comeNumero.
float clsModStampa::PercText() const {
    const QString t = servizi.settings->get(titoloLibreria(), QStringLiteral("FattoreStampa"),
                                            QStringLiteral("Testo"), QStringLiteral("1"));
    return specifica::comeNumero(t);
}

void clsModStampa::setPercText(float valore) {
    // Values outside (0, 1], including NaN, which fails both comparisons, are stored as 1.
    if (!(valore > 0 && valore <= 1)) valore = 1;
    servizi.settings->save(titoloLibreria(), QStringLiteral("FattoreStampa"),
                           QStringLiteral("Testo"), vb::CStr(valore));
}

void clsModStampa::setFc(float valore) {
    // Same range rule as PercText, but fc is only kept in memory. It scales text heights on the
    // printer.
    fc = (valore > 0 && valore <= 1) ? valore : 1.0f;
}

// --- Component face --------------------------------------------------------------------

HRESULT clsModStampa::StampaTesto(BSTR* Specifica, VARIANT_BOOL* Attivo) {
    if (!Attivo) return E_POINTER;
    return esito([&] { StampaTesto(str(Specifica), *Attivo != 0); });
}

HRESULT clsModStampa::StampaMemo(BSTR* Specifica, VARIANT_BOOL* Attivo) {
    if (!Attivo) return E_POINTER;
    return esito([&] { StampaMemo(str(Specifica), *Attivo != 0); });
}

HRESULT clsModStampa::estraiRigaDescr(int16_t* nn, BSTR* descrizione, int16_t* nCar, BSTR* result) {
    if (!nn || !nCar || !result) return E_POINTER;
    // nn is both read and written: it comes back as 0 when no line was found.
    return esito([&] { *result = toBstr(estraiRigaDescr(*nn, str(descrizione), *nCar)); });
}

HRESULT clsModStampa::TextWidth(BSTR* sText, float* result) {
    if (!result) return E_POINTER;
    return esito([&] { *result = TextWidth(str(sText)); });
}

HRESULT clsModStampa::TextHeight(BSTR* sText, float* result) {
    if (!result) return E_POINTER;
    return esito([&] { *result = TextHeight(str(sText)); });
}

HRESULT clsModStampa::put_PercText(float* value) {
    if (!value) return E_POINTER;
    return esito([&] { setPercText(*value); });
}

HRESULT clsModStampa::get_PercText(float* result) {
    if (!result) return E_POINTER;
    return esito([&] { *result = PercText(); });
}

HRESULT clsModStampa::get_fc(float* result) {
    if (!result) return E_POINTER;
    *result = fc;
    return S_OK;
}

HRESULT clsModStampa::put_fc(float value) {
    // Always succeeds. An out-of-range value is stored as 1.
    setFc(value);
    return S_OK;
}

}  // namespace velmora
