#pragma once

// A transparent widget over the page picture that paints the designer's
// feedback: cross-hair, rubber lines, rubber rectangle or circle, selection
// window and pick box. Pointer moves repaint only this widget, never the page.
// Pens and fills go through a device context, so they look as the page's own.

#include <QWidget>

#include <functional>

#include "StatoDesigner.h"

namespace velmora::designer {

class SovrapposizionePagina final : public QWidget {
public:
    // riscontro: the feedback to paint; pxMm: widget pixels per screen millimetre.
    SovrapposizionePagina(QWidget* pagina, const Riscontro& riscontro,
                          std::function<double()> pxMm);
    // Paints the feedback on any painter (the overlay, or a picture in tests).
    static void dipingi(QPainter& p, const Riscontro& r, double pxMm, double dpi);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const Riscontro& riscontro;
    std::function<double()> pxMm;
};

}  // namespace velmora::designer
