/*
 * Draws the held image scaled to the widget's rectangle, or white without one; setImmagine keeps
 * only the pointer and asks for a repaint.
 */
#include "PaginaWidget.h"

#include <QImage>
#include <QPainter>

namespace velmora::anteprima {

PaginaWidget::PaginaWidget(QWidget* parent) : QWidget(parent) {}

void PaginaWidget::setImmagine(const QImage* i) {
    immagine = i;
    update();
}

void PaginaWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (immagine && !immagine->isNull())
        p.drawImage(rect(), *immagine);
    else
        p.fillRect(rect(), Qt::white);
}

}  // namespace velmora::anteprima
