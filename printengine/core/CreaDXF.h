#pragma once

// Export of every page of a job into one DXF drawing, pages side by side.

#include <QString>

namespace velmora {

class clsModStampa;

// Writes the job's pages to `percorso`. Returns true on success; on failure
// `*errore` (when given) holds the reason in Italian and the file at
// `percorso` is left as it was.
bool CreaDXF(clsModStampa& job, const QString& percorso, QString* errore);

}  // namespace velmora
