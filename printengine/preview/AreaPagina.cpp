/*
 * Caches the shaded background in an image that is rebuilt on resize, on a mode change and on
 * request, and paints that image on every repaint. Wheel turns become moves of the scroll bars
 * given through setScrollBar.
 */
#include "AreaPagina.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

#include "GeometriaAnteprima.h"

namespace velmora::anteprima {

AreaPagina::AreaPagina(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

void AreaPagina::setScrollBar(QScrollBar* verticale, QScrollBar* orizzontale) {
    VScroll = verticale;
    HScroll = orizzontale;
}

void AreaPagina::setModello(bool m) {
    if (m == modo) return;
    modo = m;
    ImpostaSfondo();
}

void AreaPagina::ImpostaSfondo() {
    const double dpr = devicePixelRatioF();
    // The image is sized in device pixels and tagged with the ratio, so the shading stays sharp on
    // high-density screens.
    const QSize s = size() * dpr;
    if (s.isEmpty()) {
        sfondo = QImage();
        update();
        return;
    }
    sfondo = QImage(s, QImage::Format_RGB32);
    sfondo.setDevicePixelRatio(dpr);
    sfondo.fill(QColor(64, 64, 64));
    const double H = height() / pxMm;
    if (H > 0) {  // nothing to shade in an area of no height
        QPainter p(&sfondo);
        // 1001 lines a thousandth of the height apart, from the bottom up.
        for (int k = 0; k <= 1000; ++k) {
            // H is the height in millimetres. Each band runs from line k to line k + 1 and is
            // drawn one pixel taller, which closes rounding gaps between bands.
            const double y = (H - k * H / 1000.0) * pxMm;
            const double y2 = (H - (k + 1) * H / 1000.0) * pxMm;
            p.fillRect(QRectF(0, std::min(y, y2), width(), std::abs(y - y2) + 1.0),
                       coloreSfondo(k, H, modo));
        }
    }
    update();
}

void AreaPagina::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (sfondo.isNull())
        p.fillRect(rect(), QColor(64, 64, 64));
    else
        p.drawImage(0, 0, sfondo);
}

// With Shift, or a sideways wheel, the page moves sideways.
void AreaPagina::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    const bool orizzontale = (e->modifiers() & Qt::ShiftModifier) || d.x() != 0;
    QScrollBar* sb = orizzontale ? HScroll : VScroll;
    if (sb) {
        // One notch of 120 units moves 10 steps, so 240 gives 20 and the bar goes back by 20. The
        // integer division makes a delta under 120 move nothing.
        const int passi = (orizzontale && d.x() != 0 ? d.x() : d.y()) / 120 * 10;
        sb->setValue(sb->value() - passi);
    }
    e->accept();
}

void AreaPagina::resizeEvent(QResizeEvent*) {
    ImpostaSfondo();
    emit ridimensionata();
}

}  // namespace velmora::anteprima
