/*
 * Checks and builds the objects of the report designer's line, surface, text and bar code dialogs.
 * Each confirm function reads the dialog caption to learn its purpose (insert, one object's
 * properties, several objects' properties or defaults) and its object type. It then runs its field
 * checks in a fixed order and stops at the first failure, warning through the context's prompter
 * and returning a result that keeps the dialog open on the named field. Past every check, concludi
 * closes the dialog; an insert first builds a '|'-separated key=value specification and records
 * it. The riempi functions load dialog values and a properties caption from selected objects'
 * specifications, and the last helpers build live previews.
 */
#include "RegoleDialoghi.h"

#include <QFileInfo>
#include <QImage>

#include "DeviceContext.h"
#include "Errore.h"
#include "UPCEAN.h"
#include "ValoriComando.h"
#include "VbConv.h"

namespace velmora {

using platform::vbExclamation;
using platform::vbOKOnly;
using platform::vbQuestion;
using platform::vbYes;
using platform::vbYesNo;

namespace {

const QString LF = QStringLiteral("\n");
// A field whose trimmed text equals this marker is passed over by several numeric and area checks
// of the text and bar code dialogs, so it is neither validated nor refused.
const QString VARI = QStringLiteral("Vari");

// Thin wrappers over the vb helpers; trimming, numeric tests and conversion keep exactly those
// helpers' behaviour.
QString T(const QString& s) {
    return vb::Trim(s);
}
bool numero(const QString& s) {
    return vb::IsNumeric(s);
}
double valore(const QString& s) {
    return vb::CDbl(s);
}
QString vf(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
// Three fixed decimals by the 0.000 pattern; the vertex coordinates of polylines, surfaces and
// circles are all stored through it.
QString tre(double x) {
    return vb::Format(x, QStringLiteral("0.000"));
}

// A result that leaves the dialog open: only campo is set, naming the control to go back to, while
// chiudi keeps its default, unlike chiudi() below, which sets it.
ConfermaDialogo resta(const QString& campo) {
    ConfermaDialogo c;
    c.campo = campo;
    return c;
}

// Always returns resta(campo). The beep and the OK-only warning appear only when the context has a
// prompter; without one the refusal is silent but still stops the confirm. With bip false the
// message is shown without the beep.
ConfermaDialogo rifiuta(const ContestoDialogo& ctx, const QString& testo, const QString& campo,
                        bool bip = true) {
    if (ctx.prompter) {
        if (bip) ctx.prompter->beep();
        ctx.prompter->message(testo, vbOKOnly | vbExclamation);
    }
    return resta(campo);
}

// A Yes/No question after a beep, true only for Yes. With no prompter it answers false, so any
// question that would let the user go on counts as a refusal.
bool conferma(const ContestoDialogo& ctx, const QString& testo) {
    if (!ctx.prompter) return false;
    ctx.prompter->beep();
    return ctx.prompter->message(testo, vbYesNo | vbQuestion) == vbYes;
}

// The closing result: sets chiudi and fills the outcome with its action, the object's name and,
// for inserts, its specification.
ConfermaDialogo chiudi(EsitoDialogo::Azione azione, const QString& nome,
                       const QString& specifica = {}) {
    ConfermaDialogo c;
    c.chiudi = true;
    c.esito.azione = azione;
    c.esito.nome = nome;
    c.esito.specifica = specifica;
    return c;
}

// Records a new object; a failure keeps the dialog open.
ConfermaDialogo registra(const ContestoDialogo& ctx, const QString& nome, const QString& spec) {
    // Only Errore is caught; other exceptions from the recorder reach the caller. The message uses
    // the error's own text, or the description looked up by its number when that text is empty,
    // and the returned result names no field.
    try {
        if (ctx.registra) ctx.registra(nome, spec);
    } catch (const Errore& e) {
        const QString descr =
            e.descrizione().isEmpty() ? descrizioneErrore(e.numero()) : e.descrizione();
        if (ctx.prompter)
            ctx.prompter->message(QStringLiteral("Impossibile Procedere") + LF + descr,
                                  vbOKOnly | vbExclamation);
        return resta(QString());
    }
    // Redrawing follows only a successful record, so a refused insert leaves the page as it was.
    if (ctx.ridisegna) ctx.ridisegna();
    return chiudi(EsitoDialogo::Inserito, nome, spec);
}

// The end of a confirmed dialog by its purpose: defaults and properties close naming
// the object `nome`; an insert records what `nuovo` makes (an empty name records nothing).
template <typename F>
ConfermaDialogo concludi(const ContestoDialogo& ctx, ScopoDialogo scopo, const QString& nome,
                         F&& nuovo) {
    // Both properties cases close with the type name given by the caller; Predefiniti, and any
    // value outside the listed cases, reaches the final return and closes with an empty name.
    switch (scopo) {
        case ScopoDialogo::ProprietaUno:
            return chiudi(EsitoDialogo::ProprietaOggetto, nome);
        case ScopoDialogo::ProprietaMolti:
            return chiudi(EsitoDialogo::ProprietaOggetti, nome);
        case ScopoDialogo::Inserisci: {
            // nuovo runs only on this branch, so a specification is built only for inserts and
            // only after every check has passed.
            const NuovoOggetto n = nuovo();
            if (n.nome.isEmpty()) return chiudi(EsitoDialogo::Annullato, QString());
            return registra(ctx, n.nome, n.specifica);
        }
        case ScopoDialogo::Predefiniti:
            break;
    }
    return chiudi(EsitoDialogo::Predefiniti, QString());
}

// Specifications join their key=value entries with '|'; the text and bar code dialogs refuse any
// free value holding that character with this message.
const QString BARRA_VIETATA = QStringLiteral("Il carattere \"|\" non è ammesso.");

// Full checks apply when one object's every field is edited: an insert or one object's properties.
// Several objects or defaults skip the coordinate and required-field checks.
bool pieno(ScopoDialogo s) {
    return s == ScopoDialogo::Inserisci || s == ScopoDialogo::ProprietaUno;
}

// The thickness field of both line dialogs: empty is 0, or unchanged with several objects.
std::optional<ConfermaDialogo> controllaSpessore(const ContestoDialogo& ctx, QString& spessore,
                                                 ScopoDialogo scopo, const QString& nonNumerico,
                                                 const QString& negativo) {
    // Trims the field. With several objects an empty thickness passes untouched, the state
    // contorno leaves when the selection differs; otherwise empty is written back as "0". Zero
    // passes and only values below zero are refused, both on Text1. Example: "  " in an insert
    // becomes "0" and passes; "-1" is refused.
    QString s = T(spessore);
    if (s.isEmpty()) {
        if (scopo == ScopoDialogo::ProprietaMolti) return std::nullopt;
        spessore = s = QStringLiteral("0");
    }
    if (!numero(s)) return rifiuta(ctx, nonNumerico, QStringLiteral("Text1"));
    if (valore(s) < 0) return rifiuta(ctx, negativo, QStringLiteral("Text1"));
    return std::nullopt;
}

std::optional<ConfermaDialogo> controllaVertici(const ContestoDialogo& ctx, const QStringList& xs,
                                                const QStringList& ys, bool cerchio) {
    // Walks to the end of the longer list; QStringList::value gives an empty string for the
    // missing entries of the shorter one, and those are checked like the rest. For a circle the X
    // of row 1 holds the "Raggio=" label set by riempiSuperficie, so only its Y, the radius, must
    // be numeric.
    for (int i = 0; i < xs.size() || i < ys.size(); ++i) {
        const bool raggio = cerchio && i == 1;
        if ((!raggio && !numero(xs.value(i))) || !numero(ys.value(i)))
            return rifiuta(ctx, QStringLiteral("Inserire coordinate con formato numerico corretto"),
                           QStringLiteral("List1"));
    }
    return std::nullopt;
}

// The outline entries shared by lines and surfaces, with no closing '|': callers append one, or
// the fill entries. TipoCont comes from the dialog style through tipoContDaStile, and contorno
// maps it back with stileDaTipoCont.
QString codaContorno(uint32_t colore, int stile, const QString& spessore) {
    return QStringLiteral("|Col=") + QString::number(colore) + QStringLiteral("|TipoCont=") +
           QString::number(tipoContDaStile(stile)) + QStringLiteral("|SpesCont=") + T(spessore);
}

// Writes n numbered vertex pairs starting at index 0 of both lists, each trimmed, parsed and given
// three decimals; n = 2 yields the shape |x1=…|y1=…|x2=…|y2=…. Callers pass the shorter list's
// size, or 4 for a rectangle.
QString vertici(const QStringList& xs, const QStringList& ys, int n) {
    QString s;
    for (int i = 0; i < n; ++i) {
        const QString k = QString::number(i + 1);
        s += QStringLiteral("|x") + k + QLatin1Char('=') + tre(valore(T(xs.value(i)))) +
             QStringLiteral("|y") + k + QLatin1Char('=') + tre(valore(T(ys.value(i))));
    }
    return s;
}

// "Proprietà X Selezionato" -> "X"; "Campi X" -> "Campo X".
QString tipoDaProprieta(const QString& caption) {
    // Cuts the prefix by its length without checking that it is there, then drops at most one of
    // the four endings. Example: "Proprietà Campi Cliente Selezionati" gives "Campi Cliente", then
    // "Campo Cliente".
    QString s = caption.mid(QStringLiteral("Proprietà ").size());
    for (const char* fine : {" Selezionato", " Selezionata", " Selezionati", " Selezionate"}) {
        if (s.endsWith(QLatin1String(fine))) {
            s.chop(int(qstrlen(fine)));
            break;
        }
    }
    if (s.startsWith(QStringLiteral("Campi "))) s = QStringLiteral("Campo ") + s.mid(6);
    return s;
}

}  // namespace

// Insert captions are tested first, then properties; any other caption means the defaults dialog.
// Among properties only a plural ending marks several objects: "Proprietà Linee Selezionate" is
// ProprietaMolti, "Proprietà Linea Selezionata" is ProprietaUno.
ScopoDialogo scopoDaCaption(const QString& caption) {
    if (caption.startsWith(QStringLiteral("Inserisci"))) return ScopoDialogo::Inserisci;
    if (caption.startsWith(QStringLiteral("Proprietà"))) {
        // The body-row grid is one object although its caption is plural.
        if (caption.contains(QStringLiteral("Impostazioni Righe")))
            return ScopoDialogo::ProprietaUno;
        if (caption.endsWith(QStringLiteral("Selezionati")) ||
            caption.endsWith(QStringLiteral("Selezionate")))
            return ScopoDialogo::ProprietaMolti;
        return ScopoDialogo::ProprietaUno;
    }
    return ScopoDialogo::Predefiniti;
}

// A defaults caption names no type. The remaining tests run in order and the first contained word
// wins; contains is case sensitive, so singular and plural forms are each listed.
TipoOggettoLinea tipoLineaDaCaption(const QString& c) {
    if (scopoDaCaption(c) == ScopoDialogo::Predefiniti) return TipoOggettoLinea::Nessuno;
    if (c.contains(QStringLiteral("Impostazioni Righe"))) return TipoOggettoLinea::Righe;
    if (c.contains(QStringLiteral("Polilinea")) || c.contains(QStringLiteral("Polilinee")))
        return TipoOggettoLinea::Polilinea;
    if (c.contains(QStringLiteral("Arco")) || c.contains(QStringLiteral("Archi")))
        return TipoOggettoLinea::Arco;
    if (c.contains(QStringLiteral("Linea")) || c.contains(QStringLiteral("Linee")))
        return TipoOggettoLinea::Linea;
    return TipoOggettoLinea::Nessuno;
}

// The stems cover both numbers: "Rettangol" matches Rettangolo and Rettangoli, "Cerchi" matches
// Cerchio and Cerchi, "Superfic" matches Superficie and Superfici.
TipoOggettoSuperficie tipoSuperficieDaCaption(const QString& c) {
    if (scopoDaCaption(c) == ScopoDialogo::Predefiniti) return TipoOggettoSuperficie::Nessuno;
    if (c.contains(QStringLiteral("Rettangol"))) return TipoOggettoSuperficie::Rettangolo;
    if (c.contains(QStringLiteral("Cerchi"))) return TipoOggettoSuperficie::Cerchio;
    if (c.contains(QStringLiteral("Superfic"))) return TipoOggettoSuperficie::Superficie;
    return TipoOggettoSuperficie::Nessuno;
}

// Order decides the type, since many captions contain several of these words. Column, SottoConti
// and Conti fields must come before the generic "Campo", which "Inserisci Campo SottoConti" also
// contains, and a caption holding both "Campo" and "Testo" is a field.
TipoOggettoTesto tipoTestoDaCaption(const QString& c) {
    using K = TipoOggettoTesto;
    if (scopoDaCaption(c) == ScopoDialogo::Predefiniti) return K::Nessuno;
    auto has = [&](const char* s) { return c.contains(QLatin1String(s)); };
    if (has("Impostazioni Righe")) return K::ImpostazioniRighe;
    // A delivery-note row is a data field recorded under its own name.
    if (has("Rigo DDTMac")) return K::CampoDocumento;
    if (has("Testo Esteso") || has("Testi Estesi")) return K::TestoEsteso;
    if (has("Data Stampa")) return K::DataStampa;
    if (has("Immagin")) return K::Immagine;
    if (has("Carcassa")) return K::IdCarcassa;
    if (has("Array Etichette")) return K::ArrayEtichette;
    if (has("Riepilogo")) return K::Riepilogo;
    if (has("Campo Colonna") || has("Campi Colonna")) return K::CampoColonna;
    if (has("SottoConti")) return K::CampoSottoConti;
    if (has("Campo Conti") || has("Campi Conti")) return K::CampoConti;
    if (has("Campo") || has("Campi")) return K::CampoDocumento;
    if (has("Testo") || has("Testi")) return K::Testo;
    return K::Nessuno;
}

// A vertex list entry: three decimals padded on the left to ten characters. rightJustified keeps
// longer text whole, so a six-character value gets four spaces and an eleven-character one none.
QString voceVertice(double x) {
    return tre(x).rightJustified(10);
}

// --- TipoLinea ------------------------------------------------------------------------

QString specificaLinea(const ValoriLinea& v, TipoOggettoLinea tipo) {
    // The outline tail closes with '|' and ends every line specification. Lines and arcs copy
    // their coordinate text trimmed but not reformatted, while polylines go through vertici.
    // Example line: "|x1=0|y1=5|x2=100|y2=5|Col=…|TipoCont=…|SpesCont=…|". Nessuno gives an empty
    // string.
    const QString coda = codaContorno(v.colore, v.stile, v.spessore) + QLatin1Char('|');
    switch (tipo) {
        case TipoOggettoLinea::Linea:
        case TipoOggettoLinea::Arco: {
            QString s = QStringLiteral("|x1=") + T(v.x1) + QStringLiteral("|y1=") + T(v.y1) +
                        QStringLiteral("|x2=") + T(v.x2) + QStringLiteral("|y2=") + T(v.y2);
            if (tipo == TipoOggettoLinea::Arco)
                s += QStringLiteral("|x3=") + T(v.x3) + QStringLiteral("|y3=") + T(v.y3);
            return s + coda;
        }
        case TipoOggettoLinea::Polilinea: {
            const int n = int(std::min(v.verticiX.size(), v.verticiY.size()));
            return QStringLiteral("|nVert=") + QString::number(n) +
                   vertici(v.verticiX, v.verticiY, n) + coda;
        }
        case TipoOggettoLinea::Righe:
            return QStringLiteral("|NRighexPagina=") + T(v.righe) + QStringLiteral("|Altezza=") +
                   T(v.altezza) + QStringLiteral("|Linee Verticali=") +
                   (v.lineeVerticali ? QStringLiteral("SI") : QStringLiteral("NO")) +
                   QStringLiteral("|Linee Orizzontali=") +
                   (v.lineeOrizzontali ? QStringLiteral("SI") : QStringLiteral("NO")) + coda;
        case TipoOggettoLinea::Nessuno:
            break;
    }
    return {};
}

// The checks run in this order and the first failure returns: thickness, row settings, end-point
// coordinates, polyline vertices. Row settings are checked in every scope; coordinates and
// vertices only in full scope.
ConfermaDialogo confermaLinea(const ContestoDialogo& ctx, ValoriLinea& v) {
    const ScopoDialogo scopo = scopoDaCaption(v.caption);
    const TipoOggettoLinea tipo = tipoLineaDaCaption(v.caption);
    if (auto r =
            controllaSpessore(ctx, v.spessore, scopo,
                              QStringLiteral("Inserire Spessore con Formato Numerico Corretto"),
                              QStringLiteral("Inserire Spessore > zero.")))
        return *r;
    if (tipo == TipoOggettoLinea::Righe) {
        // Both row values must be numeric and above zero; unlike the thickness, zero is refused
        // here.
        if (!numero(v.altezza))
            return rifiuta(ctx,
                           QStringLiteral("Inserire Altezza Righe con Formato Numerico Corretto"),
                           QStringLiteral("Text12"));
        if (valore(v.altezza) <= 0)
            return rifiuta(ctx, QStringLiteral("Inserire Altezza Righe > zero."),
                           QStringLiteral("Text12"));
        if (!numero(v.righe))
            return rifiuta(
                ctx, QStringLiteral("Inserire N° Righe x Pagina con Formato Numerico Corretto"),
                QStringLiteral("Text13"));
        if (valore(v.righe) <= 0)
            return rifiuta(ctx, QStringLiteral("Inserire Almeno 1 Riga"), QStringLiteral("Text13"));
    }
    if (pieno(scopo) && (tipo == TipoOggettoLinea::Linea || tipo == TipoOggettoLinea::Arco)) {
        struct Campo {
            const QString* testo;
            const char* nome;
            const char* messaggio;
        };
        // The first four entries are a line's end points; an arc also needs its intermediate
        // point, the last two, which is why n is 6 for arcs.
        const Campo campi[] = {
            {&v.x1, "Text5", "Inserire Ascissa X1 Punto Iniziale con Formato Numerico Corretto"},
            {&v.y1, "Text6", "Inserire Ordinata Y1 Punto Iniziale con Formato Numerico Corretto"},
            {&v.x2, "Text2", "Inserire Ascissa X2 Punto Finale con Formato Numerico Corretto"},
            {&v.y2, "Text3", "Inserire Ordinata Y2 Punto Finale con Formato Numerico Corretto"},
            {&v.x3, "Text7", "Inserire Ascissa X3 Punto Intermedio con Formato Numerico Corretto"},
            {&v.y3, "Text8", "Inserire Ordinata Y3 Punto Intermedio con Formato Numerico Corretto"},
        };
        const int n = tipo == TipoOggettoLinea::Arco ? 6 : 4;
        for (int i = 0; i < n; ++i)
            if (!numero(*campi[i].testo))
                return rifiuta(ctx, QString::fromUtf8(campi[i].messaggio),
                               QLatin1String(campi[i].nome));
    }
    if (pieno(scopo) && tipo == TipoOggettoLinea::Polilinea) {
        // Both lists need two entries before their contents are checked; this refusal names no
        // field.
        if (v.verticiX.size() < 2 || v.verticiY.size() < 2)
            return rifiuta(ctx, QStringLiteral("Inserire almeno 2 Vertici."), QString());
        if (auto r = controllaVertici(ctx, v.verticiX, v.verticiY, false)) return *r;
    }

    // Looked up by the type's integer value, so the entries follow the enumerators' numeric order;
    // the first entry is empty. The surface table below works the same way.
    static const QString nomi[] = {QString(), QStringLiteral("Linea"), QStringLiteral("Arco"),
                                   QStringLiteral("Polilinea"),
                                   QStringLiteral("Impostazioni Righe")};
    const QString nome = nomi[int(tipo)];
    // For Nessuno the builder returns an empty NuovoOggetto, so an insert whose caption names no
    // known type closes as Annullato.
    return concludi(ctx, scopo, nome, [&] {
        return tipo == TipoOggettoLinea::Nessuno ? NuovoOggetto{}
                                                 : NuovoOggetto{nome, specificaLinea(v, tipo)};
    });
}

// --- TipoSuperficie ---------------------------------------------------------------------

QString specificaSuperficie(const ValoriSuperficie& v, TipoOggettoSuperficie tipo) {
    // Geometry first, then the outline tail, then the fill, whose entries start with their own '|'
    // since the tail ends without one.
    QString s;
    switch (tipo) {
        case TipoOggettoSuperficie::Rettangolo:
            s = vertici(v.verticiX, v.verticiY, 4);
            break;
        case TipoOggettoSuperficie::Cerchio: {
            // Circle rows follow riempiSuperficie: row 0 is the centre and row 1's Y is the
            // radius. It is stored as the centre and the point one radius to its right: centre
            // (50, 40) with radius 10 gives x1=50, y1=40, x2=60, y2=40, each with three decimals.
            const double cx = valore(T(v.verticiX.value(0)));
            const double cy = valore(T(v.verticiY.value(0)));
            const double r = valore(T(v.verticiY.value(1)));
            s = QStringLiteral("|x1=") + tre(cx) + QStringLiteral("|y1=") + tre(cy) +
                QStringLiteral("|x2=") + tre(cx + r) + QStringLiteral("|y2=") + tre(cy);
            break;
        }
        case TipoOggettoSuperficie::Superficie: {
            const int n = int(std::min(v.verticiX.size(), v.verticiY.size()));
            s = QStringLiteral("|nVert=") + QString::number(n) + vertici(v.verticiX, v.verticiY, n);
            break;
        }
        case TipoOggettoSuperficie::Nessuno:
            return {};
    }
    s += codaContorno(v.colore, v.stile, v.spessore);
    // Rectangles and circles have no picture fill: they would draw it transparent.
    const bool immagine = v.campitura == 8 && tipo == TipoOggettoSuperficie::Superficie;
    // A fill outside 0 to 8, including the -1 riempiSuperficie sets when the selection differs, or
    // a picture fill on a rectangle or circle, is written as Campitura=7 with ColCamp=0.
    if (v.campitura < 0 || v.campitura > 8 || (v.campitura == 8 && !immagine)) {
        s += QStringLiteral("|Campitura=7|ColCamp=0|");
    } else {
        s += QStringLiteral("|Campitura=") + QString::number(v.campitura) +
             QStringLiteral("|ColCamp=") + QString::number(v.coloreCampitura) + QLatin1Char('|');
        // A picture fill keeps Campitura=8 with its colour, then appends a second
        // Campitura=7|ColCamp=0 pair followed by the hBrush handle.
        if (immagine)
            s += QStringLiteral("|Campitura=7|ColCamp=0|hBrush=") + QString::number(v.hBrush) +
                 QLatin1Char('|');
    }
    return s;
}

// Checks run in order: thickness; then, in full scope, vertex counts, numeric vertices and a
// positive radius; then, in every scope, a surface's picture fill. The picture check can change
// v.hBrush by registering a new brush.
ConfermaDialogo confermaSuperficie(const ContestoDialogo& ctx, ValoriSuperficie& v) {
    const ScopoDialogo scopo = scopoDaCaption(v.caption);
    const TipoOggettoSuperficie tipo = tipoSuperficieDaCaption(v.caption);
    if (auto r = controllaSpessore(
            ctx, v.spessore, scopo,
            QStringLiteral("Inserire Spessore Contorno, con Formato Numerico Corretto"),
            QStringLiteral("Inserire Spessore Contorno > zero.")))
        return *r;
    if (pieno(scopo)) {
        // The shorter list sets the row count. A circle needs two rows, centre and radius, and its
        // radius is compared with zero only after the numeric check, so a non-numeric radius
        // reports the format message.
        const auto righe = std::min(v.verticiX.size(), v.verticiY.size());
        // A rectangle is its four corners; a surface needs three vertices.
        if (tipo == TipoOggettoSuperficie::Rettangolo && righe != 4)
            return rifiuta(
                ctx,
                QStringLiteral(
                    "Inserire le Coordinate di tutti e quattro i Vertici del Rettangolo"),
                QString());
        if (tipo == TipoOggettoSuperficie::Superficie && righe < 3)
            return rifiuta(ctx, QStringLiteral("Inserire almeno 3 Vertici."), QString());
        const bool cerchio = tipo == TipoOggettoSuperficie::Cerchio;
        if (cerchio && righe < 2)
            return rifiuta(ctx, QStringLiteral("Inserire valore Raggio > 0"),
                           QStringLiteral("List1"));
        if (auto r = controllaVertici(ctx, v.verticiX, v.verticiY, cerchio)) return *r;
        if (cerchio && valore(v.verticiY.value(1)) <= 0)
            return rifiuta(ctx, QStringLiteral("Inserire valore Raggio > 0"),
                           QStringLiteral("List1"));
    }
    // Skipped when the selection has differing fills, so properties of several objects never
    // demand an image.
    if (v.campitura == 8 && tipo == TipoOggettoSuperficie::Superficie && !v.campituraVari) {
        // Refused only with neither a path nor a brush; a usable brush is kept even without a
        // path.
        if (T(v.percorsoImmagine).isEmpty() && v.hBrush == 0)
            return rifiuta(ctx, QStringLiteral("Selezionare il File Immagine della Campitura."),
                           QStringLiteral("List2"));
        // The brush is reloaded from the path when its handle is 0 or gdi::bitmap gives a null
        // image for it. An unreadable file, an empty path included, is refused on List2; a
        // readable one is registered and its handle stored in v.
        if (v.hBrush == 0 || gdi::bitmap(v.hBrush).isNull()) {
            QImage img(v.percorsoImmagine);
            if (img.isNull())
                return rifiuta(
                    ctx,
                    QStringLiteral("Impossibile leggere il File Immagine ") + v.percorsoImmagine,
                    QStringLiteral("List2"));
            v.hBrush = gdi::registerBitmap(img);
        }
    }

    static const QString nomi[] = {QString(), QStringLiteral("Superficie"),
                                   QStringLiteral("Rettangolo"), QStringLiteral("Cerchio")};
    const QString nome = nomi[int(tipo)];
    return concludi(ctx, scopo, nome, [&] {
        return tipo == TipoOggettoSuperficie::Nessuno
                   ? NuovoOggetto{}
                   : NuovoOggetto{nome, specificaSuperficie(v, tipo)};
    });
}

// --- TipoTesto ----------------------------------------------------------------------------

QString nomeCampoDocumento(const QString& caption) {
    // Exact, case-sensitive match of the whole insert caption; singular and plural captions map to
    // one record name. An unmatched caption gives an empty name, which nuovoOggettoTesto replaces
    // with the caption minus "Inserisci ".
    static const std::pair<const char*, const char*> tabella[] = {
        {"Inserisci Campo Documento", "Campo Documento"},
        {"Inserisci Campo Azienda", "Campo Azienda"},
        {"Inserisci Campo Cliente", "Campo Cliente"},
        {"Inserisci Campo Clienti", "Campo Cliente"},
        {"Inserisci Campo Fornitore", "Campo Fornitore"},
        {"Inserisci Campo Fornitori", "Campo Fornitore"},
        {"Inserisci Campo Azienda di Provenienza", "Campo Aziende di Provenienza"},
        {"Inserisci Campo Pagine", "Campo Pagine"},
        {"Inserisci Campo Prodotto Magazzino", "Campo Prodotto Magazzino"},
        {"Inserisci Campo Prodotti Magazzino", "Campo Prodotto Magazzino"},
        {"Inserisci Campo Commessa", "Campo Commessa"},
        {"Inserisci Campo Testata", "Campo Testata"},
        {"Inserisci Campo Titolare", "Campo Titolare"},
        {"Inserisci Campo Richiedente Macellazione", "Campo Richiedente Macellazione"},
        {"Inserisci Campo Bovino", "Campo Bovino"},
        {"Inserisci Campo Equino", "Campo Equino"},
        {"Inserisci Campo Partita Suini", "Campo Partita Suini"},
        {"Inserisci Campo Partita Ovi-Caprini", "Campo Partita Ovi-Caprini"},
        {"Inserisci Campo Partita Struzzi", "Campo Partita Struzzi"},
        {"Inserisci Campo Suini", "Campo Suini"},
        {"Inserisci Campo Ovi-Caprini", "Campo Ovi-Caprini"},
        {"Inserisci Campo Struzzi", "Campo Struzzi"},
        {"Inserisci Campo Pratica", "Campo Pratica"},
        {"Inserisci Campo Bilancio", "Campo Bilancio"},
    };
    for (const auto& [c, n] : tabella)
        if (caption == QLatin1String(c)) return QLatin1String(n);
    return {};
}

namespace {

// The font and colour block shared by text objects. It starts without '|' because every caller's
// preceding piece ends with one; chiave names the entry holding the trimmed Text2, Angolo or
// Interlinea. coloreSemplice writes the colour as a plain number, otherwise by the #,##0 pattern.
// A non-opaque text writes ColoreOpaco=0, and coda comes last.
QString attributiTesto(const ValoriTesto& v, const QString& chiave, bool coloreSemplice,
                       const QString& coda) {
    const auto& f = v.carattere;
    const QString colore = coloreSemplice ? QString::number(f.color)
                                          : vb::Format(double(f.color), QStringLiteral("#,##0"));
    QString s = QStringLiteral("Carattere=") + f.name + QStringLiteral("|Altezza=") +
                vb::Format(f.size, QStringLiteral("#,##0.00")) + QStringLiteral("|Col=") + colore +
                QLatin1Char('|') + chiave + QLatin1Char('=') + T(v.Text2) + QLatin1Char('|');
    s += QStringLiteral("Grassetto=") + vf(f.bold) + QStringLiteral("|Sottolineato=") +
         vf(f.underline) + QStringLiteral("|Barrato=") + vf(f.strikeout) +
         QStringLiteral("|Corsivo=") + vf(f.italic) + QLatin1Char('|');
    if (v.opaco)
        s += QStringLiteral("Opaco=True|ColoreOpaco=") + QString::number(v.coloreOpaco) +
             QLatin1Char('|');
    else
        s += QStringLiteral("Opaco=False|ColoreOpaco=0|");
    return s + coda;
}

// Position entries from Text3 and Text4, trimmed and closed by '|' so attributiTesto can follow.
QString posizione(const ValoriTesto& v) {
    return QStringLiteral("|x1=") + T(v.Text3) + QStringLiteral("|y1=") + T(v.Text4) +
           QLatin1Char('|');
}

QString codaNCar(const ValoriTesto& v) {
    return QStringLiteral("NCar=") + T(v.Text8) + QLatin1Char('|');
}

}  // namespace

// Builds the name and specification an insert records; a caption not starting with "Inserisci"
// gives an empty object. c.mid(10) drops the ten characters of "Inserisci ", so "Inserisci Campo
// Prova" becomes "Campo Prova". ImpostazioniRighe and Nessuno also give an empty object, which
// concludi turns into Annullato.
NuovoOggetto nuovoOggettoTesto(const ValoriTesto& v) {
    using K = TipoOggettoTesto;
    const QString& c = v.caption;
    if (!c.startsWith(QStringLiteral("Inserisci"))) return {};
    const K tipo = tipoTestoDaCaption(c);
    const QString angolo = QStringLiteral("Angolo");
    const QString nCar0 = QStringLiteral("NCar=0|");
    switch (tipo) {
        case K::Testo:
            // Testo writes the untrimmed Text1 as its text and Text2 as Angolo; Testo Esteso
            // writes Text9 and Text2 as Interlinea.
            return {QStringLiteral("Testo"), QStringLiteral("|Testo=") + v.Text1 + posizione(v) +
                                                 attributiTesto(v, angolo, false, nCar0)};
        case K::TestoEsteso:
            return {QStringLiteral("Testo Esteso"),
                    QStringLiteral("|Testo=") + v.Text9 + posizione(v) +
                        attributiTesto(v, QStringLiteral("Interlinea"), false, codaNCar(v))};
        case K::DataStampa:
            return {QStringLiteral("Data Stampa"),
                    QStringLiteral("|Testo=Data Stampa") + posizione(v) +
                        QStringLiteral("Formato=") + v.Combo1 + QLatin1Char('|') +
                        attributiTesto(v, angolo, false, codaNCar(v))};
        case K::CampoConti:
        case K::CampoSottoConti: {
            // The field joins Combo4, the account number and, for sub-accounts, the sub-account
            // number with '#': Combo4 "X", account 12, sub-account 3 give "X#12#3".
            QString campo = v.Combo4 + QLatin1Char('#') + T(v.txtNconto);
            if (tipo == K::CampoSottoConti) campo += QLatin1Char('#') + T(v.txtNsottoConto);
            return {tipo == K::CampoConti ? QStringLiteral("Campo Conti")
                                          : QStringLiteral("Campo SottoConti"),
                    QStringLiteral("|Campo=") + campo + posizione(v) +
                        attributiTesto(v, angolo, false, codaNCar(v))};
        }
        case K::Riepilogo:
            return {c.mid(10), QStringLiteral("|IVA=") + v.Combo2 + posizione(v) +
                                   attributiTesto(v, angolo, false, codaNCar(v))};
        case K::CampoColonna:
            // Column fields carry horizontal bounds x1 and x2, a single Y, the DX offset and their
            // own NCar from Text7, with the colour as a plain number.
            return {c.mid(10), QStringLiteral("|Campo=") + v.Combo1 + QStringLiteral("|x1=") +
                                   T(v.Text3) + QStringLiteral("|x2=") + T(v.Text4) +
                                   QStringLiteral("|Y=") + T(v.Text5) + QLatin1Char('|') +
                                   attributiTesto(v, angolo, true,
                                                  QStringLiteral("DX=") + T(v.Text6) +
                                                      QStringLiteral("|NCar=") + T(v.Text7) +
                                                      QLatin1Char('|'))};
        case K::IdCarcassa:
            return {QStringLiteral("IdCarcassa"), QStringLiteral("|NCaratteri=(") + T(v.Text1) +
                                                      QLatin1Char(')') + posizione(v) +
                                                      attributiTesto(v, angolo, false, nCar0)};
        case K::CampoDocumento: {
            if (c == QLatin1String("Inserisci Campo Rigo DDTMac"))
                return {QStringLiteral("Rigo DDTMac"),
                        QStringLiteral("|Rigo=") + v.Combo1 + posizione(v) +
                            attributiTesto(v, angolo, true, codaNCar(v))};
            QString nome = nomeCampoDocumento(c);
            // Types registered by client programs keep their own name.
            if (nome.isEmpty()) nome = c.mid(10);
            return {nome, QStringLiteral("|Campo=") + v.Combo1 + posizione(v) +
                              attributiTesto(v, angolo, true, codaNCar(v))};
        }
        case K::Immagine:
            // Images and label grids take no font block: only geometry, plus the trimmed path for
            // images.
            return {QStringLiteral("Immagine"),
                    QStringLiteral("|x1=") + T(v.Text3) + QStringLiteral("|y1=") + T(v.Text4) +
                        QStringLiteral("|L=") + T(v.Text5) + QStringLiteral("|H=") + T(v.Text6) +
                        QStringLiteral("|Percorso=") + T(v.Text1) + QLatin1Char('|')};
        case K::ArrayEtichette:
            return {QStringLiteral("Array Etichette"),
                    QStringLiteral("|NX=") + T(v.Text3) + QStringLiteral("|DX=") + T(v.Text4) +
                        QStringLiteral("|NY=") + T(v.Text5) + QStringLiteral("|DY=") + T(v.Text6) +
                        QLatin1Char('|')};
        case K::ImpostazioniRighe:
        case K::Nessuno:
            break;
    }
    return {};
}

namespace {

// Exactly the types whose specification takes NCar from Text8 through codaNCar, so only they need
// a valid count.
bool usaText8(TipoOggettoTesto k) {
    using K = TipoOggettoTesto;
    return k == K::TestoEsteso || k == K::DataStampa || k == K::CampoDocumento ||
           k == K::CampoConti || k == K::CampoSottoConti || k == K::Riepilogo;
}

// Excludes Immagine and ArrayEtichette, which write no font block and so no Text2, and
// ImpostazioniRighe, which builds no specification here.
bool usaText2(TipoOggettoTesto k) {
    using K = TipoOggettoTesto;
    return k != K::Immagine && k != K::ArrayEtichette && k != K::ImpostazioniRighe;
}

// Out-of-area question; true when the user goes on.
bool dentroArea(const ContestoDialogo& ctx, double x, double limite, const QString& testo) {
    // A limit of 0 or less means no known printable size, so only negative positions ask. Example:
    // limit 210 with x 215 asks; x -1 asks even with no limit.
    if (x >= 0 && (limite <= 0 || x <= limite)) return true;
    return conferma(ctx, testo);
}

// Accepts only "a,b" with single digits 1 to 8 and b not below a. An empty field beeps; later
// messages come without a beep. Example: "3,7" passes; "5,9" shows the final-character note and
// keeps the dialog open; "0,4" keeps it open with no message.
std::optional<ConfermaDialogo> controllaCarcassa(const ContestoDialogo& ctx, const QString& testo) {
    const QString m0 = QStringLiteral(
        "Specificare Carattere Iniziale e Finale della Stringa da Estrarre dall'Identificativo "
        "carcassa (separati da virgola).");
    const QString campo = QStringLiteral("Text1");
    const QString t = T(testo);
    if (t.isEmpty()) return rifiuta(ctx, m0, campo);
    // Anything but three characters with a comma in the middle, such as "12,5" or "2;5", is
    // refused with the main message alone.
    if (t.size() != 3 || t[1] != QLatin1Char(',')) return rifiuta(ctx, m0, campo, false);
    auto sotto = [&](const char* m) {
        return rifiuta(ctx, m0 + LF + QString::fromUtf8(m), campo, false);
    };
    if (!t[0].isDigit()) return sotto("Inserire N° Carattere Iniziale -> Compreso tra 0 e 8");
    if (!t[2].isDigit()) return sotto("Inserire N° Carattere Finale -> Compreso tra 0 e 8");
    const int a = t[0].digitValue(), b = t[2].digitValue();
    if (b < a) return sotto("Inserire N° Carattere Finale Maggiore di N° Carattere Iniziale");
    if (a >= 1 && a <= 8 && b >= 1 && b <= 8) return std::nullopt;
    // Each note appears only when its digit is 9; whatever was shown, the dialog stays open on
    // Text1.
    if (b == 9) sotto("Inserire N° Carattere Finale minore di 8");
    if (a == 9) sotto("Inserire N° Carattere Iniziale minore di 8");
    return resta(campo);
}

}  // namespace

// The defaults dialog closes at once with no checks. Otherwise the numbered steps run in order and
// the first failure returns; declining an area question keeps the dialog open on that field with
// no further message.
ConfermaDialogo confermaTesto(const ContestoDialogo& ctx, ValoriTesto& v) {
    using K = TipoOggettoTesto;
    const ScopoDialogo scopo = scopoDaCaption(v.caption);
    if (scopo == ScopoDialogo::Predefiniti) return chiudi(EsitoDialogo::Predefiniti, QString());
    const K tipo = tipoTestoDaCaption(v.caption);
    const bool tutto = pieno(scopo);

    // 1. Position.
    if (tipo != K::CampoColonna && tipo != K::ArrayEtichette && v.posizioneAbilitata &&
        (tutto || tipo == K::Immagine)) {
        // Column fields and label grids use Text3 and Text4 for other values and skip this step.
        // Images check position in every scope, other types only in full scope, and only while the
        // fields are enabled. X is held to the printable width, Y to the printable height.
        struct P {
            QString* testo;
            const QString* etichetta;
            const char* asse;
            double limite;
            const char* campo;
        };
        const P pos[] = {{&v.Text3, &v.etichettaText3, "X", ctx.larghezzaStampabile, "Text3"},
                         {&v.Text4, &v.etichettaText4, "Y", ctx.altezzaStampabile, "Text4"}};
        for (const P& p : pos) {
            if (T(*p.testo) == VARI) continue;
            if (!numero(*p.testo))
                return rifiuta(ctx,
                               QStringLiteral("Inserire Posizione ") + T(*p.etichetta) +
                                   QStringLiteral(" con Formato numerico Corretto."),
                               QLatin1String(p.campo));
            if (!dentroArea(ctx, valore(*p.testo), p.limite,
                            QStringLiteral("Attenzione!") + LF + QStringLiteral("La posizione ") +
                                QLatin1String(p.asse) +
                                QStringLiteral(" è esterna all'area di stampa.") + LF +
                                QStringLiteral("Confermi Comando ") + v.caption +
                                QStringLiteral("??")))
                return resta(QLatin1String(p.campo));
        }
    }
    // 2. Account numbers.
    if (tutto && (tipo == K::CampoConti || tipo == K::CampoSottoConti)) {
        if (!numero(v.txtNconto))
            return rifiuta(ctx, QStringLiteral("Inserire Numero del Conto."),
                           QStringLiteral("txtNconto"));
        if (tipo == K::CampoSottoConti && !numero(v.txtNsottoConto))
            return rifiuta(ctx, QStringLiteral("Inserire Numero del SottoConto."),
                           QStringLiteral("txtNsottoConto"));
    }
    // 3. Angle or line spacing.
    if (usaText2(tipo) && v.Text2Abilitato && T(v.Text2) != VARI && !numero(v.Text2))
        return rifiuta(ctx,
                       QStringLiteral("Inserire ") + T(v.etichettaText2) +
                           QStringLiteral(" con Formato numerico Corretto."),
                       QStringLiteral("Text2"));
    // 4. Texts; no value may hold the field separator.
    if (tutto) {
        // Empty text is refused only for inserts and single-object properties; with several
        // objects it passes.
        if (tipo == K::Testo && T(v.Text1).isEmpty())
            return rifiuta(ctx, QStringLiteral("Inserire Testo."), QStringLiteral("Text1"));
        if (tipo == K::TestoEsteso && T(v.Text9).isEmpty())
            return rifiuta(ctx, QStringLiteral("Inserire Testo."), QStringLiteral("Text9"));
    }
    // The '|' test runs in every scope on untrimmed values, including fields a type does not use;
    // a font name holding it is reported on Command3.
    const std::pair<const QString*, const char*> liberi[] = {{&v.Text1, "Text1"},
                                                             {&v.Text9, "Text9"},
                                                             {&v.Combo1, "Combo1"},
                                                             {&v.Combo2, "Combo2"},
                                                             {&v.Combo4, "Combo4"},
                                                             {&v.txtNconto, "txtNconto"},
                                                             {&v.txtNsottoConto, "txtNsottoConto"},
                                                             {&v.carattere.name, "Command3"}};
    for (const auto& [testo, campo] : liberi)
        if (testo->contains(QLatin1Char('|')))
            return rifiuta(ctx, BARRA_VIETATA, QLatin1String(campo));
    // 5. Field lists.
    if (tutto) {
        // The message ends with etichettaCampi, and each type checks only the list it writes.
        const QString manca = QStringLiteral("Selezionare Campo ") + v.etichettaCampi;
        if ((tipo == K::DataStampa || tipo == K::CampoDocumento) && T(v.Combo1).isEmpty())
            return rifiuta(ctx, manca, QStringLiteral("Combo1"));
        if (tipo == K::Riepilogo && T(v.Combo2).isEmpty())
            return rifiuta(ctx, manca, QStringLiteral("Combo2"));
        if ((tipo == K::CampoConti || tipo == K::CampoSottoConti) && T(v.Combo4).isEmpty())
            return rifiuta(ctx, manca, QStringLiteral("Combo4"));
    }
    // 6. Characters to print.
    if (usaText8(tipo) && T(v.Text8) != VARI) {
        // The count must be numeric and above zero, so "0" or "-2" is refused; Vari skips the
        // step.
        if (!numero(v.Text8))
            return rifiuta(ctx,
                           QStringLiteral("Inserire Numero Caratteri da Stampare per il campo "
                                          "selezionato con Formato numerico Corretto."),
                           QStringLiteral("Text8"));
        if (valore(v.Text8) <= 0)
            return rifiuta(ctx,
                           QStringLiteral("Il Numero di Caratteri da Stampare per il campo "
                                          "selezionato deve essere > 0."),
                           QStringLiteral("Text8"));
    }
    // 7. Images.
    if (tipo == K::Immagine) {
        // The path and the file's existence are checked only in full scope; QFileInfo::isFile is
        // false for a missing path or a directory.
        if (tutto) {
            if (T(v.Text1).isEmpty())
                return rifiuta(ctx, QStringLiteral("Inserire Percorso completo File Immagine."),
                               QStringLiteral("Text1"));
            if (!QFileInfo(T(v.Text1)).isFile())
                return rifiuta(ctx, QStringLiteral("Il File Immagine specificato, non esiste."),
                               QStringLiteral("Text1"), false);
        }
        // All format checks run before all size checks, so with L "0" and H "abc" the H format
        // message comes first; a field showing Vari skips both.
        const std::tuple<const QString*, const char*, const char*, const char*> dim[] = {
            {&v.Text5, "Text5", "Inserire Lunghezza Immagine con Formato numerico Corretto.",
             "L deve essere maggiore di zero"},
            {&v.Text6, "Text6", "Inserire Altezza Immagine con Formato numerico Corretto.",
             "H deve essere maggiore di zero"}};
        for (const auto& [testo, campo, formato, zero] : dim) {
            if (T(*testo) == VARI) continue;
            if (!numero(*testo))
                return rifiuta(ctx, QString::fromUtf8(formato), QLatin1String(campo));
        }
        for (const auto& [testo, campo, formato, zero] : dim) {
            if (T(*testo) == VARI) continue;
            if (valore(*testo) <= 0)
                return rifiuta(ctx, QString::fromUtf8(zero), QLatin1String(campo));
        }
    }
    // 8. Column fields.
    if (tipo == K::CampoColonna && tutto) {
        // Fills empty tooltips first, as the messages below quote them; the filled texts stay in
        // v.
        completaTooltipColonna(v);
        const std::pair<const QString*, const QString*> campi[] = {{&v.Text3, &v.tooltipText3},
                                                                   {&v.Text4, &v.tooltipText4},
                                                                   {&v.Text5, &v.tooltipText5},
                                                                   {&v.Text6, &v.tooltipText6},
                                                                   {&v.Text7, &v.tooltipText7}};
        const char* nomi[] = {"Text3", "Text4", "Text5", "Text6", "Text7"};
        for (int i = 0; i < 5; ++i)
            if (!numero(*campi[i].first))
                return rifiuta(ctx,
                               QStringLiteral("Inserire ") + *campi[i].second +
                                   QStringLiteral(" con Formato numerico Corretto."),
                               QLatin1String(nomi[i]));
        // The count must exceed zero; a space follows the tooltip only when it lacks a trailing
        // one.
        if (valore(v.Text7) <= 0)
            return rifiuta(
                ctx,
                QStringLiteral("Il ") + v.tooltipText7 +
                    (v.tooltipText7.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ")) +
                    QStringLiteral("deve essere > 0."),
                QStringLiteral("Text7"));
        if (T(v.Combo1).isEmpty())
            return rifiuta(ctx, QStringLiteral("Selezionare Campo."), QStringLiteral("Combo1"));
        // Both horizontal bounds are held to the printable width and Y to the printable height; DX
        // and the count are not area-checked.
        const std::tuple<const QString*, const QString*, double, const char*> area[] = {
            {&v.Text3, &v.tooltipText3, ctx.larghezzaStampabile, "Text3"},
            {&v.Text4, &v.tooltipText4, ctx.larghezzaStampabile, "Text4"},
            {&v.Text5, &v.tooltipText5, ctx.altezzaStampabile, "Text5"}};
        for (const auto& [testo, tip, limite, campo] : area)
            if (!dentroArea(ctx, valore(*testo), limite,
                            QStringLiteral("Attenzione!") + LF + *tip +
                                QStringLiteral(" è esterna all'area di stampa.") + LF +
                                QStringLiteral("Confermi Inserimento Campo Colonna?")))
                return resta(QLatin1String(campo));
        // The column needs positive width, and the print point x1 + DX must fall before x2.
        // Example: x1 10, x2 40, DX 35 gives 40 ≤ 45, so Text6 is refused; DX 25 passes.
        const double x1 = valore(v.Text3), x2 = valore(v.Text4), dx = valore(v.Text6);
        if (x1 >= x2)
            return rifiuta(ctx,
                           v.tooltipText3 + LF +
                               QStringLiteral("                    Deve essere Minore di") + LF +
                               v.tooltipText4 + LF,
                           QStringLiteral("Text3"));
        if (x2 <= x1 + dx) {
            if (ctx.prompter) ctx.prompter->beep();
            return rifiuta(ctx,
                           v.tooltipText3 + LF + QStringLiteral("PIU'") + LF + v.tooltipText6 + LF +
                               QStringLiteral("Deve essere Minore di") + LF + v.tooltipText4,
                           QStringLiteral("Text6"));
        }
    }
    // 9. Label grids.
    if (tipo == K::ArrayEtichette) {
        // Each row gives the field, its format message, its minimum message and the lowest
        // accepted value: counts need at least 1, distances at least 0, so a distance of 0 passes.
        // Every format is checked before any minimum, in every scope, and Vari is not skipped.
        const std::tuple<const QString*, const char*, const char*, const char*, double> campi[] = {
            {&v.Text3, "Text3",
             "Inserire N° Etichette in Orizzontale con Formato numerico Corretto.",
             "Inserire N° Etichette in Orizzontale >0.", 1},
            {&v.Text4, "Text4",
             "Inserire distanza tra vertici Etichette in orizzontale con Formato numerico "
             "Corretto.",
             "Inserire distanza tra vertici Etichette in orizzontale >0.", 0},
            {&v.Text5, "Text5", "Inserire N° Etichette in Verticale con Formato numerico Corretto.",
             "Inserire N° Etichette in Verticale >0.", 1},
            {&v.Text6, "Text6",
             "Inserire distanza tra le Etichette in Verticale con Formato numerico Corretto.",
             "Inserire distanza tra le Etichette in Verticale >0.", 0}};
        for (const auto& [testo, campo, formato, minimo, soglia] : campi)
            if (!numero(*testo))
                return rifiuta(ctx, QString::fromUtf8(formato), QLatin1String(campo));
        for (const auto& [testo, campo, formato, minimo, soglia] : campi)
            if (valore(*testo) < soglia)
                return rifiuta(ctx, QString::fromUtf8(minimo), QLatin1String(campo));
    }
    // 10. Carcass identifier.
    if (tipo == K::IdCarcassa && tutto)
        if (auto r = controllaCarcassa(ctx, v.Text1)) return *r;

    // Fixed names replace the caption-derived one; other types keep tipoDaProprieta's result, such
    // as "Campo Cliente". The name matters only for properties: an insert closes with the name
    // nuovoOggettoTesto builds.
    static const std::pair<K, const char*> fissi[] = {{K::Testo, "Testo"},
                                                      {K::TestoEsteso, "Testo Esteso"},
                                                      {K::DataStampa, "Data Stampa"},
                                                      {K::Immagine, "Immagine"},
                                                      {K::IdCarcassa, "IdCarcassa"},
                                                      {K::ArrayEtichette, "Array Etichette"},
                                                      {K::ImpostazioniRighe, "Impostazioni Righe"}};
    QString nome = tipoDaProprieta(v.caption);
    for (const auto& [k, n] : fissi)
        if (tipo == k) nome = QLatin1String(n);
    return concludi(ctx, scopo, nome, [&] { return nuovoOggettoTesto(v); });
}

// Only empty tooltips are filled, so labels already set on the dialog stay.
void completaTooltipColonna(ValoriTesto& v) {
    const std::pair<QString*, const char*> tip[] = {
        {&v.tooltipText3, "Distanza 'Margine SX Pagina' / 'Bordo SX Colonna' (mm.)"},
        {&v.tooltipText4, "Distanza 'Margine SX Pagina' / 'Bordo DX Colonna' (mm.)"},
        {&v.tooltipText5, "Ordinata Y (Bordo Superiore 1^ Riga Corpo Documento)"},
        {&v.tooltipText6,
         "Scostamento Dx (distanza tra Bordo Sx Colonna e punto in cui deve "
         "essere scritto il Campo)"},
        {&v.tooltipText7, "Numero di Caratteri del Campo da stampare"}};
    for (const auto& [t, d] : tip)
        if (t->isEmpty()) *t = QString::fromUtf8(d);
}

// --- TipoCodBarre ---------------------------------------------------------------------------

QString specificaCodBarre(const ValoriCodBarre& v) {
    // Unlike text objects, the bar code block has no separate position piece and no opacity
    // entries; Combo1 is written untrimmed.
    const auto& f = v.carattere;
    return QStringLiteral("|TipoCodice=") + T(v.Combo2) + QStringLiteral("|Campo=") + v.Combo1 +
           QStringLiteral("|x1=") + T(v.Text3) + QStringLiteral("|y1=") + T(v.Text4) +
           QStringLiteral("|Carattere=") + f.name + QStringLiteral("|Altezza=") +
           vb::Format(f.size, QStringLiteral("#,##0.00")) + QStringLiteral("|Col=") +
           QString::number(f.color) + QStringLiteral("|Angolo=") + T(v.Text2) +
           QStringLiteral("|Grassetto=") + vf(f.bold) + QStringLiteral("|Sottolineato=") +
           vf(f.underline) + QStringLiteral("|Barrato=") + vf(f.strikeout) +
           QStringLiteral("|Corsivo=") + vf(f.italic) + QStringLiteral("|NCar=") + T(v.Text8) +
           QLatin1Char('|');
}

// Positions are checked in every scope: both formats first, then both area questions, each
// skipping a field showing Vari. Angle, printed-character count, required field and the '|' test
// follow; an insert builds its specification only after all of them.
ConfermaDialogo confermaCodBarre(const ContestoDialogo& ctx, ValoriCodBarre& v) {
    const ScopoDialogo scopo = scopoDaCaption(v.caption);
    const std::tuple<QString*, const char*, double, const char*> pos[] = {
        {&v.Text3, "X", ctx.larghezzaStampabile, "Text3"},
        {&v.Text4, "Y", ctx.altezzaStampabile, "Text4"}};
    for (const auto& [testo, asse, limite, campo] : pos)
        if (T(*testo) != VARI && !numero(*testo))
            return rifiuta(ctx,
                           QStringLiteral("Inserire Posizione ") + QLatin1String(asse) +
                               QStringLiteral(" con Formato numerico Corretto."),
                           QLatin1String(campo));
    for (const auto& [testo, asse, limite, campo] : pos)
        if (T(*testo) != VARI &&
            !dentroArea(ctx, valore(*testo), limite,
                        QStringLiteral("Attenzione!") + LF + QStringLiteral("La posizione ") +
                            QLatin1String(asse) + QStringLiteral(" è esterna all'area di stampa.") +
                            LF + QStringLiteral("Confermi Comando ") + v.caption +
                            QStringLiteral("??")))
            return resta(QLatin1String(campo));
    if (T(v.Text2) != VARI && !numero(v.Text2))
        return rifiuta(ctx, QStringLiteral("Inserire Angolo con Formato numerico Corretto."),
                       QStringLiteral("Text2"));
    if (T(v.Text8) != VARI) {
        if (!numero(v.Text8))
            return rifiuta(ctx,
                           QStringLiteral("Inserire Numero Caratteri da Stampare per il campo "
                                          "selezionato con Formato numerico Corretto."),
                           QStringLiteral("Text8"));
        if (valore(v.Text8) <= 0)
            return rifiuta(ctx,
                           QStringLiteral("Il Numero di Caratteri da Stampare per il campo "
                                          "selezionato deve essere > 0."),
                           QStringLiteral("Text8"));
    }
    // The field list is required unless several objects are edited, and only while its frame is
    // visible and the list enabled.
    if (scopo != ScopoDialogo::ProprietaMolti && v.cornicCampiVisibile && v.Combo1Abilitato &&
        T(v.Combo1).isEmpty())
        return rifiuta(ctx, QStringLiteral("Selezionare Campo."), QStringLiteral("Combo1"));
    if (v.Combo1.contains(QLatin1Char('|')) || v.Combo2.contains(QLatin1Char('|')) ||
        v.carattere.name.contains(QLatin1Char('|')))
        return rifiuta(ctx, BARRA_VIETATA, QStringLiteral("Combo1"));

    const QString nome = QStringLiteral("Codice a Barre");
    return concludi(ctx, scopo, nome, [&] { return NuovoOggetto{nome, specificaCodBarre(v)}; });
}

// --- Filling from selected objects ------------------------------------------------------------

namespace {

QString chiave(const QString& k, const QString& spec) {
    // A key includes its '=', as in "Col="; an absent key reads as an empty string.
    return Estrai_Valore(k, spec).value_or(QString());
}

// The first object's value, and whether another object differs.
std::pair<QString, bool> comune(const QString& k, const QStringList& specifiche) {
    // value(0) of an empty list is empty, so no selection gives an empty value and no difference.
    // Example: Col= values 255, 255, 0 give {"255", true}.
    const QString primo = chiave(k, specifiche.value(0));
    for (const QString& s : specifiche)
        if (chiave(k, s) != primo) return {primo, true};
    return {primo, false};
}

// Replaces both lists with entries x1..xn and y1..yn from one specification, each in voceVertice's
// padded form.
void verticiDa(const QString& spec, int n, QStringList& xs, QStringList& ys) {
    xs.clear();
    ys.clear();
    for (int i = 1; i <= n; ++i) {
        const QString k = QString::number(i);
        xs << voceVertice(valore(chiave(QStringLiteral("x") + k + QLatin1Char('='), spec)));
        ys << voceVertice(valore(chiave(QStringLiteral("y") + k + QLatin1Char('='), spec)));
    }
}

template <typename V>
void contorno(const QStringList& specifiche, V& v) {
    // The colour always comes from the first object, with coloreVari marking a difference. A
    // differing thickness is left empty, which controllaSpessore accepts as unchanged when several
    // objects are edited.
    const auto [col, colVari] = comune(QStringLiteral("Col="), specifiche);
    v.colore = uint32_t(vb::CLng(valore(col)));
    v.coloreVari = colVari;
    const auto [sp, spVari] = comune(QStringLiteral("SpesCont="), specifiche);
    v.spessoreVari = spVari;
    v.spessore = spVari ? QString() : sp;
    const auto [tc, tcVari] = comune(QStringLiteral("TipoCont="), specifiche);
    v.stileVari = tcVari;
    v.stile = stileDaTipoCont(vb::CInt(valore(tc)));
}

}  // namespace

void riempiLinea(const QString& tipo, const QStringList& specifiche, ValoriLinea& v) {
    // An empty selection leaves v untouched, caption included.
    if (specifiche.isEmpty()) return;
    contorno(specifiche, v);
    const bool uno = specifiche.size() == 1;
    const QString& s = specifiche[0];
    // Any type other than Arco or Polilinea is treated as a line. confermaLinea later reads this
    // caption: two lines give "Proprietà Linee Selezionate", hence ProprietaMolti and Linea.
    if (tipo == QStringLiteral("Arco")) {
        v.caption = uno ? QStringLiteral("Proprietà Arco Selezionato")
                        : QStringLiteral("Proprietà Archi Selezionati");
    } else if (tipo == QStringLiteral("Polilinea")) {
        v.caption = uno ? QStringLiteral("Proprietà Polilinea Selezionata")
                        : QStringLiteral("Proprietà Polilinee Selezionate");
    } else {
        v.caption = uno ? QStringLiteral("Proprietà Linea Selezionata")
                        : QStringLiteral("Proprietà Linee Selezionate");
    }
    // Coordinates load only for one object; x3 and y3 are read for every type and stay empty when
    // absent.
    if (!uno) return;
    v.x1 = chiave(QStringLiteral("x1="), s);
    v.y1 = chiave(QStringLiteral("y1="), s);
    v.x2 = chiave(QStringLiteral("x2="), s);
    v.y2 = chiave(QStringLiteral("y2="), s);
    v.x3 = chiave(QStringLiteral("x3="), s);
    v.y3 = chiave(QStringLiteral("y3="), s);
    if (tipo == QStringLiteral("Polilinea"))
        verticiDa(s, std::max(0, int(vb::CLng(valore(chiave(QStringLiteral("nVert="), s))))),
                  v.verticiX, v.verticiY);
}

void riempiSuperficie(const QString& tipo, const QStringList& specifiche, ValoriSuperficie& v) {
    if (specifiche.isEmpty()) return;
    contorno(specifiche, v);
    // A differing fill is stored as -1, which specificaSuperficie writes as Campitura=7, and sets
    // campituraVari so confermaSuperficie skips the picture check.
    const auto [camp, campVari] = comune(QStringLiteral("Campitura="), specifiche);
    v.campituraVari = campVari;
    v.campitura = campVari ? -1 : vb::CInt(valore(camp));
    const auto [cc, ccVari] = comune(QStringLiteral("ColCamp="), specifiche);
    v.coloreCampitura = uint32_t(vb::CLng(valore(cc)));
    v.coloreCampituraVari = ccVari;
    const QString& s = specifiche[0];
    v.hBrush = vb::CLng(valore(chiave(QStringLiteral("hBrush="), s)));
    const bool uno = specifiche.size() == 1;
    if (tipo == QStringLiteral("Rettangolo")) {
        v.caption = uno ? QStringLiteral("Proprietà Rettangolo Selezionato")
                        : QStringLiteral("Proprietà Rettangoli Selezionati");
        if (uno) verticiDa(s, 4, v.verticiX, v.verticiY);
    } else if (tipo == QStringLiteral("Cerchio")) {
        v.caption = uno ? QStringLiteral("Proprietà Cerchio Selezionato")
                        : QStringLiteral("Proprietà Cerchi Selezionati");
        if (uno) {
            const double x1 = valore(chiave(QStringLiteral("x1="), s));
            const double x2 = valore(chiave(QStringLiteral("x2="), s));
            // Loaded in the row shape confermaSuperficie and specificaSuperficie expect: row 0 the
            // centre, row 1 the "Raggio=" label and the radius x2 - x1. Example: x1 50, y1 40, x2
            // 60 give radius 10.
            v.verticiX = {voceVertice(x1), QStringLiteral("Raggio=")};
            v.verticiY = {voceVertice(valore(chiave(QStringLiteral("y1="), s))),
                          voceVertice(x2 - x1)};
        }
    } else {
        v.caption = uno ? QStringLiteral("Proprietà Superficie Selezionata")
                        : QStringLiteral("Proprietà Superfici Selezionate");
        if (uno)
            verticiDa(s, std::max(0, int(vb::CLng(valore(chiave(QStringLiteral("nVert="), s))))),
                      v.verticiX, v.verticiY);
    }
}

// --- Previews ---------------------------------------------------------------------------------

QString formatoDataQt(const QString& formato) {
    // Turns a date pattern into Qt's format letters, case-insensitively: g and d become d, a and y
    // become y, m becomes M for months, n becomes m for minutes, h and s stay. Other letters and
    // apostrophes gather into a quoted literal with each apostrophe doubled; any other character
    // closes it and is copied. Example: "gg/mm/aaaa ore hh:nn" becomes "dd/MM/yyyy 'ore' hh:mm".
    QString out;
    QString letterale;
    auto chiudiLetterale = [&] {
        if (letterale.isEmpty()) return;
        out += QLatin1Char('\'') + letterale + QLatin1Char('\'');
        letterale.clear();
    };
    for (QChar ch : formato) {
        const QChar c = ch.toLower();
        QChar m;
        if (c == QLatin1Char('g') || c == QLatin1Char('d'))
            m = QLatin1Char('d');
        else if (c == QLatin1Char('a') || c == QLatin1Char('y'))
            m = QLatin1Char('y');
        else if (c == QLatin1Char('m'))
            m = QLatin1Char('M');
        else if (c == QLatin1Char('n'))
            m = QLatin1Char('m');  // minutes
        else if (c == QLatin1Char('h') || c == QLatin1Char('s'))
            m = c;
        if (!m.isNull()) {
            chiudiLetterale();
            out += m;
        } else if (ch.isLetter() || ch == QLatin1Char('\'')) {
            letterale += ch == QLatin1Char('\'') ? QStringLiteral("''") : QString(ch);
        } else {
            chiudiLetterale();
            out += ch;
        }
    }
    chiudiLetterale();
    return out;
}

// Splits at the first comma and rounds each side through CDbl and CLng. a and b are written when
// asked for, even for a refused range; valid means 1 ≤ a ≤ b ≤ 8, so "2,5" passes and "3,9" fails.
bool intervalloCarcassaValido(const QString& intervallo, int* pa, int* pb) {
    const int virgola = intervallo.indexOf(QLatin1Char(','));
    if (virgola < 0) return false;
    const int a = vb::CLng(vb::CDbl(intervallo.left(virgola)));
    const int b = vb::CLng(vb::CDbl(intervallo.mid(virgola + 1)));
    if (pa) *pa = a;
    if (pb) *pb = b;
    return a >= 1 && a <= b && b <= 8;
}

// Without a comma the suggestion is returned unchanged. A valid range lists positions a to b of
// the sample 12345678, whose digit at each position equals the position, so "2,5" ends "ESTRAI
// 2345". The zero checks come last and win: "3,0" gives the final-character prompt, not the order
// message. A negative value leaves the text empty.
QString campioneCarcassa(const QString& intervallo, const QString& suggerimento) {
    if (!intervallo.contains(QLatin1Char(','))) return suggerimento;
    int a = 0, b = 0;
    const bool valido = intervalloCarcassaValido(intervallo, &a, &b);
    QString testo;
    if (b < a) {
        testo = QStringLiteral("Inserire N° Carattere Finale Maggiore di N° Carattere Iniziale");
    } else if (a > 0 && b > 0) {
        if (valido) {
            testo = QStringLiteral("Da Identificativo Carcassa = 12345678 -> ESTRAI ");
            for (int p = a; p <= b; ++p) testo += QString::number(p);
        } else if (b > 8) {
            // Only ranges within the eight characters are shown.
            testo = QStringLiteral("Inserire N° Carattere Finale minore di 8");
        }
    }
    if (a == 0) testo = QStringLiteral("Inserire N° Carattere Iniziale");
    if (b == 0) testo = QStringLiteral("Inserire N° Carattere Finale");
    return testo;
}

QString campioneCodBarre(const QString& tipoCodice, const QString& numero) {
    // An empty or blank code type shows the number unchanged; otherwise UPCEAN::encodeForType
    // renders it for the trimmed type.
    if (T(tipoCodice).isEmpty()) return numero;
    return UPCEAN::encodeForType(T(tipoCodice), numero);
}

QString descrizioneCarattere(const platform::FontChoice& f) {
    QString s = f.name + QLatin1Char(' ') + vb::CStr(f.size) + QStringLiteral(" Pt. ");
    // A plain font gets " - Normale" after the "Pt. " already written, leaving two spaces there;
    // otherwise each active style is appended in the order bold, italic, strikeout, underline, so
    // a bold italic font ends "Pt.  - Grassetto - Corsivo".
    if (!f.bold && !f.italic && !f.strikeout && !f.underline)
        return s + QStringLiteral(" - Normale");
    if (f.bold) s += QStringLiteral(" - Grassetto");
    if (f.italic) s += QStringLiteral(" - Corsivo");
    if (f.strikeout) s += QStringLiteral(" - Barrato");
    if (f.underline) s += QStringLiteral(" - Sottolineato");
    return s;
}

}  // namespace velmora
