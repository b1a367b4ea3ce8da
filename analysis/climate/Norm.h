#pragma once

// The edition of the building code that the snow and wind loads follow.

#include <QString>

#include <optional>

namespace climate {

enum class Norm { DM2008, DM2018 };

// "2008" or "2018", as the command line and the analysis file write it.
QString normCode(Norm norm);
// "2008"/"2018" (also "DM2008", "D.M. 17/01/2018"); nothing for anything else.
std::optional<Norm> normFromCode(const QString& text);
// "D.M. 14/01/2008" or "D.M. 17/01/2018".
QString normTitle(Norm norm);

}  // namespace climate
