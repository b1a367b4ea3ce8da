/*
 * Computes the preview window's numbers with no widget involved: zoom list entries, where and how
 * large the page picture sits within its 10 mm margins, the scroll limits, the shadow and the
 * picture's scale. It also lays out the ruler's ticks and labels in pixels, gives the background
 * shades, and parses typed pages, ranges and captions. Nothing here keeps state, and callers such
 * as the page area pass every size in.
 */
#include "GeometriaAnteprima.h"

#include <algorithm>
#include <cmath>

#include "VbConv.h"
#include "clsModStampa.h"

namespace velmora::anteprima {

namespace {
// 79 entries starting at 10 in steps of 5 end at 10 + 5 × 78 = 400.
constexpr int zoomMinimo = 10;
constexpr int passoZoom = 5;
constexpr int vociZoom = 79;
}  // namespace

QList<int> percentualiZoom() {
    QList<int> l;
    l.reserve(vociZoom);
    for (int i = 0; i < vociZoom; ++i) l << zoomMinimo + passoZoom * i;
    return l;
}

QString testoZoom(int percentuale) {
    return QString::number(percentuale) + QStringLiteral(" %");
}

int indiceZoom(int percentuale) {
    const QString inizio = testoZoom(percentuale);
    const QList<int> l = percentualiZoom();
    // Each text ends in " %", so "10 %" cannot match "100 %" and only an exact percentage is
    // found.
    for (int i = 0; i < l.size(); ++i)
        if (testoZoom(l[i]).startsWith(inizio)) return i;
    // (100 − 10) / 5 = 18, which is the index of 100 %.
    return (100 - zoomMinimo) / passoZoom;
}

int indiceAdatta(double altezzaAreaMm, double altezzaStampanteMm) {
    if (altezzaStampanteMm <= 0) return indiceZoom(100);
    // The largest zoom of the list at which the whole page height fits.
    const double p = (altezzaAreaMm - 20) * 100.0 / altezzaStampanteMm;
    // 20 mm of area are kept for the margins. With an area 300 high and a page 297 high, p is
    // 94.28 and i is floor(84.28 / 5) = 16, which is 90 %. An area that is too small clamps to 10
    // %, one that is too large to 400 %.
    const int i = static_cast<int>(std::floor((p - zoomMinimo) / passoZoom));
    return std::clamp(i, 0, vociZoom - 1);
}

GeometriaPagina calcolaGeometria(double larghezzaAreaMm, double altezzaAreaMm,
                                 double larghezzaStampanteMm, double altezzaStampanteMm, int zoom) {
    GeometriaPagina g;
    g.larghezza = clsModStampa::DimensionePagina(larghezzaStampanteMm, zoom);
    g.altezza = clsModStampa::DimensionePagina(altezzaStampanteMm, zoom);
    const int32_t x = vb::CLng((larghezzaAreaMm - 20 - g.larghezza) / 2);
    // This is half the free space after two 10 mm margins, plus the left margin: an area 200 wide
    // and a page 150 wide give 15 + 10 = 25. A page wider than the area stays at 10 and scrolls.
    g.PosBaseX = x < 0 ? 10 : x + 10;
    const int32_t y = vb::CLng((altezzaAreaMm - 20 - g.altezza) / 2);
    g.PosBaseY = y < 0 ? 10 : y + 10;
    g.left = g.PosBaseX;
    // With or without rulers the page stays centred: three base tops down, as
    // once done without rulers, pushed small pages out of the area.
    g.top = g.PosBaseY;
    // The scroll range is the page's excess over the area less its margins: an area 200 high and a
    // page 250 high give 70.
    g.maxScrollV = g.altezza > altezzaAreaMm - 20 ? vb::CInt(g.altezza - (altezzaAreaMm - 20)) : 0;
    g.maxScrollH =
        g.larghezza > larghezzaAreaMm - 20 ? vb::CInt(g.larghezza - (larghezzaAreaMm - 20)) : 0;
    return g;
}

QRectF rettangoloOmbra(double left, double top, double larghezza, double altezza, int zoom) {
    const double z = zoom <= 0 ? 100 : zoom;
    const double d = z / 100.0 * 2.0;
    // A zoom of 0 or less counts as 100. The offset is 2 at 100 % and grows with the zoom, and it
    // is added to the rounded corner: left 10.4 at 150 % gives 10 + 3 = 13.
    return QRectF(std::round(std::round(left) + d), std::round(std::round(top) + d), larghezza,
                  altezza);
}

float calcolaFattoreScala(double larghezzaPicMm, double altezzaPicMm, float LarghezzaFoglioCm,
                          float AltezzaFoglioCm) {
    float f = 1;
    if (larghezzaPicMm != LarghezzaFoglioCm || altezzaPicMm != AltezzaFoglioCm) {
        // A taller picture is scaled by its width, any other by its height: 105 mm wide against a
        // sheet 21 cm wide gives 105 / 21 / 10 = 0.5. A zero sheet side yields 0, which then
        // becomes the tiny fallback.
        if (altezzaPicMm > larghezzaPicMm)
            f = LarghezzaFoglioCm != 0 ? float(larghezzaPicMm / LarghezzaFoglioCm / 10) : 0;
        else
            f = AltezzaFoglioCm != 0 ? float(altezzaPicMm / AltezzaFoglioCm / 10) : 0;
    }
    return f > 0 ? f : 0.00000001f;
}

QList<Tacca> tacche(double lunghezzaPicMm, int zoom) {
    const double z = zoom <= 0 ? 100 : zoom;
    // This turns the screen length back into paper millimetres: 420 at 200 % is 210. n then adds 5
    // more ticks past the end.
    const double scala = lunghezzaPicMm * 100.0 / z;
    QList<Tacca> l;
    const int32_t n = vb::CLng(scala + 5);
    for (int i = 0; i <= n; ++i) {
        Tacca t;
        t.i = i;
        // All three kinds of tick are centred on unit 7 of the strip: centimetres run from 2 to
        // 12, half centimetres from 4 to 10 and millimetres from 6 to 8.
        if (i % 10 == 0) {
            t.da = 2;
            t.a = 12;
            t.numero = true;
        } else if (i % 5 == 0) {
            t.da = 4;
            t.a = 10;
        } else {
            t.da = 6;
            t.a = 8;
        }
        l << t;
    }
    return l;
}

DisegnoRighello disegnoRighello(double lunghezzaPicMm, int zoom, double pixelPerMm, double spessore,
                                bool verticale, QSizeF cifra) {
    DisegnoRighello d;
    const double z = zoom <= 0 ? 100 : zoom;
    const double pxCarta = pixelPerMm * z / 100.0;  // pixels per paper millimetre
    if (pxCarta <= 0 || spessore <= 0) return d;
    const double unita = spessore / 15.0;
    constexpr double minimoTacche = 3.0;  // pixels between two ticks
    constexpr double staccoNumero = 2.0;  // between a tick and its number
    constexpr double spazioNumeri = 4.0;  // between two numbers
    // The first step whose ticks lie at least 3 px apart wins, and 100 stays when none does. At
    // 0.945 px per paper millimetre, a step of 1 gives 0.945 px and a step of 5 gives 4.7 px, so
    // ticks fall every 5 mm.
    for (int passo : {1, 5, 10, 50, 100}) {
        d.passoTacche = passo;
        if (passo * pxCarta >= minimoTacche) break;
    }
    const QList<Tacca> tutte = tacche(lunghezzaPicMm, zoom);
    const int massimo = tutte.isEmpty() ? 0 : tutte.last().i;
    // The longest number decides how far apart numbers must be.
    const int cifreMassime = QString::number(massimo / 10).size();
    // Along the vertical strip a label takes up one text height; along the horizontal strip it
    // takes the width of its longest number.
    const double ingombro = verticale ? cifra.height() : cifra.width() * cifreMassime;
    // Labels follow the same rule: the step must clear the label plus the 2 px and 4 px gaps,
    // otherwise 100 stays.
    for (int passo : {10, 20, 50, 100}) {
        d.passoNumeri = passo;
        if (passo * pxCarta >= ingombro + staccoNumero + spazioNumeri) break;
    }

    for (const Tacca& t : tutte) {
        if (!t.numero || t.i == 0 || t.i % d.passoNumeri != 0) continue;
        DisegnoRighello::Numero n;
        n.i = t.i;
        n.testo = QString::number(t.i / 10);
        const double w = cifra.width() * n.testo.size(), h = cifra.height();
        const double lungo = t.i * pxCarta + staccoNumero;
        // Across: 7 units in, kept between the strip's two edge lines.
        const double fine = 0.97 * spessore - 2;
        if (verticale)
            n.riquadro = QRectF(std::max(1.0, std::min(7 * unita, fine - w)), lungo, w, h);
        else
            n.riquadro = QRectF(lungo, std::max(1.0, std::min(7 * unita, fine - h)), w, h);
        // A number cut by the end of the page would read as another.
        if ((verticale ? n.riquadro.bottom() : n.riquadro.right()) > lunghezzaPicMm * pixelPerMm)
            continue;
        d.numeri << n;
    }
    for (const Tacca& t : tutte) {
        if (t.i % d.passoTacche != 0) continue;
        const double lungo = t.i * pxCarta;
        const double da = t.da * unita, a = t.a * unita;
        bool coperta = false;
        for (const DisegnoRighello::Numero& n : d.numeri) {
            if (n.i == t.i) continue;  // its own tick stands beside it
            const QRectF& r = n.riquadro;
            const double l0 = verticale ? r.top() : r.left();
            const double l1 = verticale ? r.bottom() : r.right();
            const double c0 = verticale ? r.left() : r.top();
            const double c1 = verticale ? r.right() : r.bottom();
            // A tick is dropped when it lies within 2 px, along the strip, of another label's box
            // and overlaps that box across the strip.
            if (lungo > l0 - 2 && lungo < l1 + 2 && a > c0 && da < c1) {
                coperta = true;
                break;
            }
        }
        if (!coperta) d.tacche << DisegnoRighello::Segmento{t.i, lungo, da, a};
    }
    return d;
}

QColor coloreSfondo(int k, double altezzaAreaMm, bool modello) {
    const double v0 = altezzaAreaMm > 500 ? 10 : 0;
    // Lines step by 0.245 from k + 1: k = 0 gives 0 and k = 1000 gives 245, or 10 and 255 for
    // areas taller than 500 mm.
    const int v = std::clamp(static_cast<int>(std::lround(v0 + 0.245 * (k + 1))), 0, 255);
    return modello ? QColor(v, v, v) : QColor(0, v, 255);
}

std::optional<int32_t> paginaDigitata(const QString& testo, int32_t totale) {
    // "3 / 10" reads as 3, while 0, a negative number or one past the total gives no page.
    const double v = vb::Val(testo);
    if (v > 0 && v <= totale) return vb::CLng(v);
    return std::nullopt;
}

Intervallo leggiIntervallo(const std::optional<QString>& risposta, int32_t totale) {
    Intervallo r;
    // A cancelled or blank answer ends the request; any other answer without a dash asks again.
    if (!risposta || vb::Trim(*risposta).isEmpty()) return r;
    const int trattino = risposta->indexOf(QLatin1Char('-'));
    r.esito = Intervallo::Ripeti;
    if (trattino < 0) return r;
    const QString a = vb::Trim(risposta->left(trattino));
    const QString b = vb::Trim(risposta->mid(trattino + 1));
    // Parts that are not whole numbers, or pages outside the document, ask again.
    bool okA = false, okB = false;
    const int32_t prima = a.toInt(&okA);
    const int32_t ultima = b.toInt(&okB);
    // "2-5" with 10 pages prints pages 2 to 5, while "5-2", "0-3" and "2-11" ask again. "2-3-4"
    // asks again too, because "3-4" is not a whole number.
    if (!okA || !okB || ultima < prima || prima < 1 || ultima > totale) return r;
    r.esito = Intervallo::Stampa;
    r.prima = prima;
    r.ultima = ultima;
    return r;
}

bool modoModello(const QString& TipoDocumento) {
    return TipoDocumento.left(7) == QLatin1String("Modello");
}

QString titoloFinestra(const QString& NomeSoftware, const QString& TipoDocumento,
                       const QString& NomeDocumento) {
    const QString inizio = QStringLiteral("[") + NomeSoftware + QStringLiteral("] - ");
    const QChar q = QLatin1Char('"');
    if (modoModello(TipoDocumento)) {
        if (NomeDocumento.isEmpty())
            return inizio + QStringLiteral("Gestore Modelli di Stampa Documenti [Vortanel]");
        // Mid from character 8 skips "Modello", so "Modello Generico" gives "Generico" once
        // trimmed.
        return inizio + QStringLiteral("Modello di Stampa (") +
               vb::Trim(vb::Mid(TipoDocumento, 8, 100)) + QStringLiteral(") - File: ") + q +
               NomeDocumento + q;
    }
    if (NomeDocumento.isEmpty()) return inizio + QStringLiteral("Anteprima di Stampa [Vortanel]");
    return inizio + QStringLiteral("Anteprima di Stampa [Vortanel] - ") + TipoDocumento +
           QStringLiteral(" - File: ") + q + NomeDocumento + q;
}

}  // namespace velmora::anteprima
