/*
 * Writes and reads the trailing records that hold the edition and place of the snow and wind loads
 * and the wind return period. All-default records write nothing, and reading where no tag follows
 * yields the defaults.
 */
#include "ClimateRecords.h"

#include "AnalysisFile.h"
#include "Norm.h"

bool ClimateRecords::isDefault() const {
    return *this == ClimateRecords{};
}

bool writeClimateRecords(TsrWriter& w, const ClimateRecords& c) {
    // All-default records write nothing, so such a file keeps the older format.
    if (c.isDefault()) return true;
    return w.text(QString::fromLatin1(kClimateRecordsTag), QStringLiteral("Norma e luogo")) &&
           w.text(c.normaNeve, QStringLiteral("Norma del carico neve")) &&
           w.text(c.luogoNeve, QStringLiteral("Luogo del carico neve")) &&
           w.text(c.normaVento, QStringLiteral("Norma del carico vento")) &&
           w.text(c.luogoVento, QStringLiteral("Luogo del carico vento")) &&
           w.text(c.trVento, QStringLiteral("Periodo di ritorno del vento"));
}

bool readClimateRecords(const TsrReader& after, ClimateRecords& out, QString& error) {
    out = {};
    TsrReader r = after;
    QString tag;
    // A missing or different first text is not an error: out keeps the defaults.
    if (!r.text(tag) || tag != QLatin1String(kClimateRecordsTag)) return true;
    ClimateRecords c;
    if (!r.text(c.normaNeve) || !r.text(c.luogoNeve) || !r.text(c.normaVento) ||
        !r.text(c.luogoVento) || !r.text(c.trVento)) {
        error = r.error();
        return false;
    }
    // Each edition must be exactly one of the two codes; the places and the return period are not
    // checked.
    for (const QString& norma : {c.normaNeve, c.normaVento})
        if (norma != climate::normCode(climate::Norm::DM2008) &&
            norma != climate::normCode(climate::Norm::DM2018)) {
            error = QStringLiteral("Norma sconosciuta: ") + norma;
            return false;
        }
    out = c;
    return true;
}
