/*
 * Computes the net wind pressure on a building element from the dialog's field texts. computeWind
 * checks the numeric fields in a fixed order and, under 2018, derives cr from the return period.
 * It then takes the zone row from windZone, the reference velocity from referenceVelocity, the
 * exposure category from exposureCategory and ce from exposureCoefficient. Last it forms q = ½ρv²
 * and P = q·ce·cp·cd. Every intermediate value is kept in WindResult with the formatted texts the
 * dialog shows, and the remaining functions only build message strings.
 */
#include "WindLoad.h"

#include "VbConv.h"

#include <algorithm>
#include <cmath>

namespace climate {

// Rows hold vb0, a0, ka and ks in WindZoneRow order and are indexed by zone − 1; for example, zone
// 3 gives vb0 27 m/s and a0 500 m.
std::optional<WindZoneRow> windZone(int zone) {
    static const WindZoneRow rows[9] = {
        {25, 1000, 0.010, 0.40}, {25, 750, 0.015, 0.45},  {27, 500, 0.020, 0.37},
        {28, 500, 0.020, 0.36},  {28, 750, 0.015, 0.40},  {28, 500, 0.020, 0.36},
        {28, 1000, 0.015, 0.54}, {30, 1500, 0.010, 0.50}, {31, 500, 0.020, 0.32},
    };
    if (zone < 1 || zone > 9) return std::nullopt;
    return rows[zone - 1];
}

// Matching is exact, so "ii" or " II" fall through to the last row. Its kr of 0 is what
// exposureCoefficient tests in order to return 0.
CategoryRow categoryRow(const QString& category) {
    if (category == QLatin1String("I")) return {0.17, 0.01, 2};
    if (category == QLatin1String("II")) return {0.19, 0.05, 4};
    if (category == QLatin1String("III")) return {0.20, 0.10, 5};
    if (category == QLatin1String("IV")) return {0.22, 0.30, 8};
    if (category == QLatin1String("V")) return {0.23, 0.70, 12};
    return {0, 1, 1};
}

QString exposureCategory(int zone, const QString& roughness, double d, double as) {
    // Within 40 km of the coast the category does not depend on the altitude: the
    // band up to 500 m holds there.
    if (d < 40) as = std::min(as, 500.0);
    // Only the first character of the roughness counts. Anything other than upper-case A, B or C,
    // including an empty text, is treated as D.
    const QChar c = roughness.isEmpty() ? QLatin1Char('D') : roughness.at(0);
    const bool a = c == QLatin1Char('A'), b = c == QLatin1Char('B'), cc = c == QLatin1Char('C');
    const bool dd = !a && !b && !cc;
    // none stays empty and marks a site with no category. Zones 1 to 8 return it for d ≤ 0 unless
    // the roughness is D; zone 9 returns it only for A at d ≤ 0.
    QString none;
    if (zone == 9) {
        if (a && d <= 0) return none;
        return QStringLiteral("I");
    }
    if (zone == 7 || zone == 8) {
        if (d <= 0) return dd ? QStringLiteral("I") : none;
        if (a || b) return QStringLiteral("IV");
        // Open country inland: II in zone 8, III in zone 7 (the code's figure).
        if (dd && zone == 8) return QStringLiteral("II");
        return QStringLiteral("III");
    }
    if (zone == 6) {
        if (d <= 0) return dd ? QStringLiteral("I") : none;
        if (d < 10) {
            if (a) return QStringLiteral("III");
            if (b || cc) return QStringLiteral("II");
            return QStringLiteral("I");
        }
        if (d < 30) {
            if (a) return QStringLiteral("IV");
            if (b || cc) return QStringLiteral("III");
            return QStringLiteral("II");
        }
        // Because the altitude was capped at 500 m for d < 40, sites between 30 and 40 km always
        // take the lower-altitude category, here and in zones 1 to 5 below.
        if (a) return QStringLiteral("V");
        if (b) return QStringLiteral("IV");
        if (cc) return as <= 500 ? QStringLiteral("III") : QStringLiteral("IV");
        return as <= 500 ? QStringLiteral("II") : QStringLiteral("III");
    }
    // Zones 1 to 5.
    if (d <= 0) return dd ? QStringLiteral("I") : none;
    if (d < 10) {
        if (a) return QStringLiteral("IV");
        if (b) return QStringLiteral("III");
        if (cc) return zone == 5 ? QStringLiteral("III") : QStringLiteral("II");
        return QStringLiteral("II");
    }
    if (d < 30) {
        if (a) return QStringLiteral("IV");
        if (b || cc) return QStringLiteral("III");
        return QStringLiteral("II");
    }
    if (a) return QStringLiteral("V");
    if (b) return QStringLiteral("IV");
    if (cc) return as <= 500 ? QStringLiteral("III") : QStringLiteral("IV");
    if (as <= 500) return QStringLiteral("II");
    if (as <= 750) return QStringLiteral("III");
    // Worked example, roughness D at 50 km and 800 m: zone 1 gives IV, while zones 2 to 5 give
    // III.
    return zone == 1 ? QStringLiteral("IV") : QStringLiteral("III");
}

double referenceVelocity(const WindZoneRow& zone, double as, Norm norm) {
    // Under 2008 the velocity grows linearly above a0, with no cap on altitude: zone 3 at 800 m
    // gives 27 + 0.020·300 = 33 m/s.
    if (norm == Norm::DM2008) return as <= zone.a0 ? zone.vb0 : zone.vb0 + zone.ka * (as - zone.a0);
    as = std::min(as, kWindLocalDataAltitude);
    // Under 2018 the altitude ratio is used: zone 3 at 800 m gives ca = 1 + 0.37·(800/500 − 1) =
    // 1.222 and vb ≈ 32.99 m/s. Above 1500 m the cap keeps vb at its 1500 m value.
    const double ca = as <= zone.a0 ? 1.0 : 1.0 + zone.ks * (as / zone.a0 - 1.0);
    return zone.vb0 * ca;
}

std::optional<double> returnCoefficient(double tr) {
    // The negated test also rejects NaN. A TR of 1 or less would make the inner logarithm
    // undefined.
    if (!(tr > 1) || !std::isfinite(tr)) return std::nullopt;
    // The code's reference period: the formula gives 1,000734 there, the code says 1.
    if (tr == 50) return 1.0;
    // Worked example, TR 100: −ln(0.99) ≈ 0.01005, its log ≈ −4.600, so inner ≈ 1.920 and cr ≈
    // 0.75·1.386 ≈ 1.039.
    const double inner = 1.0 - 0.2 * std::log(-std::log(1.0 - 1.0 / tr));
    // Only a TR extremely close to 1 drives inner to zero or below. Such a TR is refused instead
    // of taking the square root of a negative.
    if (!(inner > 0) || !std::isfinite(inner)) return std::nullopt;
    return 0.75 * std::sqrt(inner);
}

QString windLocalDataNote(Norm norm) {
    if (norm == Norm::DM2018)
        return QStringLiteral(
            "Oltre 1500 m s.l.m. la velocità va ricavata da dati locali: qui vale quella a 1500 "
            "m, il minimo ammesso.");
    return QStringLiteral(
        "Oltre 1500 m s.l.m. la velocità va ricavata da dati locali: la formula è estrapolata.");
}

double exposureCoefficient(const QString& category, double height, double ct) {
    const CategoryRow row = categoryRow(category);
    // An unknown or empty category (kr 0) gives ce 0, so the pressure P comes out as 0.
    if (row.kr == 0) return 0;
    const double zeff = height >= row.zmin ? height : row.zmin;
    // Worked example, category II at 10 m with ct 1: ln(10/0.05) ≈ 5.298, so ce ≈
    // 0.0361·5.298·12.298 ≈ 2.352. A 2 m element in category III is taken at zmin, 5 m.
    const double l = std::log(zeff / row.z0);
    return row.kr * row.kr * ct * l * (7.0 + ct * l);
}

QString windFieldMessage(WindField field) {
    switch (field) {
        case WindField::Altitude:
            return QStringLiteral(
                "Inserire Altezza sul Livello del Mare con formato numerico corretto");
        case WindField::Height:
            return QStringLiteral("Inserire Altezza Edificio con formato numerico corretto");
        case WindField::Distance:
            return QStringLiteral("Inserire Distanza dal Mare con formato numerico corretto");
        case WindField::Ct:
            return QStringLiteral(
                "Inserire Coefficiente di Topografia con formato numerico corretto");
        case WindField::Cd:
            return QStringLiteral("Inserire Coefficiente Dinamico con formato numerico corretto");
        case WindField::Cp:
            return QStringLiteral(
                "Inserire Coefficiente di Pressione Netta con formato numerico corretto");
        case WindField::Tr:
            return QStringLiteral(
                "Inserire Periodo di Ritorno in anni, maggiore di 1, con formato numerico "
                "corretto");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString generalSingle(double v) {
    if (v == 0 || !std::isfinite(v)) return vb::CStr(v);
    // Rounded once, from the double, to seven significant digits.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const double scale = std::pow(10.0, 6 - exponent);
    const double rounded = std::round(v * scale) / scale;
    // For very small values the scale overflows and the rounded value is not finite; the value is
    // then formatted as a float instead.
    return std::isfinite(rounded) ? vb::CStr(rounded) : vb::CStr(static_cast<float>(v));
}

WindOutcome computeWind(const WindInputs& in) {
    WindOutcome out;
    // The order follows WindField, so the reported field is the first bad one in the dialog's
    // order. Tr is checked separately because it counts only under 2018.
    const std::pair<WindField, const QString*> checks[] = {
        {WindField::Altitude, &in.altitude},
        {WindField::Height, &in.height},
        {WindField::Distance, &in.distance},
        {WindField::Ct, &in.ct},
        {WindField::Cd, &in.cd},
        {WindField::Cp, &in.cp},
    };
    // On error the result is left at its defaults, which WindOutcome marks as meaningless.
    for (const auto& [field, text] : checks) {
        if (!vb::IsNumeric(*text)) {
            out.error = field;
            return out;
        }
    }
    // The return period counts only under 2018; the 2008 calculator works at 50 years.
    std::optional<double> cr = 1.0;
    double tr = 50;
    if (in.norm == Norm::DM2018) {
        // A non-numeric return period becomes 0, which returnCoefficient rejects, so it also ends
        // as a Tr error.
        tr = vb::IsNumeric(in.tr) ? vb::CDbl(in.tr) : 0;
        cr = returnCoefficient(tr);
        if (!cr) {
            out.error = WindField::Tr;
            return out;
        }
    }

    // Air density in kg/m³; with velocities in m/s, q comes out in N/m².
    const double rho = 1.25;
    WindResult& r = out.result;
    // A zone outside 1..9 falls back to 4, so the windZone dereference below always finds a row.
    r.zone = windZone(in.zone) ? in.zone : 4;
    // Only the first character is kept, matching how exposureCategory reads the roughness.
    r.roughness = in.roughness.isEmpty() ? QStringLiteral("D") : in.roughness.left(1);
    r.as = vb::CDbl(in.altitude);
    r.distance = vb::CDbl(in.distance);
    r.height = vb::CDbl(in.height);
    r.ct = vb::CDbl(in.ct);
    r.cd = vb::CDbl(in.cd);
    r.cp = vb::CDbl(in.cp);

    r.norm = in.norm;
    r.tr = tr;
    r.cr = *cr;
    const WindZoneRow zone = *windZone(r.zone);
    r.vb = referenceVelocity(zone, r.as, in.norm);
    r.vr = r.vb * r.cr;
    // The flag is set from the uncapped altitude under both editions, while only 2018 caps the
    // velocity.
    r.localData = r.as > kWindLocalDataAltitude;
    r.category = exposureCategory(r.zone, r.roughness, r.distance, r.as);
    r.ce = exposureCoefficient(r.category, r.height, r.ct);
    r.text10 = generalSingle(r.vb);
    r.text11 = r.category;
    r.text13 = generalSingle(r.ce);

    const bool dm2018 = in.norm == Norm::DM2018;
    // Worked example, vr 27 m/s: 27²·0.625 = 455.63 N/m², which is stored in qb as 45.56 daN/m².
    const double qbN = r.vr * r.vr * (rho * 0.5);
    // The label names ρ and vr under 2018 and D and Vp under 2008; the numbers are the same
    // quantities under either.
    r.text6 =
        (dm2018 ? QStringLiteral("(1/2)·ρ·vr² = 0.5·") : QStringLiteral("(1/2)·D·Vp² = 0.5·")) +
        vb::Format(rho, QStringLiteral("#0.00")) + QStringLiteral("·") +
        vb::Format(r.vr, QStringLiteral("#0.00")) + QStringLiteral("²") + QStringLiteral(" = ") +
        vb::Format(qbN, QStringLiteral("##0.00")) + QStringLiteral(" N/m²");

    // P is still in N/m² here. cp and cd enter as typed, so a negative cp gives a negative
    // pressure.
    const double pN = qbN * r.ce * r.cp * r.cd;
    const QString two = QStringLiteral("#0.00");
    r.formula = (dm2018 ? QStringLiteral("qr·Ce·Cp·Cd =") : QStringLiteral("qb·Ce·Cp·Cd =")) +
                vb::Format(qbN, QStringLiteral("##,#0.00")) + QStringLiteral("·") +
                vb::Format(r.ce, two) + QStringLiteral("·") + vb::Format(r.cp, two) +
                QStringLiteral("·") + vb::Format(r.cd, two) + QStringLiteral(" = ") +
                vb::Format(pN, QStringLiteral("##0.00")) + QStringLiteral(" N/m²");
    r.text8 = r.formula + QStringLiteral(" (daN/mq)");

    // N/m² to daN/m²: divide by 10.
    r.qb = qbN / 10;
    r.P = pN / 10;
    r.text2 = vb::Format(r.qb, QStringLiteral("##0.00"));
    r.text1 = vb::Format(r.P, QStringLiteral("##0.00"));
    // carVento keeps P narrowed to float.
    r.carVento = static_cast<float>(r.P);
    return out;
}

QString windAltitudeConflictMessage(float quotaSlm) {
    return QStringLiteral(
               "Impossibile Procedere, l'Altezza sul Livello del mare indicata per il calcolo "
               "dell'azione della Neve è diversa da quella indicata per l'azione del Vento.") +
           QLatin1Char('\n') + QStringLiteral("Hsl(mare) = ") +
           vb::Format(quotaSlm, QStringLiteral("##0.00"));
}

}  // namespace climate
