#pragma once

// Outline colour, style and thickness of lines, polylines and arcs, their
// coordinates, and the body-row grid.

#include <QDialog>

#include "DialoghiDesigner.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class AnteprimaLinea;
class AnteprimaRighe;
class ListaVertici;
class PulsanteColore;
class StrisciaStile;

class TipoLinea : public QDialog {
public:
    explicit TipoLinea(const ContestoDialogo& contesto, QWidget* parent = nullptr);

    void carica(const ValoriLinea& v);
    ValoriLinea valori() const;
    const EsitoDialogo& esito() const { return esito_; }
    // What the OK button does.
    void conferma();

    QLineEdit* Text1;  // thickness
    StrisciaStile* picture1[6];
    QGroupBox* FrameStile;
    PulsanteColore* Command3;  // "Colore Linea"
    QLabel* Label2;            // "Vari" marker of the colour
    AnteprimaLinea* Anteprima;
    AnteprimaRighe* AnteprimaRighe_;
    QGroupBox* FrameLinea;
    QLineEdit *Text5, *Text6, *Text2, *Text3, *Text7, *Text8;
    QLabel *LabelX1, *LabelY1, *LabelX2, *LabelY2, *LabelX3, *LabelY3;
    ListaVertici* Vertici;
    QGroupBox* FrameRighe;
    QLineEdit *Text13, *Text12;
    QCheckBox *Check1, *Check2;
    QGroupBox* FrameDefault;
    QLabel* LabelDefault;
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Annulla

private:
    void scegliStile(int indice);
    void spessoreDigitato();
    void scegliColore();
    void aggiornaAnteprima();
    int decimi() const;

    ContestoDialogo ctx;
    ValoriLinea base;
    uint32_t colore = 0;
    int stile = 1;
    bool coloreVari = false;
    bool stileVari = false;
    EsitoDialogo esito_;
};

}  // namespace velmora
