/*
 * Opens each designer dialog modally over the stored parent or the active window, loads the
 * caller's values into it, and returns the outcome. The edited values are copied back into the
 * caller's variable unless the user cancelled.
 */
#include "QtDialoghiDesigner.h"

#include <QApplication>

#include "TipoCodBarre.h"
#include "TipoLinea.h"
#include "TipoSuperficie.h"
#include "TipoTesto.h"

namespace velmora {

// With no stored parent this falls back to whatever window is active; when none is active the
// result is null and the dialog opens without a parent.
QWidget* QtDialoghiDesigner::parent() const {
    return genitore ? genitore : QApplication::activeWindow();
}

namespace {
// Dialogo must offer carica, exec, esito and valori. The dialog lives on the stack, so only the
// copied values and the returned outcome outlive this call.
template <typename Dialogo, typename Valori>
EsitoDialogo apri(QWidget* parent, const ContestoDialogo& contesto, Valori& valori) {
    Dialogo d(contesto, parent);
    d.carica(valori);
    d.exec();
    // What was confirmed stays for the next use; a cancel keeps the values as they were.
    if (d.esito().azione != EsitoDialogo::Annullato) valori = d.valori();
    return d.esito();
}
}  // namespace

EsitoDialogo QtDialoghiDesigner::tipoLinea(const ContestoDialogo& c, ValoriLinea& v) {
    return apri<TipoLinea>(parent(), c, v);
}

EsitoDialogo QtDialoghiDesigner::tipoSuperficie(const ContestoDialogo& c, ValoriSuperficie& v) {
    return apri<TipoSuperficie>(parent(), c, v);
}

EsitoDialogo QtDialoghiDesigner::tipoTesto(const ContestoDialogo& c, ValoriTesto& v) {
    return apri<TipoTesto>(parent(), c, v);
}

EsitoDialogo QtDialoghiDesigner::tipoCodBarre(const ContestoDialogo& c, ValoriCodBarre& v) {
    return apri<TipoCodBarre>(parent(), c, v);
}

}  // namespace velmora
