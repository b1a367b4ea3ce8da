#include "RigheMemo.h"

#include <QStringView>

#include <algorithm>
#include <atomic>

namespace velmora {

namespace {

const QChar CR = QLatin1Char('\r');
const QChar LF = QLatin1Char('\n');
const QChar BLANK = QLatin1Char(' ');

std::atomic<uint64_t> passiFatti{0};
std::atomic<uint64_t> caratteriVisti{0};

}  // namespace

RigheMemo::RigheMemo(const QString& t, int n) : testo(t), nCar(std::max(n, 0)) {
    const int a = nCar > 10 ? nCar - 10 : (nCar >= 9 ? nCar - 4 : nCar - 2);
    // With one or two characters a line would otherwise end on a blank before its
    // first character and never move on.
    soglia = std::max(a, 0);
}

RigheMemo::Lavoro RigheMemo::lavoro() {
    return {passiFatti.load(std::memory_order_relaxed),
            caratteriVisti.load(std::memory_order_relaxed)};
}

std::optional<QString> RigheMemo::prossima() {
    const qsizetype fine = testo.size();
    if (nCar <= 0 || pos >= fine) return std::nullopt;
    passiFatti.fetch_add(1, std::memory_order_relaxed);
    const QStringView resto = QStringView(testo).mid(pos);
    const QStringView pezzo = resto.left(nCar);
    QString riga;
    // How far the line's cut looked into the text.
    qsizetype visti;
    // The search stops at the first carriage return: only what the line takes is read.
    const qsizetype cr = pezzo.indexOf(CR);
    if (cr >= 0) {
        visti = cr + 1;
        riga = cr == 0 ? QString(BLANK) : pezzo.left(cr).toString();
        pos += cr + 1;
    } else if (resto.size() <= nCar || resto.at(nCar) == BLANK) {
        // The line ends at the width, on a blank (dropped) or at the end of the text.
        visti = std::min<qsizetype>(nCar + 1, resto.size());
        riga = pezzo.toString();
        pos += std::min<qsizetype>(nCar + 1, resto.size());
    } else {
        // Back from the width to the last blank: at most ten characters are read
        // beyond what the line takes, or the line is cut at the width.
        const qsizetype s = pezzo.lastIndexOf(BLANK) + 1;
        visti = nCar + 1;
        if (s <= soglia) {
            riga = pezzo.toString();
            pos += nCar;
        } else {
            riga = pezzo.left(s - 1).toString();
            pos += s;
        }
    }
    if (pos < fine && testo.at(pos) == CR) ++pos;
    if (pos < fine && testo.at(pos) == LF) ++pos;
    caratteriVisti.fetch_add(uint64_t(visti), std::memory_order_relaxed);
    riga.replace(CR, BLANK);
    riga.replace(LF, BLANK);
    return riga;
}

}  // namespace velmora
