/*
 * Declares the barcode dialog. Its widgets are public members under their form names. Between
 * carica and valori it holds the loaded values, the chosen font with its "various" flag, and the
 * outcome of the last confirm.
 */
#pragma once

// Barcodes: symbology, field, position, angle, characters, font and sample.

#include <QDialog>

#include "DialoghiDesigner.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class TipoCodBarre : public QDialog {
public:
    explicit TipoCodBarre(const ContestoDialogo& contesto, QWidget* parent = nullptr);

    void carica(const ValoriCodBarre& v);
    ValoriCodBarre valori() const;
    const EsitoDialogo& esito() const { return esito_; }
    void conferma();
    void aggiornaCampione();

    QComboBox* Combo2;  // "Tipo Codice"
    QGroupBox* FrameCampi;
    QComboBox* Combo1;
    QLineEdit *Text3, *Text4, *Text2, *Text8;
    QLineEdit* Text1;  // sample number
    QLabel* Label2;    // sample
    QLabel* txtCar;
    QPushButton* Command3;  // "Carattere"
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Annulla

private:
    ContestoDialogo ctx;
    ValoriCodBarre base;
    platform::FontChoice carattere;
    // True while the loaded font stands for differing values; choosing a font clears it.
    bool carattereVari = false;
    EsitoDialogo esito_;
};

}  // namespace velmora
