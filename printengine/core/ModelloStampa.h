#pragma once

// The text file of print models (.VLM) and saved print documents (.DSS): a
// header of twenty "[key]:value" lines, then four lines per command. Single-byte
// code page, CR LF line ends.
//
// Characters a line cannot hold are escaped with the unit separator (0x1F):
// 0x1F 'r' for CR, 0x1F 'n' for LF, 0x1F 0x1F for the separator itself and
// 0x1F 'u' + four hex digits for a character outside the code page. A file
// without such characters is exactly the plain format.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "ClsPagina.h"
#include "Errore.h"
#include "JobState.h"

namespace velmora::modello {

struct Intestazione {
    int16_t PaperSize = 9;
    int16_t Orientamento = 1;
    int16_t PrintyQuality = -4;
    AttributiPredefiniti attributi;
};

// The twenty keys in file order.
const QStringList& chiaviIntestazione();

QByteArray scrivi(const Intestazione& intestazione, const QList<PaginaPtr>& pagine);

// Fills the header's fields from one key's text; throws Errore when the text
// does not convert.
void assegna(Intestazione& intestazione, int chiave, const QString& valore);

// One command entry of the file. `specifica` is empty when the entry has no
// specification line or a blank one (it then records nothing).
struct Voce {
    int riga = 0;  // 1-based line of "OGGETTO"
    QString nome;
    std::optional<QString> specifica;
};

struct Voci {
    QList<Voce> voci;
    // Entries cut short (no name, no "SPECIFICA" line, or the file ends first).
    int incomplete = 0;
    bool troncato = false;  // the last entry is cut short by the end of the file
    // The cut entry: the line of its "OGGETTO" and its name (empty when the file
    // ends before the name).
    int rigaTroncata = 0;
    QString nomeTroncato;
};

Voci leggiVoci(const QByteArray& file);

// Bounds of one model file, far above any real model: a larger file or a longer
// line is refused rather than read into memory.
constexpr qint64 kDimensioneMassima = qint64(256) << 20;
constexpr qint64 kRigaMassima = qint64(16) << 20;

// Why the file cannot be read as a model, naming it; nothing when it is a regular
// file within the bounds. Folders, devices, FIFOs and sockets are refused without
// being opened (a FIFO would block the reader).
std::optional<Errore> verificaFile(const QString& path);

// Calls `f(line, ended)` for each line of the file, without its CR LF (`ended` is
// false for a last line the file ends inside), until `f` returns false. Returns
// the refusal (see verificaFile) or the failure that stopped the reading.
std::optional<Errore> perRigaFile(const QString& path,
                                  const std::function<bool(QByteArrayView, bool)>& f);

struct Lettura {
    // The file refused or unreadable; nothing else is then filled in.
    std::optional<Errore> errore;
    // Each header key met, in order: its index and the text after it.
    QList<QPair<int, QString>> intestazione;
    Voci voci;
};

// Reads a model file as one stream of lines: the header up to the line that holds
// the last key and, unless only the header is asked for, the entries.
Lettura leggiFile(const QString& path, bool soloIntestazione = false);

}  // namespace velmora::modello
