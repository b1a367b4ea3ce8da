#pragma once

// The drawing aids (step, grid, orthogonal drawing) and the selection mode, and
// the pure rules that apply them: snapping a point to the step, making a point
// orthogonal to an anchor, the decimals a step shows, the texts of the aids'
// menu entry and tooltips, and the reading of a typed step.

#include <QString>

#include <cstdint>
#include <optional>

#include "Punto.h"

namespace velmora::designer {

struct AiutiDisegno {
    float PassoGridStep = 1;  // paper millimetres, at least 1
    int16_t StepAttivo = 0;
    int16_t GridAttivo = 0;
    int16_t OrtoAttivo = 0;
    QString FiltroSelezione = QStringLiteral("Inters");  // "Ogget", "Fines" or "Inters"

    bool operator==(const AiutiDisegno&) const = default;
};

namespace aiuti {

// A screen-millimetre coordinate snapped down to the step (FattoreScala: screen
// millimetres per paper millimetre).
double aggancia(double v, float passo, float FattoreScala);
// The pointer made horizontal or vertical from the anchor: horizontal when it
// lies farther across than down, else vertical.
Punto ortogonale(Punto ancora, Punto q);
// 0, 1 or 2: the decimals of the step.
int numero_decimali_passogridstep(float passo);
// A value rounded to the step's decimals when the step is on.
double arrotonda(double v, const AiutiDisegno& a);

// Switches: turning Step or Grid on with a step below 1 makes it 1.
void cambiaStep(AiutiDisegno& a);
void cambiaGrid(AiutiDisegno& a);
void cambiaOrto(AiutiDisegno& a);

// "Passo Grid/Step (5,00mm.)" while Step or Grid is on, else "Passo Grid/Step".
QString testoMenuPasso(const AiutiDisegno& a);
// "[ON] : 5,00 mm." or "[OFF]" for Step and Grid; "[ON]" or "[OFF]" for Orto.
QString tooltipPasso(bool attivo, float passo);
QString tooltipOrto(bool attivo);

// A typed step: nothing for a blank answer (no change); else the value with two
// decimals ("." read as ","), or an error when it is below 1 or not a number.
struct PassoDigitato {
    bool vuoto = false;
    std::optional<float> valore;  // empty: refused
};
PassoDigitato leggiPasso(const QString& testo);

}  // namespace aiuti
}  // namespace velmora::designer
