#pragma once

// Selection of the recorded objects of one page: pick, window, crossing and the
// stretch window that also marks vertices. Plain functions over a page's commands:
// the mark is StatoComando = "Selezionato" (and nvert / VerticeSel for a stretch);
// they draw nothing and show nothing, so they run without a window. Coordinates are
// page millimetres, y down the page.

#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>

#include "ClsPagina.h"
#include "Punto.h"

namespace velmora {

// An object that a selection or an edit passed over, left as it was, because one of
// its values was missing or did not convert.
struct Scarto {
    int32_t posizione = 0;  // 1-based place on the page when it was met
    QString NomeComando;
    int numero = 0;  // runtime error number (13 type mismatch, 6 overflow ...)
    QString descrizione;
};

namespace selezione {

// Width and height in paper millimetres of `testo` in the font of a command's
// "Carattere=", "Altezza=" and "Grassetto=", whatever the zoom of any window.
using Misura = std::function<QSizeF(const QString& testo, const QString& specifica)>;
// Font metrics at paper size; needs a QGuiApplication (without one: an empty size).
QSizeF misuraCarta(const QString& testo, const QString& specifica);

// Called at once for each command a selection newly marks (the window redraws it
// highlighted).
using Evidenzia = std::function<void(const ClsComandi&)>;

struct Opzioni {
    Misura misura = misuraCarta;
    Evidenzia evidenzia;
};

struct Esito {
    int32_t nuovi = 0;     // commands newly marked: add to NumOggettiSelezionati
    QList<Scarto> scarti;  // objects not tested (a value did not convert); the rest were
};

// Pick: marks the first not yet marked object whose outline passes within the circle
// of centre (xo, yo) and radius R, then stops (at most one object).
Esito selezOggetti(ClsPagina::Collezione& comandi, float xo, float yo, float R,
                   const Opzioni& opzioni = {});
// Window: marks every object lying wholly inside the window (corners in any order).
Esito selezFin(ClsPagina::Collezione& comandi, float x1, float y1, float x2, float y2,
               const Opzioni& opzioni = {});
// Crossing: marks every object lying inside or crossing the window.
Esito selezInters(ClsPagina::Collezione& comandi, float x1, float y1, float x2, float y2,
                  const Opzioni& opzioni = {});
// Stretch window: marks the objects with a vertex inside the window; sets nvert of
// every shape met and VerticeSel(i) for each vertex inside (flags set earlier stay).
Esito selezintersStira(ClsPagina::Collezione& comandi, float x1, float y1, float x2, float y2,
                       const Opzioni& opzioni = {});
// Clears the mark and the vertex flags of every command. Never fails.
void AnnullaStatoComandi(ClsPagina::Collezione& comandi);

// How many commands of the page are marked.
int32_t contaSelezionati(const ClsPagina::Collezione& comandi);

// The designer's prompt for n objects: "<1> Oggetto Selezionato", "<n> Oggetti
// Selezionati", and "Nessun Oggetto selezionato" for none.
QString testoSelezionati(int32_t n);

}  // namespace selezione
}  // namespace velmora
