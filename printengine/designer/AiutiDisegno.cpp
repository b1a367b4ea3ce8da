/*
 * Pure helpers behind the designer's drawing aids: snapping a coordinate down to the step, forcing
 * a point horizontal or vertical from an anchor, rounding to the step's decimals, switching the
 * aid flags, building menu and tooltip texts, and reading a typed step. They read or change only
 * the AiutiDisegno or values passed in.
 */
#include "AiutiDisegno.h"

#include <cmath>

#include "VbConv.h"

namespace velmora::designer::aiuti {

double aggancia(double v, float passo, float FattoreScala) {
    const double p = double(passo) * FattoreScala;
    if (p <= 0) return v;
    // Example: v 12.7, step 5, scale 2 gives p 10 and floor(1.27) = 1, so 10. The guard also stops
    // a zero scale before it is divided by.
    return std::floor(v / FattoreScala / passo) * p;
}

Punto ortogonale(Punto ancora, Punto q) {
    // Equal distances count as vertical.
    if (std::fabs(q.x - ancora.x) > std::fabs(q.y - ancora.y))
        q.y = ancora.y;
    else
        q.x = ancora.x;
    return q;
}

int numero_decimali_passogridstep(float passo) {
    // Hundredths decide: 2.5 gives 250, so 1 decimal; 1.25 gives 125, so 2; 5 gives 500, so 0.
    const long centesimi = std::lround(double(passo) * 100.0);
    if (centesimi % 100 == 0) return 0;
    if (centesimi % 10 == 0) return 1;
    return 2;
}

double arrotonda(double v, const AiutiDisegno& a) {
    if (a.StepAttivo != 1) return v;
    const double f = std::pow(10.0, numero_decimali_passogridstep(a.PassoGridStep));
    return std::round(v * f) / f;
}

namespace {
// Step and Grid share PassoGridStep, so turning either on lifts the one step.
void cambia(int16_t& flag, float& passo) {
    flag = flag == 1 ? 0 : 1;
    if (flag == 1 && passo < 1) passo = 1;
}
}  // namespace

void cambiaStep(AiutiDisegno& a) {
    cambia(a.StepAttivo, a.PassoGridStep);
}

void cambiaGrid(AiutiDisegno& a) {
    cambia(a.GridAttivo, a.PassoGridStep);
}

void cambiaOrto(AiutiDisegno& a) {
    a.OrtoAttivo = a.OrtoAttivo == 1 ? 0 : 1;
}

QString testoMenuPasso(const AiutiDisegno& a) {
    if (a.StepAttivo == 1 || a.GridAttivo == 1)
        return QStringLiteral("Passo Grid/Step (") +
               vb::Format(a.PassoGridStep, QStringLiteral("0.00")) + QStringLiteral("mm.)");
    return QStringLiteral("Passo Grid/Step");
}

QString tooltipPasso(bool attivo, float passo) {
    if (!attivo) return QStringLiteral("[OFF]");
    return QStringLiteral("[ON] : ") + vb::Format(passo, QStringLiteral("0.00")) +
           QStringLiteral(" mm.");
}

QString tooltipOrto(bool attivo) {
    return attivo ? QStringLiteral("[ON]") : QStringLiteral("[OFF]");
}

PassoDigitato leggiPasso(const QString& testo) {
    PassoDigitato r;
    QString t = testo.trimmed();
    if (t.isEmpty()) {
        r.vuoto = true;
        return r;
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    const std::optional<double> v = vb::parseNumber(t);
    if (!v || !std::isfinite(*v)) return r;
    // The value is rounded before the range check, so 0.996 becomes 1 and is accepted; anything
    // above 1e6 is refused too.
    const double due = std::round(*v * 100.0) / 100.0;
    if (due < 1 || due > 1e6) return r;
    r.valore = float(due);
    return r;
}

}  // namespace velmora::designer::aiuti
