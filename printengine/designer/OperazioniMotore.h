#pragma once

// The one place where the designer calls the engine: selection and edits over
// the page shown, the highlight of newly selected objects, and the dialogs that
// placing a text, an image or a model object, or the properties edit, open.
// Failures are thrown as Errore (number and description) to the caller.

#include <QString>

#include "ClsPagina.h"
#include "Punto.h"

namespace velmora {
class clsModStampa;
struct ValoriTesto;
}  // namespace velmora

namespace velmora::designer::motore {

// The commands of the page shown; throws the subscript error when there is none.
ClsPagina::Collezione& comandiPagina(clsModStampa& m);

// Selections add what they newly mark to NumOggettiSelezionati and redraw it
// highlighted; an object whose values do not convert is reported under the
// operation's caption and left out.
void selezOggetti(clsModStampa& m, float xo, float yo, float R);
void selezFin(clsModStampa& m, Punto a, Punto b);
void selezInters(clsModStampa& m, Punto a, Punto b);
void selezintersStira(clsModStampa& m, Punto a, Punto b);
void AnnullaStatoComandi(clsModStampa& m);

// Runs the edit named by the command in progress (its points from ComandoCorrente)
// on the page shown: the six routines in order. A refused edit or an object left
// out is thrown, with the edit kept for the objects that could be edited.
void eseguiModifica(clsModStampa& m, const QString& tipo);

// The dialogs: text and extended text in insert mode, the image, the selected
// objects' properties. Each returns when its dialog is closed.
// The text dialog filled from the default text attributes, at P.
ValoriTesto valoriInserimento(clsModStampa& m, const QString& caption, Punto P);
void inserisciTesto(clsModStampa& m, const QString& nome, Punto P);
void inserisciImmagine(clsModStampa& m, Punto P);
void proprietaOggetto(clsModStampa& m);
// A model object placed at P by the engine.
void Aggiungi_ObjModel(clsModStampa& m, const QString& nome, Punto P);

}  // namespace velmora::designer::motore
