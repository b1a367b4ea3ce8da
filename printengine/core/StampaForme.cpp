// Shape and picture commands of the job: lines, rectangles, circles, arcs,
// polylines, filled surfaces and pictures from files.

#include <QFileInfo>
#include <QImageReader>

#include <array>

#include "Arco.h"
#include "Cerchio.h"
#include "Errore.h"
#include "Prompter.h"
#include "Registry.h"
#include "Rettangolo.h"
#include "Surface.h"
#include "ValoriComando.h"
#include "VbConv.h"
#include "clsModStampa.h"
#include "polilinea.h"
#include "superficie.h"

namespace velmora {

using namespace com;

namespace {

const QChar LF = QLatin1Char('\n');
constexpr int32_t VerdeChiaro = 65280;
constexpr int32_t Grigio = 8421504;
constexpr int32_t Bianco = 16777215;

// Active shapes keep their colour. Inactive ones are drawn in VerdeChiaro, or in Grigio when the
// colour already is VerdeChiaro, so an inactive shape never keeps its own colour.
int32_t evidenzia(int32_t colore, bool attivo) {
    if (attivo) return colore;
    return colore == VerdeChiaro ? Grigio : VerdeChiaro;
}

// A white outline would vanish on the paper.
int32_t nonBianco(int32_t colore) {
    // Only an exact match with Bianco becomes 0. Every other colour passes through unchanged.
    return colore == Bianco ? 0 : colore;
}

// Builds a vertex key such as "y3=". Keys for vertices 1 to 64 come from a table built once;
// higher numbers are formatted on each call.
QString chiave(QChar asse, int k) {
    // The first vertices' keys are made once: every replay asks for them.
    static const auto fatte = [] {
        // The table holds 128 keys: x keys in even slots and y keys in odd slots, so vertex k's x
        // key is at 2*(k-1).
        std::array<QString, 2 * 64> t;
        for (int i = 0; i < 64; ++i) {
            t[2 * i] = QLatin1Char('x') + QString::number(i + 1) + QLatin1Char('=');
            t[2 * i + 1] = QLatin1Char('y') + QString::number(i + 1) + QLatin1Char('=');
        }
        return t;
    }();
    // Example: chiave('y', 3) reads slot 2*2+1 = 5, which holds "y3=". With k = 65 the key is
    // formatted instead.
    if (k >= 1 && k <= 64) return fatte[2 * (k - 1) + (asse == QLatin1Char('y') ? 1 : 0)];
    return asse + QString::number(k) + QLatin1Char('=');
}

// The n vertices of a polyline or surface, the string read once for all of them.
std::vector<QPointF> vertici(const QString& specifica, int n) {
    // VerticiSpecifica scans the string once for every xk= and yk= key up to n. A vertex whose key
    // is absent, or has no closing bar, reads as 0.
    const VerticiSpecifica chiavi(specifica, n);
    std::vector<QPointF> v;
    // A zero or negative n reserves nothing, and the loop below adds no vertex.
    v.reserve(size_t(std::max(n, 0)));
    for (int k = 1; k <= n; ++k)
        v.emplace_back(chiavi.numero(QLatin1Char('x'), k), chiavi.numero(QLatin1Char('y'), k));
    return v;
}

// A null BSTR pointer gives an empty string, so every key lookup on it finds nothing.
QString str(BSTR* b) {
    return b ? fromBstr(*b) : QString();
}

// The first n vertices read with their numbered keys (x1=, y1=, ...).
template <int N>
void punti(const QString& specifica, float (&x)[N], float (&y)[N]) {
    // N comes from the array size. Vertices 1..N are read, and a missing key reads as 0. A value
    // that is not a number throws Errore, and the caller's comando reports it.
    for (int k = 0; k < N; ++k) {
        x[k] = specifica::numero(chiave(QLatin1Char('x'), k + 1), specifica);
        y[k] = specifica::numero(chiave(QLatin1Char('y'), k + 1), specifica);
    }
}

// Outline and fill of a rectangle or circle, read in this order; colours marked when inactive.
struct Contorno {
    int16_t tipo = 0;
    int16_t campitura = 0;
    int32_t colore = 0;
    int32_t coloreCampitura = 0;
    // This is the raw SpesCont value, before spessore converts it for the output.
    float spessore = 0;  // as written
};

// Both the outline colour and the fill colour get the inactive marking. Only the white check is
// left to applicaContorno.
Contorno leggiContorno(const QString& specifica, bool attivo) {
    using namespace specifica;
    Contorno c;
    c.tipo = intero16(QStringLiteral("TipoCont="), specifica);
    c.campitura = intero16(QStringLiteral("Campitura="), specifica);
    c.colore = evidenzia(colore(QStringLiteral("Col="), specifica), attivo);
    c.coloreCampitura = evidenzia(colore(QStringLiteral("ColCamp="), specifica), attivo);
    c.spessore = numero(QStringLiteral("SpesCont="), specifica);
    return c;
}

// Works for any shape with the five fields trattcont, campitura, colcont, colocampitura and
// spescont. Both colours lose white here, unlike stampaSuperficie, which keeps a white fill.
template <typename Forma>
void applicaContorno(Forma& f, const Contorno& c, float larghezza) {
    f.trattcont = c.tipo;
    f.campitura = c.campitura;
    f.colcont = nonBianco(c.colore);
    f.colocampitura = nonBianco(c.coloreCampitura);
    f.spescont = larghezza;
}

// Pixels per inch of the screen the natural size of a picture is measured on.
constexpr double kDpiSchermo = 96.0;

}  // namespace

// On the printer the width depends only on the written value. On the page picture it also follows
// the zoom in condiviso.FattoreScala.
float clsModStampa::spessore(double spesCont) {
    return suStampante() ? platform::printerLineWidth(spesCont)
                         : platform::pictureLineWidth(spesCont, condiviso.FattoreScala);
}

void clsModStampa::stampaLinea(const QString& Specifica, bool Attivo) {
    // When registraComando returns true, the command is not drawn here.
    if (registraComando(QStringLiteral("Linea"), Specifica)) return;
    // comando runs the lambda and shows any Errore or std::exception with this line and the
    // specification. Drawing stops at the step that threw, and nothing is rethrown.
    comando(QStringLiteral("Errore nella Stampa della Linea."), Specifica, [&] {
        using namespace specifica;
        platform::Surface& s = uscita();
        preambolo(s);
        float x[2], y[2];
        punti(Specifica, x, y);
        const float spes = numero(QStringLiteral("SpesCont="), Specifica);
        const int32_t col = evidenzia(colore(QStringLiteral("Col="), Specifica), Attivo);
        const int16_t tipo = intero16(QStringLiteral("TipoCont="), Specifica);
        // The converted width is rounded to a whole number of pixels by CLng before it reaches the
        // surface.
        s.setDrawWidth(vb::CLng(spessore(spes)));
        s.setDrawStyle(tipo);
        s.Line(x[0], y[0], x[1], y[1], gdi::COLORREF(nonBianco(col)));
    });
}

void clsModStampa::StampaRettangolo(const QString& Specifica, bool Attivo) {
    if (registraComando(QStringLiteral("Rettangolo"), Specifica)) return;
    comando(QStringLiteral("Errore nella Stampa del Rettangolo."), Specifica, [&] {
        using namespace specifica;
        platform::Surface& s = uscita();
        preambolo(s);
        Rettangolo r;
        // The vertex count is set before the four vertices are inserted with their numbers 1 to 4.
        r.setVertic(4);
        float x[4], y[4];
        punti(Specifica, x, y);
        const Contorno c = leggiContorno(Specifica, Attivo);
        const float w = spessore(c.spessore);
        // The shape draws on the surface's own device context, so it must be set before
        // disrettangolo.
        r.DC = s.hDC();
        for (int k = 0; k < 4; ++k)
            r.inser_vert_ret(float(s.toPixelsX(x[k])), float(s.toPixelsY(y[k])), k + 1);
        applicaContorno(r, c, w);
        r.disrettangolo();
    });
}

void clsModStampa::stampacerchio(const QString& Specifica, bool Attivo) {
    if (registraComando(QStringLiteral("Cerchio"), Specifica)) return;
    comando(QStringLiteral("Errore nella Stampa del Cerchio."), Specifica, [&] {
        using namespace specifica;
        platform::Surface& s = uscita();
        preambolo(s);
        float x[2], y[2];
        punti(Specifica, x, y);
        const Contorno cont = leggiContorno(Specifica, Attivo);
        const float w = spessore(cont.spessore);
        Cerchio c;
        c.DC = s.hDC();
        // All four with the horizontal conversion, as the circle always did.
        c.Xcentro = float(s.toPixelsX(x[0]));
        c.Ycentro = float(s.toPixelsX(y[0]));
        c.Xpunto = float(s.toPixelsX(x[1]));
        c.YPunto = float(s.toPixelsX(y[1]));
        applicaContorno(c, cont, w);
        c.discerchio();
    });
}

void clsModStampa::stampaarco(const QString& Specifica, bool Attivo) {
    if (registraComando(QStringLiteral("Arco"), Specifica)) return;
    // fallito stays true only if the lambda throws before Disarco returns. comando swallows that
    // error, so this flag alone tells that the arc failed.
    bool fallito = false;
    comando(QStringLiteral("Errore nella Stampa dell'Arco."), Specifica, [&] {
        using namespace specifica;
        fallito = true;
        platform::Surface& s = uscita();
        preambolo(s);
        float x[3], y[3];
        punti(Specifica, x, y);
        const int16_t tipo = intero16(QStringLiteral("TipoCont="), Specifica);
        const int32_t col = evidenzia(colore(QStringLiteral("Col="), Specifica), Attivo);
        const float w = spessore(numero(QStringLiteral("SpesCont="), Specifica));
        Arco a;
        a.DC = s.hDC();
        a.p1x = float(s.toPixelsX(x[0]));
        a.p1y = float(s.toPixelsY(y[0]));
        a.p2x = float(s.toPixelsX(x[1]));
        a.p2y = float(s.toPixelsY(y[1]));
        a.p3x = float(s.toPixelsX(x[2]));
        a.p3y = float(s.toPixelsY(y[2]));
        a.trattcont = tipo;
        a.colcont = nonBianco(col);
        a.spescont = w;
        a.Disarco();
        fallito = false;
    });
    // Only the arc marks errStampa on failure; the other shapes in this file report the error and
    // nothing more.
    if (fallito) errStampa = true;
}

void clsModStampa::stampaPolilinea(const QString& Specifica, bool Attivo) {
    if (registraComando(QStringLiteral("Polilinea"), Specifica)) return;
    comando(QStringLiteral("Errore nella Stampa della Polilinea."), Specifica, [&] {
        using namespace specifica;
        platform::Surface& s = uscita();
        preambolo(s);
        // The vertex count from nVert= drives the vertex reading, setVertic and the loop. With n
        // at 0 or below, the polyline gets no vertices.
        const int16_t n = intero16(QStringLiteral("nVert="), Specifica);
        const std::vector<QPointF> v = vertici(Specifica, n);
        const int32_t col = evidenzia(colore(QStringLiteral("Col="), Specifica), Attivo);
        const int16_t tipo = intero16(QStringLiteral("TipoCont="), Specifica);
        const float w = spessore(numero(QStringLiteral("SpesCont="), Specifica));
        polilinea p;
        p.setVertic(n);
        p.spescont = w;
        for (int k = 1; k <= n; ++k)
            p.inser_vert_pol(float(s.toPixelsX(v[k - 1].x())), float(s.toPixelsY(v[k - 1].y())), k);
        p.DC = s.hDC();
        p.colcont = nonBianco(col);
        p.trattcont = tipo;
        p.disPolyline();
    });
}

void clsModStampa::stampaSuperficie(const QString& Specifica, bool Attivo) {
    if (registraComando(QStringLiteral("Superficie"), Specifica)) return;
    comando(QStringLiteral("Errore nella Stampa della Superficie."), Specifica, [&] {
        using namespace specifica;
        platform::Surface& s = uscita();
        preambolo(s);
        const int16_t n = intero16(QStringLiteral("nVert="), Specifica);
        const std::vector<QPointF> v = vertici(Specifica, n);
        const int16_t tipo = intero16(QStringLiteral("TipoCont="), Specifica);
        const int16_t camp = intero16(QStringLiteral("Campitura="), Specifica);
        // hBrush= is read only when the fill is Immagine. For any other fill no such key is
        // parsed, so a bad value there cannot throw.
        const int32_t hBrush =
            camp == Immagine ? intero32(QStringLiteral("hBrush="), Specifica) : 0;
        const int32_t col = evidenzia(colore(QStringLiteral("Col="), Specifica), Attivo);
        const int32_t colCamp = evidenzia(colore(QStringLiteral("ColCamp="), Specifica), Attivo);
        const float w = spessore(numero(QStringLiteral("SpesCont="), Specifica));
        superficie p;
        p.DC = s.hDC();
        p.setVertic(n);
        p.spescont = w;
        for (int k = 1; k <= n; ++k)
            p.inser_vert_sup(float(s.toPixelsX(v[k - 1].x())), float(s.toPixelsY(v[k - 1].y())), k);
        // The outline still loses white, even though the fill below keeps it.
        p.colcont = nonBianco(col);
        p.trattcont = tipo;
        p.campitura = camp;
        p.hBmp = hBrush;
        // The fill keeps white: a white surface masks what lies under it.
        p.colocampitura = colCamp;
        p.disSup();
    });
}

// Cached images are matched on path, modification time and size, so a file rewritten in place is
// read again.
QImage clsModStampa::caricaImmagine(const QString& percorso, QString& errore) {
    const QFileInfo fi(percorso);
    if (std::optional<QImage> tenuta = immagini.trova(percorso, fi.lastModified(), fi.size()))
        return *tenuta;
    QImageReader r(percorso);
    // Applies the orientation stored in the file, so the picture is drawn upright.
    r.setAutoTransform(true);
    QImage img = r.read();
    if (img.isNull()) {
        // Only an unsupported format gets its own message. Every other read error carries the
        // reader's text.
        errore = r.error() == QImageReader::UnsupportedFormatError
                     ? QStringLiteral("Formato dell'immagine non riconosciuto")
                     : QStringLiteral("Immagine non valida (%1)").arg(r.errorString());
        // A failed read is not cached, so the next call tries the file again.
        return img;
    }
    immagini.metti(percorso, fi.lastModified(), fi.size(), img);
    return img;
}

// In the first phase, inside comando, the placement and path are read, and a missing file is
// reported there. Errors in drawing are collected and shown once at the end.
void clsModStampa::StampaImmagine(const QString& Specifica, bool Attivo) {
    if (registraComando(QStringLiteral("Immagine"), Specifica)) return;
    float x = 0, y = 0, L = 0, H = 0;
    QString percorso;
    bool esiste = false;
    comando(QStringLiteral("Errore nella Stampa dell'Immagine."), Specifica, [&] {
        using namespace specifica;
        preambolo(uscita());
        x = numero(QStringLiteral("x1="), Specifica);
        y = numero(QStringLiteral("y1="), Specifica);
        L = numero(QStringLiteral("L="), Specifica);
        H = numero(QStringLiteral("H="), Specifica);
        percorso = testo(QStringLiteral("Percorso="), Specifica);
        // The path as written: blanks around it are part of a name that does not exist.
        if (vb::Trim(percorso).isEmpty() || !QFileInfo(percorso).isFile()) {
            servizi.prompter->message(QStringLiteral("L'Immagine specificata: ") + percorso + LF +
                                          QStringLiteral(", non esiste."),
                                      platform::vbOKOnly, titoloLibreria());
            return;
        }
        esiste = true;
    });
    // esiste stays false after a missing file, and also after a parse error that comando already
    // reported.
    if (!esiste) return;

    // From here a failing step is reported at the end, after the others ran.
    QString errore;
    platform::Surface& s = uscita();
    try {
        const QImage img = caricaImmagine(percorso, errore);
        if (!img.isNull()) {
            // The natural size is used only when both L and H are 0. Pixels times 1440 over 96
            // give twips, and twips over 56.7 give millimetres. A picture 96 pixels wide gives
            // 1440 twips, about 25.4.
            if (L == 0 && H == 0) {
                L = float(img.width() * 1440.0 / kDpiSchermo / 56.7);
                H = float(img.height() * 1440.0 / kDpiSchermo / 56.7);
            }
            s.PaintPicture(img, x, y, L, H);
        }
    } catch (const std::exception& e) {
        // A failure of a later step replaces this message, so only the last error is shown.
        errore = QString::fromUtf8(e.what());
    }
    // Inactive pictures get a green frame 3 pixels wide along their rectangle. The previous draw
    // width is saved and set back afterwards.
    if (!Attivo) {
        try {
            const int w = s.drawWidth();
            s.setDrawWidth(3);
            const auto verde = gdi::COLORREF(VerdeChiaro);
            s.Line(x, y, x + L, y, verde);
            s.Line(x + L, y, x + L, y + H, verde);
            s.Line(x, y + H, x + L, y + H, verde);
            s.Line(x, y, x, y + H, verde);
            s.setDrawWidth(w);
        } catch (const std::exception& e) {
            errore = QString::fromUtf8(e.what());
        }
    }
    if (!errore.isEmpty())
        servizi.prompter->message(
            QStringLiteral("Errore nella stampa dell'Immagine specificata: ") + percorso + LF + LF +
                errore,
            platform::vbOKOnly, titoloLibreria());
}

// --- Component face --------------------------------------------------------------------

#define VELMORA_COMANDO(Nome)                                           \
    HRESULT clsModStampa::Nome(BSTR* Specifica, VARIANT_BOOL* Attivo) { \
        if (!Attivo) return E_POINTER;                                  \
        return protetto([&] {                                           \
            Nome(str(Specifica), *Attivo != 0);                         \
            return S_OK;                                                \
        });                                                             \
    }

// Each expansion is a component method that forwards to the QString overload of the same name. A
// null Attivo gives E_POINTER, and a null Specifica becomes an empty string.
VELMORA_COMANDO(stampaLinea)
VELMORA_COMANDO(StampaRettangolo)
VELMORA_COMANDO(stampacerchio)
VELMORA_COMANDO(stampaarco)
VELMORA_COMANDO(stampaPolilinea)
VELMORA_COMANDO(stampaSuperficie)
VELMORA_COMANDO(StampaImmagine)

#undef VELMORA_COMANDO

}  // namespace velmora
