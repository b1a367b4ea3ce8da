#pragma once

// The designer's property dialogs as the engine and the designer's tools see
// them: lines (TipoLinea), surfaces (TipoSuperficie), texts and model objects
// (TipoTesto) and barcodes (TipoCodBarre). Each dialog learns its purpose from
// its caption ("Caratteristiche Generali ...", "Inserisci ...", "Proprietà ...").
//
// The caller fills the values (the dialog keeps them between uses when the
// caller keeps the struct), opens the dialog, and gets back what OK did. An
// insertion is recorded by the dialog itself through the context's `registra`,
// so that a failure keeps the dialog open; defaults and properties are handed
// back to the caller, which applies them (set_carattGen..., set_tipoOggetto,
// set_tipoOggetti). Closing a dialog never cancels the designer's command:
// the caller does that when the call returns.
//
// The window-less stand-in answers with scripted edits and runs the same
// validation and the same specification strings as the windows.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "Prompter.h"

namespace velmora {

// Outline style strips: index 0 "Trasparente" writes TipoCont=5, index k writes k - 1.
int16_t tipoContDaStile(int stile);
int stileDaTipoCont(int tipoCont);

// Defaults of TipoLinea (lines, arcs, polylines, body-row grid).
struct ValoriLinea {
    QString caption = QStringLiteral("Caratteristiche Generali Linee, Polilinee, Archi");
    uint32_t colore = 0;  // "Col="
    bool coloreVari = false;
    QString spessore = QStringLiteral("0");  // "SpesCont=" as typed; empty with several = unchanged
    bool spessoreVari = false;
    int stile = 1;  // strip 0..5
    bool stileVari = false;
    // Line and arc points as typed.
    QString x1, y1, x2, y2, x3, y3;
    // Polyline vertices, each "0.000" right-aligned in 10 characters.
    QStringList verticiX, verticiY;
    // Body-row grid.
    QString righe = QStringLiteral("1");
    QString altezza = QStringLiteral("7");
    bool lineeVerticali = true;
    bool lineeOrizzontali = true;
};

// Defaults of TipoSuperficie (surfaces, rectangles, circles).
struct ValoriSuperficie {
    QString caption = QStringLiteral("Caratteristiche Generali Superfici, Rettangoli, Cerchi");
    uint32_t colore = 0;  // outline "Col="
    bool coloreVari = false;
    QString spessore = QStringLiteral("0");
    bool spessoreVari = false;
    int stile = 1;
    bool stileVari = false;
    int campitura = 7;  // "Campitura=" 0..8, -1 none chosen
    bool campituraVari = false;
    uint32_t coloreCampitura = 0;  // "ColCamp="
    bool coloreCampituraVari = false;
    QString percorsoImmagine;  // picture of fill 8
    int32_t hBrush = 0;        // handle of that picture once loaded (gdi::registerBitmap)
    // Vertices; for a circle the centre, then "Raggio=" and the radius.
    QStringList verticiX, verticiY;
};

// TipoTesto: texts, extended texts, print dates, images, data and column
// fields, account fields, VAT summaries, label grids, carcass identifiers.
// Control names are the ones the dialog's captions and messages speak of.
struct ValoriTesto {
    QString caption = QStringLiteral("Caratteristiche Generali Testo");
    QString Text1;  // one-line text, image path, carcass range "a,b"
    QString Text9;  // multi-line text of an extended text (lines joined by CR LF)
    QString Text3 = QStringLiteral("0"), Text4 = QStringLiteral("0");  // x, y
    QString Text2 = QStringLiteral("0");                               // angle or line spacing
    QString Text8 = QStringLiteral("20");                              // characters
    QString Text5 = QStringLiteral("100"), Text6 = QStringLiteral("50"),
            Text7 = QStringLiteral("20");
    // Labels and tooltips of the fields that change with the kind (set by the opener).
    QString etichettaText3 = QStringLiteral("Pos. X="), etichettaText4 = QStringLiteral("Y=");
    QString etichettaText2 = QStringLiteral("Angolo Rotazione");
    QString tooltipText1, tooltipText3, tooltipText4, tooltipText5, tooltipText6, tooltipText7;
    bool Text8Abilitato = true;
    bool Text8Visibile = true;
    bool Text2Abilitato = true;
    bool posizioneAbilitata = true;
    // Data-field frame.
    bool cornicCampiVisibile = false;
    QString etichettaCampi = QStringLiteral("Campo Documento");
    QString suggerimento;  // hint shown above the fields
    QString Combo1;        // field, or the print date's pattern
    QStringList elencoCombo1;
    bool Combo1Visibile = true;
    bool Combo1Bloccato = false;
    QString Combo2;  // VAT rate
    QStringList elencoCombo2;
    bool Combo2Visibile = false;
    // Account frame.
    bool cornicContiVisibile = false;
    QString etichettaConti = QStringLiteral("Campi Conti");
    QString Combo4;
    QStringList elencoCombo4;
    QString txtNconto = QStringLiteral("1"), txtNsottoConto = QStringLiteral("1");
    // Font and background.
    platform::FontChoice carattere{QStringLiteral("Times New Roman"), 10};
    bool carattereVari = false;
    bool opaco = false;               // Check1
    uint32_t coloreOpaco = 0x00FF00;  // Label8, RGB(0,255,0)
    bool sfondoVari = false;
};

// TipoCodBarre.
struct ValoriCodBarre {
    QString caption = QStringLiteral("Inserisci Codice a Barre");
    QString Combo2;  // symbology: " ", "EAN13", "EAN8", "UPC-A", "UPC-E"
    QString Combo1;  // field
    QStringList elencoCombo1;
    bool Combo1Abilitato = true;
    bool cornicCampiVisibile = true;
    QString etichettaCampi = QStringLiteral("Campi Documento");
    QString Text3 = QStringLiteral("0"), Text4 = QStringLiteral("0");
    QString Text2 = QStringLiteral("0");
    QString Text8 = QStringLiteral("50");
    QString Text1 = QStringLiteral("12345 12345");  // sample number
    platform::FontChoice carattere{QStringLiteral("MW6 UES"), 20};
    bool carattereVari = false;
};

// What OK did.
struct EsitoDialogo {
    enum Azione {
        Annullato,         // Cancel, or closed
        Predefiniti,       // defaults confirmed: the caller stores them
        Inserito,          // `nome` recorded with `specifica`
        ProprietaOggetto,  // apply to the one selected object of kind `nome`
        ProprietaOggetti,  // apply to every selected object of kind `nome`
    };
    Azione azione = Annullato;
    QString nome;
    QString specifica;
};

struct ContestoDialogo {
    // Messages, questions, colour, font and file dialogs.
    platform::Prompter* prompter = nullptr;
    // Printable area in paper millimetres (out-of-area questions); 0 = not checked.
    double larghezzaStampabile = 0;
    double altezzaStampabile = 0;
    // Records a new object on the page shown; throws Errore on failure (the
    // dialog then says "Impossibile Procedere" and stays open). Without it the
    // insertion is only handed back in the result.
    std::function<void(const QString& nome, const QString& specifica)> registra;
    // Redraws the designer's page after an insertion.
    std::function<void()> ridisegna;
};

class clsModStampa;

// The context of a dialog opened over a job: its prompter, the printable area
// of its drawing surface, and recording on the page shown.
ContestoDialogo contestoDelLavoro(clsModStampa& job);

class DialoghiDesigner {
public:
    virtual ~DialoghiDesigner() = default;
    // Modal; after OK the values hold what was confirmed, after Cancel what they were.
    virtual EsitoDialogo tipoLinea(const ContestoDialogo& contesto, ValoriLinea& valori) = 0;
    virtual EsitoDialogo tipoSuperficie(const ContestoDialogo& contesto,
                                        ValoriSuperficie& valori) = 0;
    virtual EsitoDialogo tipoTesto(const ContestoDialogo& contesto, ValoriTesto& valori) = 0;
    virtual EsitoDialogo tipoCodBarre(const ContestoDialogo& contesto, ValoriCodBarre& valori) = 0;
};

// Without windows: each scripted answer edits the values as a user would and
// returns true for OK, false for Cancel; with no answer left the dialog is
// cancelled. OK runs the dialogs' own validation and recording; a refusal
// (its message goes through the prompter) cancels, as nobody can correct it.
class DialoghiSenzaFinestra : public DialoghiDesigner {
public:
    EsitoDialogo tipoLinea(const ContestoDialogo& contesto, ValoriLinea& valori) override;
    EsitoDialogo tipoSuperficie(const ContestoDialogo& contesto, ValoriSuperficie& valori) override;
    EsitoDialogo tipoTesto(const ContestoDialogo& contesto, ValoriTesto& valori) override;
    EsitoDialogo tipoCodBarre(const ContestoDialogo& contesto, ValoriCodBarre& valori) override;

    std::deque<std::function<bool(ValoriLinea&)>> risposteLinea;
    std::deque<std::function<bool(ValoriSuperficie&)>> risposteSuperficie;
    std::deque<std::function<bool(ValoriTesto&)>> risposteTesto;
    std::deque<std::function<bool(ValoriCodBarre&)>> risposteCodBarre;
    QStringList aperti;  // captions of the dialogs opened, in order
};

}  // namespace velmora
