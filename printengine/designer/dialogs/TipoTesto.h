#pragma once

// Texts, extended texts, print dates, images, data and column fields, account
// fields, VAT summaries, label grids and carcass identifiers.

#include <QDialog>

#include "DialoghiDesigner.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class PulsanteColore;

class TipoTesto : public QDialog {
public:
    explicit TipoTesto(const ContestoDialogo& contesto, QWidget* parent = nullptr);

    void carica(const ValoriTesto& v);
    ValoriTesto valori() const;
    const EsitoDialogo& esito() const { return esito_; }
    void conferma();
    // The sample as set_carattere draws it.
    void aggiornaCampione();

    QLabel* LabelSuggerimento;
    QLineEdit* Text1;
    QPlainTextEdit* Text9;
    QPushButton* Command5;  // browse
    QGroupBox* FramePosizione;
    QLabel *Label3, *Label4;
    QLineEdit *Text3, *Text4;
    QGroupBox* FrameDimensioni;
    QLabel *Label5, *Label6, *Label7;
    QLineEdit *Text5, *Text6, *Text7;
    QLabel* LabelText2;
    QLineEdit* Text2;
    QLabel* LabelText8;
    QLineEdit* Text8;
    QGroupBox* FrameCampi;
    QComboBox* Combo1;
    QComboBox* Combo2;
    // Row codes shown beside the field list for the delivery-note row field only;
    // nothing reads the choice.
    QComboBox* ComboRigo;
    QGroupBox* FrameConti;
    QComboBox* Combo4;
    QLabel* LabelSottoConto;
    QLineEdit *txtNconto, *txtNsottoConto;
    QGroupBox* FrameEsempio;
    QLabel* Label2;  // sample
    QCheckBox* Check1;
    QLabel* Label8;  // "Vari Sfondi e/o Colori " when the selected objects differ
    PulsanteColore* Command4;
    QLabel* txtCar;
    QPushButton* Command3;  // "Carattere"
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Annulla

private:
    void scegliCarattere();
    void scegliSfondo();
    void sfondoCambiato();
    void sfoglia();
    void formatoScelto();

    ContestoDialogo ctx;
    ValoriTesto base;
    platform::FontChoice carattere;
    bool carattereVari = false;
    uint32_t coloreOpaco = 0;
    bool sfondoVari = false;
    EsitoDialogo esito_;
};

}  // namespace velmora
