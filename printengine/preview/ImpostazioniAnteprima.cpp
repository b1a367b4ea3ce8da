/*
 * Moves the preview window's stored settings and the default object attributes between the
 * settings store and the structs ImpostazioniForm and AttributiPredefiniti. Every read goes
 * through leggi. The helpers flag, posizione, intero, reale and booleano each parse one text with
 * the VB-style numeric test, then either replace a field or keep the value it already holds. The
 * writers produce forms the readers accept: QString::number for integer fields, vb::CStr for the
 * floats, and the words True and False for the booleans.
 */
#include "ImpostazioniAnteprima.h"

#include <QSize>

#include <cmath>
#include <limits>

#include "SettingsStore.h"
#include "VbConv.h"
#include "clsModStampa.h"

namespace velmora::anteprima {

namespace {

// Every entry is keyed by the library's title plus a section and a key, whichever program is
// calling. predefinito is handed to the store as the text to use for an absent key.
QString leggi(platform::SettingsStore& s, const QString& sezione, const QString& chiave,
              const QString& predefinito) {
    return s.get(titoloLibreria(), sezione, chiave, predefinito);
}

// Yields nothing when vb::IsNumeric rejects the text, so each caller decides the fallback;
// otherwise the value as vb::CDbl converts it.
std::optional<double> numero(const QString& t) {
    if (!vb::IsNumeric(t)) return std::nullopt;
    return vb::CDbl(t);
}

// A flag: any non-zero number is on; anything else keeps the default.
int16_t flag(platform::SettingsStore& s, const QString& sezione, const QString& chiave,
             int16_t predefinito) {
    // The default also goes to the store as its own text, so an absent key converts back to the
    // default itself. A stored "-3" or "0.5" still collapses to 1.
    const std::optional<double> v = numero(leggi(s, sezione, chiave, QString::number(predefinito)));
    if (!v) return predefinito;
    return *v != 0 ? 1 : 0;
}

// One of the four placement values in the section frmStampa. The empty default text makes an
// absent key fail numero, so the screen-derived predefinito is used.
int32_t posizione(platform::SettingsStore& s, const QString& chiave, double predefinito) {
    const std::optional<double> v =
        numero(leggi(s, QStringLiteral("frmStampa"), chiave, QString()));
    // A value that is not finite, or is 2e9 or more in size, takes the default instead, which
    // keeps vb::CLng within the 32-bit range; a stored "3e9" gives the default.
    const double x = v && std::isfinite(*v) && std::abs(*v) < 2e9 ? *v : predefinito;
    return vb::CLng(x);
}

// Attributes: only a stored, non-empty text that converts replaces the value.
template <typename T>
void intero(platform::SettingsStore& s, const QString& sezione, const QString& chiave, T& out) {
    const std::optional<double> v = numero(leggi(s, sezione, chiave, QString()));
    if (!v || !std::isfinite(*v)) return;
    // std::round rounds halves away from zero, so a stored "2.5" becomes 3 and "-2.5" becomes -3.
    const double r = std::round(*v);
    // A value outside T's range is dropped rather than wrapped: a stored 70000 leaves an int16_t
    // field unchanged.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return;
    out = static_cast<T>(r);
}

void reale(platform::SettingsStore& s, const QString& sezione, const QString& chiave, float& out) {
    const std::optional<double> v = numero(leggi(s, sezione, chiave, QString()));
    // The same rule for the float thicknesses, with any size at 1e6 or above ignored.
    if (v && std::isfinite(*v) && std::abs(*v) < 1e6) out = static_cast<float>(*v);
}

// "True"/"False" as written; a number is true when not 0.
void booleano(platform::SettingsStore& s, const QString& sezione, const QString& chiave,
              bool& out) {
    // The text is trimmed and compared without case, so " true " and "FALSE" both count. A text
    // that is neither word nor a number leaves out unchanged.
    const QString t = leggi(s, sezione, chiave, QString()).trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        out = true;
    else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        out = false;
    else if (const std::optional<double> v = numero(t))
        out = *v != 0;
}

// Writes the words booleano matches before it tries a number.
QString testoBooleano(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

// Starts from ImpostaziniForm's member defaults and overwrites field by field. The screen size
// comes in the stored placement's unit, so a screen 28800 twips wide gives a default Left of 2880
// and a default Width of 23040.
ImpostazioniForm leggiImpostazioni(platform::SettingsStore& s, const QSize& schermo) {
    ImpostazioniForm v;
    v.Top = posizione(s, QStringLiteral("Top"), 0.1 * schermo.height());
    v.Left = posizione(s, QStringLiteral("Left"), 0.1 * schermo.width());
    v.Width = posizione(s, QStringLiteral("Width"), 0.8 * schermo.width());
    v.Height = posizione(s, QStringLiteral("Height"), 0.8 * schermo.height());

    const std::optional<double> z =
        numero(leggi(s, QStringLiteral("Zoom"), QStringLiteral("Valore"), QStringLiteral("100")));
    // A zoom that does not fit 16 bits keeps the member default of 100. The window later maps the
    // value onto a list entry through indiceZoom.
    if (z && vb::fitsInt16(*z)) v.ZoomIniziale = vb::CInt(*z);

    // Every panel is shown by default except the object list.
    v.vis_BarraStrumenti = flag(s, QStringLiteral("BarraStrumenti"), QStringLiteral("Attivo"), 1);
    v.vis_BarraCoordinate = flag(s, QStringLiteral("BarraCoordinate"), QStringLiteral("Attivo"), 1);
    v.vis_BarraComandi = flag(s, QStringLiteral("BarraComandi"), QStringLiteral("Attivo"), 1);
    v.vis_Righelli = flag(s, QStringLiteral("Righello"), QStringLiteral("Attivo"), 1);
    v.vis_DBoggetti = flag(s, QStringLiteral("DBoggetti"), QStringLiteral("Attivo"), 0);

    const std::optional<double> passo = numero(
        leggi(s, QStringLiteral("PassoGridStep"), QStringLiteral("Valore"), QStringLiteral("1")));
    // A negative step passes this test and is then raised to 1 below.
    if (passo && std::isfinite(*passo) && *passo < 1e6) {
        // Rounded to two decimals and then raised to at least 1: "1.234" becomes 1.23, and "0.256"
        // becomes 0.26 and then 1.
        const float p = static_cast<float>(std::round(*passo * 100) / 100);
        v.PassoGridStep = p < 1 ? 1 : p;
    }
    v.StepAttivo = flag(s, QStringLiteral("Step"), QStringLiteral("Attivo"), 0);
    v.GridAttivo = flag(s, QStringLiteral("Grid"), QStringLiteral("Attivo"), 0);
    v.OrtoAttivo = flag(s, QStringLiteral("Orto"), QStringLiteral("Attivo"), 0);

    const QString filtro = leggi(s, QStringLiteral("FiltroSelezione"), QStringLiteral("Tipo"),
                                 QStringLiteral("Inters"));
    // Only the three known selection modes survive; any other stored text becomes "Inters".
    v.FiltroSelezione = (filtro == QLatin1String("Ogget") || filtro == QLatin1String("Fines"))
                            ? filtro
                            : QStringLiteral("Inters");
    return v;
}

// Writes every field each time, in the same sections and keys that leggiImpostazioni reads, so the
// next read finds all of them.
void salvaImpostazioni(platform::SettingsStore& s, const ImpostazioniForm& v) {
    const QString app = titoloLibreria();
    const QString attivo = QStringLiteral("Attivo");
    const QString valore = QStringLiteral("Valore");
    s.save(app, QStringLiteral("frmStampa"), QStringLiteral("Top"), QString::number(v.Top));
    s.save(app, QStringLiteral("frmStampa"), QStringLiteral("Left"), QString::number(v.Left));
    s.save(app, QStringLiteral("frmStampa"), QStringLiteral("Width"), QString::number(v.Width));
    s.save(app, QStringLiteral("frmStampa"), QStringLiteral("Height"), QString::number(v.Height));
    s.save(app, QStringLiteral("Zoom"), valore, QString::number(v.ZoomIniziale));
    s.save(app, QStringLiteral("BarraStrumenti"), attivo, QString::number(v.vis_BarraStrumenti));
    s.save(app, QStringLiteral("BarraCoordinate"), attivo, QString::number(v.vis_BarraCoordinate));
    s.save(app, QStringLiteral("BarraComandi"), attivo, QString::number(v.vis_BarraComandi));
    s.save(app, QStringLiteral("Righello"), attivo, QString::number(v.vis_Righelli));
    s.save(app, QStringLiteral("DBoggetti"), attivo, QString::number(v.vis_DBoggetti));
    s.save(app, QStringLiteral("PassoGridStep"), valore, vb::CStr(v.PassoGridStep));
    s.save(app, QStringLiteral("Step"), attivo, QString::number(v.StepAttivo));
    s.save(app, QStringLiteral("Grid"), attivo, QString::number(v.GridAttivo));
    s.save(app, QStringLiteral("Orto"), attivo, QString::number(v.OrtoAttivo));
    s.save(app, QStringLiteral("FiltroSelezione"), QStringLiteral("Tipo"), v.FiltroSelezione);
}

// Only keys with usable values overwrite a. Callers therefore pass a struct that already holds
// defaults: either a fresh AttributiPredefiniti or the job's current attributes.
void leggiAttributi(platform::SettingsStore& s, AttributiPredefiniti& a) {
    const QString sup = QStringLiteral("Superfici");
    intero(s, sup, QStringLiteral("Tipo_Contorno"), a.tipo_contorno_Sup);
    reale(s, sup, QStringLiteral("Spessore_Contorno"), a.spes_contorno_Sup);
    intero(s, sup, QStringLiteral("Colore_Contorno"), a.col_contorno_Sup);
    intero(s, sup, QStringLiteral("Tipo_Campitura"), a.tipo_camp_Sup);
    intero(s, sup, QStringLiteral("Colore_Campitura"), a.col_camp_Sup);
    const QString lin = QStringLiteral("Linee");
    intero(s, lin, QStringLiteral("Tipo_Linea"), a.tipo_Linea);
    reale(s, lin, QStringLiteral("Spessore_Linea"), a.spes_Linea);
    intero(s, lin, QStringLiteral("Colore_Linea"), a.col_Linea);
    const QString tes = QStringLiteral("Testo");
    // A font name has no numeric form to check, so only an empty text is rejected.
    const QString carattere = leggi(s, tes, QStringLiteral("Carattere"), QString());
    if (!carattere.isEmpty()) a.CarattereTesto_gen = carattere;
    intero(s, tes, QStringLiteral("Dimensione"), a.DimensTesto_gen);
    booleano(s, tes, QStringLiteral("Grassetto"), a.BoldTesto_gen);
    booleano(s, tes, QStringLiteral("Corsivo"), a.CorsivoTesto_gen);
    booleano(s, tes, QStringLiteral("Barrato"), a.BarratoTesto_gen);
    booleano(s, tes, QStringLiteral("Sottolineato"), a.SottolineatoTesto_gen);
    intero(s, tes, QStringLiteral("Colore"), a.ColoreTesto_gen);
    booleano(s, tes, QStringLiteral("Opaco"), a.OpacoTesto_gen);
    intero(s, tes, QStringLiteral("Colore_Opaco"), a.ColoreOpacoTesto_gen);
}

// Writes only the group whose defaults dialog was just confirmed; the other groups keep their
// stored values.
void salvaAttributi(platform::SettingsStore& s, const AttributiPredefiniti& a,
                    GruppoAttributi gruppo) {
    const QString app = titoloLibreria();
    switch (gruppo) {
        case GruppoAttributi::Superfici: {
            const QString sup = QStringLiteral("Superfici");
            s.save(app, sup, QStringLiteral("Tipo_Contorno"), QString::number(a.tipo_contorno_Sup));
            s.save(app, sup, QStringLiteral("Spessore_Contorno"), vb::CStr(a.spes_contorno_Sup));
            s.save(app, sup, QStringLiteral("Colore_Contorno"),
                   QString::number(a.col_contorno_Sup));
            s.save(app, sup, QStringLiteral("Tipo_Campitura"), QString::number(a.tipo_camp_Sup));
            s.save(app, sup, QStringLiteral("Colore_Campitura"), QString::number(a.col_camp_Sup));
            break;
        }
        case GruppoAttributi::Linee: {
            const QString lin = QStringLiteral("Linee");
            s.save(app, lin, QStringLiteral("Tipo_Linea"), QString::number(a.tipo_Linea));
            s.save(app, lin, QStringLiteral("Spessore_Linea"), vb::CStr(a.spes_Linea));
            s.save(app, lin, QStringLiteral("Colore_Linea"), QString::number(a.col_Linea));
            break;
        }
        case GruppoAttributi::Testo: {
            const QString tes = QStringLiteral("Testo");
            s.save(app, tes, QStringLiteral("Carattere"), a.CarattereTesto_gen);
            s.save(app, tes, QStringLiteral("Dimensione"), QString::number(a.DimensTesto_gen));
            s.save(app, tes, QStringLiteral("Grassetto"), testoBooleano(a.BoldTesto_gen));
            s.save(app, tes, QStringLiteral("Corsivo"), testoBooleano(a.CorsivoTesto_gen));
            s.save(app, tes, QStringLiteral("Barrato"), testoBooleano(a.BarratoTesto_gen));
            s.save(app, tes, QStringLiteral("Sottolineato"),
                   testoBooleano(a.SottolineatoTesto_gen));
            s.save(app, tes, QStringLiteral("Colore"), QString::number(a.ColoreTesto_gen));
            s.save(app, tes, QStringLiteral("Opaco"), testoBooleano(a.OpacoTesto_gen));
            s.save(app, tes, QStringLiteral("Colore_Opaco"),
                   QString::number(a.ColoreOpacoTesto_gen));
            break;
        }
    }
}

}  // namespace velmora::anteprima
