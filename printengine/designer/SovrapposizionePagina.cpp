/*
 * Keeps a transparent child widget sized and stacked over the page widget and paints the shared
 * Riscontro on it through a gdi device context wrapped around the Qt painter. The overlay holds
 * the feedback by reference and reads the pixels-per-millimetre scale at each paint, so both must
 * outlive it, and each repaint shows their current values.
 */
#include "SovrapposizionePagina.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

#include "DeviceContext.h"

namespace velmora::designer {

SovrapposizionePagina::SovrapposizionePagina(QWidget* pagina, const Riscontro& r,
                                             std::function<double()> px)
    : QWidget(pagina), riscontro(r), pxMm(std::move(px)) {
    // Pointer events pass through the overlay to the page beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(pagina->rect());
    // The filter on the parent tracks its resizes; raise keeps the overlay above any sibling added
    // later.
    pagina->installEventFilter(this);
    raise();
    show();
}

bool SovrapposizionePagina::eventFilter(QObject* o, QEvent* e) {
    if (o == parentWidget() && e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return QWidget::eventFilter(o, e);
}

void SovrapposizionePagina::paintEvent(QPaintEvent*) {
    QPainter p(this);
    dipingi(p, riscontro, pxMm(), logicalDpiX());
}

namespace {
gdi::POINT px(QPointF mm, double pxMm) {
    // Rounds to the nearest pixel: 10.2 mm at 3.78 px/mm gives 38.556, stored as 39.
    return gdi::POINT{int32_t(std::lround(mm.x() * pxMm)), int32_t(std::lround(mm.y() * pxMm))};
}

void linea(gdi::DeviceContext& dc, const Linea& l, double pxMm) {
    if (!l.visibile) return;
    gdi::HPEN pen = gdi::CreatePen(l.penna.stile, l.penna.larghezza, l.penna.colore);
    gdi::HGDIOBJ vecchia = dc.selectObject(pen);
    const gdi::POINT punti[2] = {px(l.a, pxMm), px(l.b, pxMm)};
    dc.polyline(punti, 2);
    dc.selectObject(vecchia);
    gdi::DeleteObject(pen);
}

void forma(gdi::DeviceContext& dc, const Forma& f, double pxMm) {
    if (!f.visibile) return;
    gdi::HPEN pen = gdi::CreatePen(f.bordo.stile, f.bordo.larghezza, f.bordo.colore);
    // A campitura of -1 gives a hollow brush, 6 a solid brush, and any other value is passed on as
    // the hatch style.
    gdi::HBRUSH brush = f.campitura < 0    ? gdi::CreateHollowBrush()
                        : f.campitura == 6 ? gdi::CreateSolidBrush(f.coloreCampitura)
                                           : gdi::CreateHatchBrush(f.campitura, f.coloreCampitura);
    gdi::HGDIOBJ vecchiaPenna = dc.selectObject(pen);
    gdi::HGDIOBJ vecchioPennello = dc.selectObject(brush);
    const gdi::POINT a = px(f.rett.topLeft(), pxMm);
    const gdi::POINT b = px(f.rett.bottomRight(), pxMm);
    if (f.tipo == Forma::Cerchio) {
        dc.ellipse(a.x, a.y, b.x, b.y);
    } else {
        const gdi::POINT punti[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        dc.polygon(punti, 4);
    }
    // The previous pen and brush are selected back before deletion, so the context never keeps a
    // deleted handle.
    dc.selectObject(vecchiaPenna);
    dc.selectObject(vecchioPennello);
    gdi::DeleteObject(pen);
    gdi::DeleteObject(brush);
}
}  // namespace

void SovrapposizionePagina::dipingi(QPainter& p, const Riscontro& r, double pxMm, double dpi) {
    gdi::DeviceContext dc;
    dc.setPainter(&p);
    gdi::DeviceGeometry g;
    g.dpiX = g.dpiY = dpi;
    if (p.device()) {
        g.width = p.device()->width();
        g.height = p.device()->height();
    }
    dc.setGeometry(g);
    dc.setBkMode(gdi::TRANSPARENT);
    // Shapes go first, the rubber lines over them, and the cross-hair last, on top.
    forma(dc, r.Shape1, pxMm);
    forma(dc, r.Shape2, pxMm);
    linea(dc, r.Line3, pxMm);
    linea(dc, r.Line4, pxMm);
    linea(dc, r.Line1, pxMm);
    linea(dc, r.Line2, pxMm);
}

}  // namespace velmora::designer
