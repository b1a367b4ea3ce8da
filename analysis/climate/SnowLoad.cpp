/*
 * Computes the roof snow load from the dialog's field texts. Zone codes are mapped to and from
 * SnowZone, and rowOf picks each zone's characteristic-load constants. computeSnow reads altitude,
 * CE, Ct and mu, derives qsk and qs, and builds the formula and result strings. shapeCoefficient
 * and the altitude helpers feed the mu and altitude texts that computeSnow reads. The message
 * functions only build the Italian texts the dialog shows.
 */
#include "SnowLoad.h"

#include "VbConv.h"

namespace climate {

// SnowZone::None has no case of its own and falls to the default, so it is written as "III".
QString snowZoneCode(SnowZone zone) {
    switch (zone) {
        case SnowZone::AlpinaI:
            return QStringLiteral("Ia");
        case SnowZone::MediterraneaI:
            return QStringLiteral("Im");
        case SnowZone::II:
            return QStringLiteral("II");
        default:
            return QStringLiteral("III");
    }
}

// "I" and "Ia" both read as AlpinaI, so a stored "I" comes back as "Ia" through snowZoneCode.
// Comparisons are exact, so lower-case or padded codes read as III.
SnowZone snowZoneFromCode(const QString& code) {
    if (code == QLatin1String("I") || code == QLatin1String("Ia")) return SnowZone::AlpinaI;
    if (code == QLatin1String("Im")) return SnowZone::MediterraneaI;
    if (code == QLatin1String("II")) return SnowZone::II;
    return SnowZone::III;
}

namespace {

// One row per zone: lowQsk applies up to 200 m, and above that qsk = base·(1 + (as/scale)²) in
// kN/m². lowText is the same low value as the formula text shows it.
struct ZoneRow {
    double lowQsk;  // kN/m² up to 200 m
    const char* lowText;
    double base;  // kN/m² factor above 200 m
    int scale;    // m
};

// None, or any value outside the four zones, gets nullptr; computeSnow then leaves qsk at 0 and
// the formula empty.
const ZoneRow* rowOf(SnowZone zone) {
    static const ZoneRow alpina{1.50, "1.50", 1.39, 728};
    static const ZoneRow mediterranea{1.50, "1.50", 1.35, 602};
    static const ZoneRow two{1.00, "1.00", 0.85, 481};
    static const ZoneRow three{0.60, "0.60", 0.51, 481};
    switch (zone) {
        case SnowZone::AlpinaI:
            return &alpina;
        case SnowZone::MediterraneaI:
            return &mediterranea;
        case SnowZone::II:
            return &two;
        case SnowZone::III:
            return &three;
        default:
            return nullptr;
    }
}

}  // namespace

SnowResult computeSnow(const SnowInputs& in) {
    SnowResult r;
    r.as = vb::CSng(in.altitude);
    r.ce = vb::CSng(in.ce);
    r.ct = vb::CSng(in.ct);
    r.mu = vb::CSng(in.mu);

    double qskKn = 0;
    // localData is set from the altitude as read, so the flag is raised above 1500 m under either
    // edition. Only under 2018 is the altitude then held at 1500 m for the formula.
    r.localData = r.as > kSnowLocalDataAltitude;
    // Under 2018 the load above 1500 m is never less than at 1500 m, the value given here.
    const float as = r.localData && in.norm == Norm::DM2018 ? kSnowLocalDataAltitude : r.as;
    if (const ZoneRow* row = rowOf(in.zone)) {
        if (as <= 200) {
            qskKn = row->lowQsk;
            r.formula = QString::fromLatin1(row->lowText);
        } else {
            // Worked example, zone III at 750 m: 750/481 ≈ 1.559, squared ≈ 2.431, so qsk =
            // 0.51·3.431 ≈ 1.750 kN/m².
            const double ratio = static_cast<double>(as) / row->scale;
            qskKn = row->base * (1.0 + ratio * ratio);
            r.formula = vb::CStr(row->base) + QStringLiteral("·[1+(") +
                        vb::Format(as, QStringLiteral("##")) + QLatin1Char('/') +
                        QString::number(row->scale) + QStringLiteral(")²]");
        }
    }
    // kN/m² to daN/m²: the 1.750 of the example above becomes 175.0.
    r.qsk = qskKn * 100.0;
    // qs is a single, as the value field keeps it.
    r.qs = static_cast<float>(r.mu * r.qsk) * r.ce * r.ct;

    const QString pattern = QStringLiteral("##0.00");
    r.text6 = r.formula + QStringLiteral(" (daN/mq)");
    r.text2 = vb::Format(r.qsk, pattern);
    r.text8 = vb::Format(r.mu, pattern) + QStringLiteral("·[") + r.formula + QStringLiteral("]·") +
              vb::Format(r.ce, pattern) + QStringLiteral("·") + vb::Format(r.ct, pattern) +
              QStringLiteral(" (daN/mq)");
    // A single is rounded from its seven significant digits, as everywhere else.
    r.text1 = vb::Format(r.qs, pattern);
    return r;
}

QString snowLocalDataNote(Norm norm) {
    if (norm == Norm::DM2018)
        return QStringLiteral(
            "Oltre 1500 m s.l.m. il carico va ricavato da dati locali: qui vale quello a 1500 m, "
            "il minimo ammesso.");
    return QStringLiteral(
        "Oltre 1500 m s.l.m. il carico va ricavato da dati locali: la formula è estrapolata.");
}

float shapeCoefficient(const QString& slope, bool parapet) {
    const float alpha = vb::CSng(slope);
    float mu = 0;
    // Slopes from 0 to 30° give 0.8, and slopes between 30 and 60 fall linearly (45° gives
    // 0.8·15/30 = 0.4). A slope of 60° or more, or a negative one, leaves 0.
    if (alpha >= 0 && alpha <= 30)
        mu = 0.8f;
    else if (alpha > 30 && alpha < 60)
        mu = static_cast<float>(0.8 * (60.0 - alpha) / 30.0);
    // A parapet keeps the snow on the roof whatever the slope.
    if (parapet && mu < 0.8f) mu = 0.8f;
    return mu;
}

QString shapeCoefficientText(float mu) {
    return vb::Format(mu, QStringLiteral("#0.00"));
}

AltitudeState snowAltitudeState(const QString& text) {
    // Blank is tested before numeric, so an empty field reports Empty rather than NotNumeric. Zero
    // counts as Valid.
    if (vb::Trim(text).isEmpty()) return AltitudeState::Empty;
    if (!vb::IsNumeric(text)) return AltitudeState::NotNumeric;
    return vb::CDbl(text) < 0 ? AltitudeState::Negative : AltitudeState::Valid;
}

QString snowAltitudeMessage(AltitudeState state) {
    switch (state) {
        case AltitudeState::Negative:
            return QStringLiteral("Inserire Altezza Livello Mare : valore positivo");
        case AltitudeState::NotNumeric:
            return QStringLiteral("Inserire Altezza Livello Mare con formato numerico corretto.");
        default:
            return {};
    }
}

QString snowAltitudeConflictMessage(float quotaSlm) {
    return QStringLiteral(
               "Impossibile Procedere, l'Altezza sul Livello del mare indicata per il calcolo "
               "dell'azione del vento è diversa da quella indicata per l'azione della neve.") +
           QLatin1Char('\n') + QStringLiteral("Hsl(vento) = ") +
           vb::Format(quotaSlm, QStringLiteral("##0.00"));
}

}  // namespace climate
