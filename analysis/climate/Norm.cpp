/*
 * Converts between the Norm enum and its text forms: the short code used by files and the command
 * line, the full decree title, and a lenient parser that accepts either form.
 */
#include "Norm.h"

namespace climate {

QString normCode(Norm norm) {
    return norm == Norm::DM2018 ? QStringLiteral("2018") : QStringLiteral("2008");
}

// Input is trimmed first, and only the "DM" forms ignore case, so "dm2018" parses but "d.m.
// 17/01/2018" does not.
std::optional<Norm> normFromCode(const QString& text) {
    const QString t = text.trimmed();
    if (t == QLatin1String("2008") ||
        t.compare(QLatin1String("DM2008"), Qt::CaseInsensitive) == 0 ||
        t == QLatin1String("D.M. 14/01/2008"))
        return Norm::DM2008;
    if (t == QLatin1String("2018") ||
        t.compare(QLatin1String("DM2018"), Qt::CaseInsensitive) == 0 ||
        t == QLatin1String("D.M. 17/01/2018"))
        return Norm::DM2018;
    return std::nullopt;
}

QString normTitle(Norm norm) {
    return norm == Norm::DM2018 ? QStringLiteral("D.M. 17/01/2018")
                                : QStringLiteral("D.M. 14/01/2008");
}

}  // namespace climate
