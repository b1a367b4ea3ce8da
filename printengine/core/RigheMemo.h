#pragma once

// Wrapping of an extended text at a width in characters, one line after the
// other: each line starts where the previous one ended, so laying out a whole
// text costs time in proportion to its length, whatever the width and the
// spacing of its lines.

#include <QString>

#include <cstdint>
#include <optional>

namespace velmora {

class RigheMemo {
public:
    // The text is not copied: it must outlive the object.
    RigheMemo(const QString& testo, int nCar);

    // The next line, with its carriage returns and line feeds made blanks; nothing
    // once the text is used up. Each line takes at least one character of the text.
    std::optional<QString> prossima();

    // Work done by every layout of the program: lines cut and characters looked
    // at to cut them.
    struct Lavoro {
        uint64_t passi = 0;
        uint64_t caratteri = 0;
    };
    static Lavoro lavoro();

private:
    const QString& testo;
    qsizetype pos = 0;
    int nCar;
    int soglia;  // a blank at or before it is too early to end a line on
};

}  // namespace velmora
