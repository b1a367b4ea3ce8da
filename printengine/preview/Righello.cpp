/*
 * Paints a ruler beside the page picture. It fills a grey background, then a white strip one
 * millimetre in from the edge, running the page's length from inizio and clipped so nothing spills
 * past it. Tick and number positions come from disegnoRighello, measured from the strip's start;
 * here they are shifted by inizio along the strip and by the border across it. Two lengthwise
 * lines frame the strip.
 */
#include "Righello.h"

#include <QPainter>

#include <cmath>

#include "GeometriaAnteprima.h"

namespace velmora::anteprima {

Righello::Righello(bool vert, QWidget* parent) : QWidget(parent), verticale(vert) {
    // The vertical strip is wider: its numbers stand upright across it.
    const int spessore = verticale ? 26 : 22;
    if (verticale)
        setFixedWidth(spessore);
    else
        setFixedHeight(spessore);
}

void Righello::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(236, 236, 236));
    // Until the window sets a page length, only the grey background is drawn.
    if (lunghezzaMm <= 0) return;
    const double bordo = pxMm;  // the strip sits 1 mm inside
    const double spessore = (verticale ? width() : height()) - bordo;
    const double lunghezzaPx = lunghezzaMm * pxMm;
    QRectF striscia = verticale ? QRectF(bordo, inizio, spessore, lunghezzaPx)
                                : QRectF(inizio, bordo, lunghezzaPx, spessore);
    p.fillRect(striscia, Qt::white);
    p.setClipRect(striscia);
    p.setPen(QColor(0, 0, 255));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    p.setFont(f);
    const QFontMetricsF fm(f);
    // The width of a digit and the font's ascent let disegnoRighello size and place each number.
    const QSizeF cifra(fm.horizontalAdvance(QStringLiteral("0")), fm.ascent());
    const DisegnoRighello d = disegnoRighello(lunghezzaMm, zoom, pxMm, spessore, verticale, cifra);
    for (const DisegnoRighello::Segmento& t : d.tacche) {
        const double lungo = inizio + t.lungo;
        if (verticale)
            p.drawLine(QPointF(bordo + t.da, lungo), QPointF(bordo + t.a, lungo));
        else
            p.drawLine(QPointF(lungo, bordo + t.da), QPointF(lungo, bordo + t.a));
    }
    for (const DisegnoRighello::Numero& n : d.numeri) {
        const QPointF o = verticale ? QPointF(bordo + n.riquadro.left(), inizio + n.riquadro.top())
                                    : QPointF(inizio + n.riquadro.left(), bordo + n.riquadro.top());
        // drawText places text on a baseline, so the box's top is moved down by the ascent.
        p.drawText(o + QPointF(0, fm.ascent()), n.testo);
    }
    if (verticale) {
        p.drawLine(QPointF(bordo, inizio), QPointF(bordo, inizio + lunghezzaPx));
        p.drawLine(QPointF(bordo + 0.97 * spessore, inizio),
                   QPointF(bordo + 0.97 * spessore, inizio + lunghezzaPx));
    } else {
        p.drawLine(QPointF(inizio, bordo), QPointF(inizio + lunghezzaPx, bordo));
        p.drawLine(QPointF(inizio, bordo + 0.97 * spessore),
                   QPointF(inizio + lunghezzaPx, bordo + 0.97 * spessore));
    }
}

}  // namespace velmora::anteprima
