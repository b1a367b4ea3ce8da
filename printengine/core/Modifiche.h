#pragma once

// Edit commands on the selected objects of one page: "Cancella", "Sposta", "Copia",
// "Ruota", "Specchio", "Stira". Plain functions over a page's commands: they rewrite
// the specification strings in place and append new commands at the end; they show
// nothing and never throw. An object whose coordinate is missing or does not convert
// is left as it was and reported; the other objects are still edited.
//
// One designer edit is the six routines in this order; eseguiModifica runs them
// all on a copy and hands back the page's commands after the edit, so that the
// commands before it can be kept (for an undo).

#include <QString>

#include <cstdint>

#include "ClsPagina.h"
#include "Punto.h"
#include "Selezione.h"

namespace velmora::modifiche {

// The edit's name and its points, in paper millimetres, as the designer gives them:
//   "Sposta", "Copia", "Stira": P1 base point, P2 target (displacement P2 - P1);
//   "Ruota": P1 centre, P2.x the angle in degrees (from +x towards +y of the page);
//   "Specchio": P1 and P2 the two points of the mirror axis;
//   "Cancella": no points.
// Any other name ("Proprietà Oggetto" is the dialogs' task) changes nothing.
struct Modifica {
    QString Tipo;
    Punto P1;
    Punto P2;
};

struct Esito {
    // The edit as a whole was refused and nothing changed (a mirror axis of two equal
    // points): `messaggio` says why.
    bool rifiutata = false;
    QString messaggio;
    // Objects left as they were because a coordinate was missing or did not convert.
    QList<Scarto> scarti;
};

// The designer's message for a mirror axis whose two points coincide.
QString messaggioAsseNullo();
// True when the edit cannot run at all (then `messaggio` of its Esito says why).
bool rifiutata(const Modifica& m, QString* messaggio = nullptr);

// Each routine edits, in page order, the selected commands of its own kinds (one
// kind after the other, in the order listed) and leaves every other command alone.
// Copies are appended to `comandi` unselected, under the source's name.
Esito eseguiComandoModifica_su_SupRetCerch(ClsPagina::Collezione& comandi,
                                           const Modifica& m);  // Superficie, Cerchio, Rettangolo
Esito eseguiComandoModifica_su_PolArcLin(ClsPagina::Collezione& comandi,
                                         const Modifica& m);  // Polilinea, Arco, Linea
Esito eseguiComandoModifica_su_Testi(ClsPagina::Collezione& comandi, const Modifica& m);
Esito eseguiComandoModifica_su_TestiEstesi(ClsPagina::Collezione& comandi, const Modifica& m);
Esito eseguiComandoModifica_su_Immagini(ClsPagina::Collezione& comandi, const Modifica& m);
// Every model object the library records ("Data Stampa", fields, column fields, VAT
// summaries, barcodes, carcass identifiers, delivery-note rows, grids), registered by
// a client or not, in the order of nomiOggettiModello().
Esito eseguiComandoModifica_su_ObjModel(ClsPagina::Collezione& comandi, const Modifica& m);

// Names of the commands edited as model objects, in the order they are edited.
const QList<QString>& nomiOggettiModello();

// One whole edit: the six routines in order on a copy of `prima` (commands copied
// with their marks), which is left untouched. `dopo` receives the page's commands
// after the edit (equal to a copy of `prima` when the edit was refused).
Esito eseguiModifica(const ClsPagina::Collezione& prima, const Modifica& m,
                     ClsPagina::Collezione& dopo);

}  // namespace velmora::modifiche
