#include "Righello.h"

#include <QPainter>

#include <cmath>

#include "GeometriaAnteprima.h"

namespace velmora::anteprima {

Righello::Righello(bool vert, QWidget* parent) : QWidget(parent), verticale(vert) {
    const int spessore = 22;
    if (verticale)
        setFixedWidth(spessore);
    else
        setFixedHeight(spessore);
}

void Righello::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(236, 236, 236));
    if (lunghezzaMm <= 0) return;
    const double z = zoom <= 0 ? 100 : zoom;
    const double unitaLungo = pxMm * z / 100.0;  // pixels per paper mm
    const double bordo = pxMm;                   // the strip sits 1 mm inside
    const double spessore = (verticale ? width() : height()) - bordo;
    const double unitaTraverso = spessore / 15.0;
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
    // Labels every centimetre, thinned out when they would overlap.
    const double passoEtichetta = 10 * unitaLungo < fm.horizontalAdvance("00") + 4 ? 50 : 10;
    for (const Tacca& t : tacche(lunghezzaMm, zoom)) {
        const double lungo = inizio + t.i * unitaLungo;
        if (verticale) {
            p.drawLine(QPointF(bordo + t.da * unitaTraverso, lungo),
                       QPointF(bordo + t.a * unitaTraverso, lungo));
        } else {
            p.drawLine(QPointF(lungo, bordo + t.da * unitaTraverso),
                       QPointF(lungo, bordo + t.a * unitaTraverso));
        }
        if (!t.numero || t.i == 0 || std::fmod(t.i, passoEtichetta) != 0) continue;
        const QString n = QString::number(t.i / 10);
        if (verticale) {
            p.drawText(QPointF(bordo + 7 * unitaTraverso, lungo + fm.ascent()), n);
        } else {
            double x = lungo + 2;
            if (t.i > 90) x = lungo - fm.horizontalAdvance(QString::number(t.i)) / 2;
            p.drawText(QPointF(x, bordo + 7 * unitaTraverso + fm.ascent() - 2), n);
        }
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
