#pragma once

// The edition and place of the snow and wind loads in the analysis file: records after
// the last record of the older format, which a reader of that format ignores. They open
// with a tag text that no field of the older format holds, so bytes left after the last
// record by an older writer are not taken for them. An analysis under 2008 without a
// place writes none, and its file stays as the older format wrote it.

#include <QString>

class TsrReader;
class TsrWriter;

struct ClimateRecords {
    QString normaNeve = QStringLiteral("2008");
    QString luogoNeve;
    QString normaVento = QStringLiteral("2008");
    QString luogoVento;
    QString trVento = QStringLiteral("50");

    bool isDefault() const;
    bool operator==(const ClimateRecords&) const = default;
};

inline const char* const kClimateRecordsTag = "#Tessaro:norma-luogo:1#";

// Writes the records unless they are all the defaults; false when a text does not fit.
bool writeClimateRecords(TsrWriter& w, const ClimateRecords& records);

// Reads what follows the last record: the defaults when nothing or something else follows.
// After the tag, a record that cannot be read, or an edition other than 2008 and 2018,
// is a damaged file: false, with `error` saying why (`out` then holds the defaults).
bool readClimateRecords(const TsrReader& after, ClimateRecords& out, QString& error);
