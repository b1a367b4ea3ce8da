#pragma once

// Pieces the designer's dialogs share: the key filters of their fields, the
// style strips, the colour buttons and the small painted previews, which draw
// through the device context so that they look as the page will.

#include <QDialog>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "Prompter.h"
#include "RegoleDialoghi.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace velmora {

// Gives a field the focus with its whole text selected; hidden or disabled fields are left alone.
void EvidenziaTesto(QWidget* campo);
// Makes current the combo's first entry whose text begins with `testo`, case
// aside, looking from entry 1 to the end and at entry 0 last (none when
// nothing matches); true when an entry is current afterwards.
bool TrovaVoceCombo(const QString& testo, QComboBox* combo);
// The same for the control of a dialog named as the validation names it ("" for none).
void evidenziaCampo(QWidget* dialogo, const QString& nome);

// Key rules of a field: a decimal number ("." becomes ","), a whole number
// (no separators), or a free text (an apostrophe becomes the typographic one,
// "|" is refused). Enter moves to `successivo` with its text selected.
class FiltroTasti : public QObject {
public:
    enum Modo { Decimale, Intero, Testo, Libero };
    FiltroTasti(QWidget* campo, Modo modo, QWidget* successivo = nullptr);
    void setModo(Modo m) { modo = m; }
    void setSuccessivo(QWidget* w) { successivo = w; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    Modo modo;
    QWidget* successivo;
};

// The end of a dialog's confirmation: a refused value takes the focus to its field and the
// dialog stays open; otherwise the values become the dialog's and it closes accepted.
template <typename Valori>
void chiudiSeConfermato(QDialog* dialogo, const ConfermaDialogo& c, Valori& base,
                        const Valori& valori, EsitoDialogo& esito) {
    if (!c.chiudi) {
        evidenziaCampo(dialogo, c.campo);
        return;
    }
    base = valori;
    esito = c.esito;
    dialogo->accept();
}

// "Impostazioni di Default": the frame that says what the values apply to when they are
// not one object's.
QGroupBox* cornicePredefiniti(QWidget* parent, QLabel*& testo);
// `nuovi` names the new objects the defaults are for ("le nuove linee, ...").
void mostraPredefiniti(QLabel* testo, ScopoDialogo scopo, const QString& nuovi);

// A thickness typed in mm as whole tenths; 0 when it is not a number.
int decimiDiMm(const QString& testo);

// A named one-line field no wider than `larghezza`.
QLineEdit* campoDialogo(const char* nome, QWidget* parent, int larghezza);

// The confirm and cancel buttons of a dialog, right-aligned on a row of their own.
QHBoxLayout* rigaPulsanti(QWidget* dialogo, QPushButton*& conferma, QPushButton*& annulla,
                          const QString& testoConferma = QStringLiteral("OK"),
                          const QString& testoAnnulla = QStringLiteral("Annulla"),
                          bool predefinito = true);

// The font of a sample and the line that describes it ("Vari" when the selection differs).
QFont fontCampione(const platform::FontChoice& carattere);
void mostraCampione(QLabel* campione, QLabel* descrizione, const platform::FontChoice& carattere,
                    bool vari);

// Key rules of a text's or barcode's position: X and Y in mm, then the whole angle and number
// of characters; Enter walks them in that order and then to `ok`.
void filtriPosizione(QWidget* x, QWidget* y, QWidget* angolo, QWidget* nCar, QWidget* ok);

QString nomeStile(int stile);  // tooltip of a style strip

// One of the six outline style strips: a sample line on white, or on dark
// cyan when chosen.
class StrisciaStile : public QWidget {
    Q_OBJECT
public:
    StrisciaStile(int indice, QWidget* parent = nullptr);
    void setScelta(bool s);
    bool scelta() const { return scelto; }
    int indice() const { return idx; }
    QSize sizeHint() const override { return {44, 18}; }

signals:
    void cliccata(int indice);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    int idx;
    bool scelto = false;
};

// Fills `cornice` with the six strips, two rows of three; a click calls `scelta`.
void creaStrisce(QGroupBox* cornice, StrisciaStile* (&strisce)[6], QObject* contesto,
                 const std::function<void(int)>& scelta);
// Marks the chosen strip and names it in the title; none when the selection differs.
void mostraStile(QGroupBox* cornice, StrisciaStile* const (&strisce)[6], int stile, bool vari);

// A button that shows a colour.
class PulsanteColore : public QPushButton {
public:
    PulsanteColore(const QString& testo, QWidget* parent = nullptr);
    void setColore(uint32_t c);
    uint32_t colore() const { return col; }

private:
    uint32_t col = 0;
};

// Asks for a colour starting from `colore`; a choice is stored, no longer "Vari", and shown
// on the button. False when there is no prompter or the user cancels.
bool chiediColore(platform::Prompter* prompter, PulsanteColore* pulsante, uint32_t& colore,
                  bool& vari);

// The sample line: colour, style and thickness in tenths of mm (at least one pixel).
class AnteprimaLinea : public QWidget {
public:
    using QWidget::QWidget;
    void imposta(uint32_t colore, int stile, int decimi);
    QSize sizeHint() const override { return {160, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    uint32_t colore = 0;
    int stile = 1;
    int decimi = 0;
};

// The body-row grid on a sketch of the page.
class AnteprimaRighe : public QWidget {
public:
    using QWidget::QWidget;
    struct Dati {
        uint32_t colore = 0;
        int stile = 1;
        int decimi = 0;
        double righe = 0;
        double altezza = 0;  // mm; <= 0 draws no rows
        bool verticali = true;
        bool orizzontali = true;
        double altezzaPagina = 297;  // mm
    };
    void imposta(const Dati& d);
    QSize sizeHint() const override { return {160, 180}; }
    // Rows drawn at the last paint (horizontal lines).
    int lineeOrizzontali() const { return ultimeLinee; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Dati dati;
    int ultimeLinee = 0;
};

// The sample shape of a surface, rectangle or circle with its fill and outline.
class AnteprimaSuperficie : public QWidget {
public:
    using QWidget::QWidget;
    struct Dati {
        uint32_t colore = 0;
        int stile = 1;
        int decimi = 0;
        int campitura = 7;
        uint32_t coloreCampitura = 0;
        int32_t immagine = 0;  // bitmap handle of fill 8
        bool cerchio = false;
    };
    void imposta(const Dati& d);
    QSize sizeHint() const override { return {160, 100}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Dati dati;
};

}  // namespace velmora
