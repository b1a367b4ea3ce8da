/*
 * Implements the DialoghiDesigner interface with Qt dialogs. Each of the four overrides opens its
 * dialog over the stored parent window, or over the active window when none is stored, and passes
 * the caller's values in and out by reference.
 */
#pragma once

#include "DialoghiDesigner.h"

class QWidget;

namespace velmora {

// The designer's dialogs as windows, modal over the active window.
class QtDialoghiDesigner : public DialoghiDesigner {
public:
    explicit QtDialoghiDesigner(QWidget* parent = nullptr) : genitore(parent) {}
    // Can be changed after construction; later calls open over the new parent.
    void setParent(QWidget* parent) { genitore = parent; }

    EsitoDialogo tipoLinea(const ContestoDialogo& contesto, ValoriLinea& valori) override;
    EsitoDialogo tipoSuperficie(const ContestoDialogo& contesto, ValoriSuperficie& valori) override;
    EsitoDialogo tipoTesto(const ContestoDialogo& contesto, ValoriTesto& valori) override;
    EsitoDialogo tipoCodBarre(const ContestoDialogo& contesto, ValoriCodBarre& valori) override;

private:
    QWidget* parent() const;
    QWidget* genitore = nullptr;
};

}  // namespace velmora
