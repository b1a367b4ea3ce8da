#pragma once

// Pieces the designer's dialogs share: the key filters of their fields, the
// style strips, the colour buttons and the small painted previews, which draw
// through the device context so that they look as the page will.

#include <QObject>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <cstdint>

class QComboBox;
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

// A button that shows a colour.
class PulsanteColore : public QPushButton {
public:
    PulsanteColore(const QString& testo, QWidget* parent = nullptr);
    void setColore(uint32_t c);
    uint32_t colore() const { return col; }

private:
    uint32_t col = 0;
};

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
