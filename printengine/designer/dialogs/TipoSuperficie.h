#pragma once

// Outline and fill of surfaces, rectangles and circles, and their vertices or
// centre and radius.

#include <QDialog>

#include "DialoghiDesigner.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class AnteprimaSuperficie;
class ListaVertici;
class PulsanteColore;
class StrisciaStile;

class TipoSuperficie : public QDialog {
public:
    explicit TipoSuperficie(const ContestoDialogo& contesto, QWidget* parent = nullptr);

    void carica(const ValoriSuperficie& v);
    ValoriSuperficie valori() const;
    const EsitoDialogo& esito() const { return esito_; }
    void conferma();
    // Chooses a fill as a click in the list does (8 asks for the picture).
    void scegliCampitura(int indice);

    QLineEdit* Text1;  // thickness
    StrisciaStile* picture1[6];
    QGroupBox* FrameStile;
    PulsanteColore* Command3;  // "Colore Contorno"
    QLabel* Label6;            // "Vari" marker of the outline colour
    QListWidget* List2;        // "Tipo Campitura"
    PulsanteColore* Command4;  // "Colore Campitura"
    QLabel* Label9;            // "Vari" marker of the fill
    AnteprimaSuperficie* Anteprima;
    ListaVertici* Vertici;
    QGroupBox* FrameDefault;
    QLabel* LabelDefault;
    QPushButton* Command1;  // OK
    QPushButton* Command2;  // Annulla

private:
    void scegliStile(int indice);
    void spessoreDigitato();
    void aggiornaAnteprima();
    bool caricaImmagine();

    ContestoDialogo ctx;
    ValoriSuperficie base;
    uint32_t colore = 0, coloreCampitura = 0;
    int stile = 1;
    bool coloreVari = false, stileVari = false, coloreCampituraVari = false;
    QString percorso;
    int32_t hBrush = 0;
    EsitoDialogo esito_;
};

}  // namespace velmora
