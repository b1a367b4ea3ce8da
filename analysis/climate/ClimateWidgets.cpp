/*
 * Provides the shared widgets and helpers of the snow and wind calculator dialogs: key rules for
 * number fields, a place field with its own completion list, the edition combo box, a clickable
 * zone map drawn from an SVG with coloured and striped areas, and fixed pictures of the roof, the
 * exposure curves and the pressure coefficients. Most helpers create widgets parented to the given
 * widget and return them. PlaceEdit emits placeCommitted on Enter, on a picked row, or on leaving
 * the field after an edit. readPlace then resolves the text into a Place and updates the field and
 * a note label.
 */
#include "ClimateWidgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringListModel>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QToolTip>

#include <cmath>

#include "Places.h"
#include "WindLoad.h"

namespace climate {

namespace {

// Looks only at key presses on its own field, and only at the "." and "," keys; every other key
// passes through.
class KeyRuleFilter : public QObject {
public:
    KeyRuleFilter(QLineEdit* field, KeyRule rule) : QObject(field), field_(field), rule_(rule) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != field_ || e->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(e)->text();
        const bool separator = text == QLatin1String(".") || text == QLatin1String(",");
        if (!separator) return false;
        if (rule_ == KeyRule::WholeNumber) return true;  // refused
        // For decimals a typed dot becomes the regional comma, while a typed comma passes through
        // unchanged.
        if (text == QLatin1String(".")) {
            // A read-only field still swallows the dot but inserts nothing.
            if (!field_->isReadOnly()) field_->insert(QStringLiteral(","));
            return true;
        }
        return false;
    }

private:
    QLineEdit* field_;
    KeyRule rule_;
};

}  // namespace

// The filter is parented to the field, so it is deleted with it.
void installKeyRule(QLineEdit* field, KeyRule rule) {
    field->installEventFilter(new KeyRuleFilter(field, rule));
}

PlaceEdit::PlaceEdit(QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(QStringLiteral("comune o provincia"));
    setClearButtonEnabled(true);
    // The list is worked out for each edit: the best matches first, accents folded.
    // Driven here rather than by the line edit, which would pick a row as the user types.
    completer_ = new QCompleter(new QStringListModel(this), this);
    // Unfiltered mode shows the model's list as given, so the order from matchPlaces is kept.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(12);
    completer_->setWidget(this);
    auto* completer = completer_;
    // Only user edits trigger matching and mark the field edited; setText does not emit
    // textEdited.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        edited_ = true;
        showMatches(text);
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        // The popup's own Enter also lands here once the completion is inserted.
        edited_ = false;
        emit placeCommitted();
    });
    // Picking a row replaces the text and commits at once.
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) {
                setText(text);
                edited_ = false;
                emit placeCommitted();
            });
}

void PlaceEdit::showMatches(const QString& typed) {
    auto* model = static_cast<QStringListModel*>(completer_->model());
    // One letter would list thousands of names.
    const QStringList matches =
        foldPlaceName(typed).size() < 2 ? QStringList() : matchPlaces(typed);
    model->setStringList(matches);
    // An empty list also hides a popup left open by a previous edit.
    if (matches.isEmpty()) {
        completer_->popup()->hide();
        return;
    }
    completer_->complete();
    // Nothing is chosen until the user picks a row: Enter keeps what was typed.
    completer_->popup()->setCurrentIndex(QModelIndex());
}

// Commits only after a user edit that has not been committed yet; losing focus without typing
// emits nothing.
void PlaceEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Leaving for the completion popup is not leaving the field.
    if (completer_->popup()->isVisible()) return;
    if (edited_) {
        edited_ = false;
        emit placeCommitted();
    }
}

// Item 0 is 2008 and item 1 is 2018, each with its code as item data; normOf and setNormOf rely on
// this order.
QComboBox* normChoice(QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->addItem(normTitle(Norm::DM2008), normCode(Norm::DM2008));
    c->addItem(normTitle(Norm::DM2018), normCode(Norm::DM2018));
    c->setToolTip(QStringLiteral("Norma tecnica seguita dal calcolo"));
    return c;
}

Norm normOf(const QComboBox* choice) {
    // Any index other than 1, including -1 for an empty box, reads as 2008.
    return choice->currentIndex() == 1 ? Norm::DM2018 : Norm::DM2008;
}

void setNormOf(QComboBox* choice, Norm norm) {
    choice->setCurrentIndex(norm == Norm::DM2018 ? 1 : 0);
}

// Walks up from the field: a tab page's parent is the tab widget's internal stack, so the
// QTabWidget is two levels up, and indexOf confirms that w is one of its pages; each enclosing tab
// widget is switched.
void selectField(QLineEdit* field) {
    // The field may lie on a tab the user is not looking at: bring its tab forward.
    for (QWidget* w = field; w && w->parentWidget(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
            if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
    // Focus and selection follow the tab switch, so the field is visible when it takes them.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

// Emits on press, after the label's own handling, without waiting for the release.
void ClickableLabel::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    emit clicked();
}

// ---------------------------------------------------------------------------

ZoneMapWidget::ZoneMapWidget(ZoneMap::Kind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), map_(ZoneMap::load(kind)) {
    // Mouse tracking lets moves without a pressed button update the hovered area.
    setMouseTracking(true);
    // Without map data no renderer is made; paintEvent and the hit tests check isAvailable before
    // using it.
    if (map_.isAvailable()) renderer_ = std::make_unique<QSvgRenderer>(map_.svg());
}

// The hover index is dropped because it refers to the previous map's areas.
void ZoneMapWidget::setNorm(Norm norm) {
    map_ = ZoneMap::load(kind_, norm);
    hover_ = -1;
    update();
}

// An empty list of colours gives an empty brush.
QBrush stripedBrush(const QList<QColor>& colours, int width) {
    if (colours.isEmpty()) return {};
    // One tile holds every colour once; the stripes run at 45° across tiles.
    const int n = static_cast<int>(colours.size());
    // side = 2·n·width: with two colours and width 4 a tile is 16 px and each band is 8 px wide
    // along x, so the bands repeat exactly at the tile edge and the tiles join.
    const int side = n * width * 2;
    QPixmap tile(side, side);
    tile.fill(colours.first());
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Starting at -2n covers bands that begin left of the tile and slant into it; the double
    // modulo keeps the colour index non-negative, so k = -3 with n = 2 gives 1.
    for (int k = -2 * n; k < 2 * n; ++k) {
        p.setBrush(colours[((k % n) + n) % n]);
        const double x = k * 2.0 * width;
        QPolygonF band;
        band << QPointF(x, 0) << QPointF(x + 2.0 * width, 0)
             << QPointF(x + 2.0 * width + side, side) << QPointF(x + side, side);
        p.drawPolygon(band);
    }
    p.end();
    return QBrush(tile);
}

ZoneMapWidget::~ZoneMapWidget() = default;

// Fits the view box into the widget less a 2 px margin, keeping its aspect and centring it. A
// 100×50 box at origin in a 204×204 widget gets scale min(2, 4) = 2, dx = 2 and dy = 2 + (200 -
// 100)/2 = 52.
QTransform ZoneMapWidget::toWidget() const {
    const QRectF vb = map_.viewBox();
    // An empty view box gives the identity transform.
    if (vb.isEmpty()) return {};
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    const double s = std::min(area.width() / vb.width(), area.height() / vb.height());
    const double dx = area.left() + (area.width() - vb.width() * s) / 2 - vb.left() * s;
    const double dy = area.top() + (area.height() - vb.height() * s) / 2 - vb.top() * s;
    return QTransform(s, 0, 0, s, dx, dy);
}

// Maps the widget point back into map coordinates; returns -1 when there is no map or the
// transform cannot be inverted.
int ZoneMapWidget::areaAtWidgetPoint(const QPointF& p) const {
    if (!map_.isAvailable()) return -1;
    bool invertible = false;
    const QTransform back = toWidget().inverted(&invertible);
    if (!invertible) return -1;
    return map_.areaAt(back.map(p));
}

// Scans square rings of radius 0 to 199 px around the centre of the area's box, testing only the
// cells on each ring. An index out of range gives a null point, and an area not hit within the
// rings falls back to the box centre.
QPoint ZoneMapWidget::widgetPointOf(int area) const {
    if (area < 0 || area >= map_.areas().size()) return {};
    const QTransform t = toWidget();
    const QRectF box = t.mapRect(map_.areas()[area].path.boundingRect());
    // The first pixel, scanning from the centre outwards, that hits this area.
    const QPoint c = box.center().toPoint();
    for (int r = 0; r < 200; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::abs(dx) != r && std::abs(dy) != r) continue;
                const QPoint p = c + QPoint(dx, dy);
                if (areaAtWidgetPoint(p) == area) return p;
            }
    return c;
}

void ZoneMapWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xe8, 0xf1, 0xf8));  // the sea
    if (!map_.isAvailable()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Mappa non disponibile"));
        return;
    }
    const QTransform t = toWidget();
    // The SVG is drawn into the mapped view box; the painter then takes the map transform so the
    // area paths, in map coordinates, line up with it.
    renderer_->render(&p, t.mapRect(map_.viewBox()));
    p.setTransform(t);
    // Dividing by the scale undoes the transform's effect on pen width, so outlines stay 0.6 px on
    // screen.
    const double hair = 0.6 / t.m11();
    for (const MapArea& a : map_.areas()) {
        if (a.isMixed()) {
            QList<QColor> colours;
            for (int z : a.zones) colours << ZoneMap::snowZoneColor(z);
            // Stripes of the same width on screen whatever the map's scale.
            QBrush stripes = stripedBrush(colours);
            stripes.setTransform(t.inverted());
            p.setPen(QPen(QColor(0x5a, 0x5a, 0x5a), hair));
            p.setBrush(stripes);
            p.drawPath(a.path);
            continue;
        }
        // Areas without an overlay colour show only the SVG beneath them.
        if (!a.overlay.isValid()) continue;
        p.setPen(QPen(QColor(0x5a, 0x5a, 0x5a), hair));
        p.setBrush(a.overlay);
        p.drawPath(a.path);
    }
    // The hover highlight is drawn last, and only for clickable areas, with a translucent white
    // fill.
    if (hover_ >= 0 && map_.areas()[hover_].clickable) {
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2 * hair));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawPath(map_.areas()[hover_].path);
    }
}

// Repaints and switches the cursor only when the hovered area changes.
void ZoneMapWidget::setHover(int area) {
    if (area == hover_) return;
    hover_ = area;
    const bool hand = area >= 0 && map_.areas()[area].clickable;
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void ZoneMapWidget::mouseMoveEvent(QMouseEvent* e) {
    setHover(areaAtWidgetPoint(e->position()));
}

void ZoneMapWidget::leaveEvent(QEvent*) {
    setHover(-1);
}

void ZoneMapWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int a = areaAtWidgetPoint(e->position());
    if (a < 0 || !map_.areas()[a].clickable) return;
    // A mixed area emits its index and the global click position; any other area emits its single
    // zone.
    if (map_.areas()[a].isMixed())
        emit mixedAreaClicked(a, e->globalPosition().toPoint());
    else
        emit zoneClicked(map_.areas()[a].zone);
}

// Every tooltip event is handled here, showing the area's text or hiding any tooltip; returning
// true keeps QWidget from handling the event itself.
bool ZoneMapWidget::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const int a = areaAtWidgetPoint(help->pos());
        if (a >= 0 && !map_.areas()[a].toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), map_.areas()[a].toolTip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------

RoofPicture::RoofPicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 120);
}

// Any value other than 2 means one pitch.
void RoofPicture::setPitches(int pitches) {
    pitches_ = pitches == 2 ? 2 : 1;
    update();
}

void RoofPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(10, 10, -10, -10);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    // The eaves sit at 62% and the ridge at 38% of the inner height, and the walls are inset 15%
    // on each side.
    const double ground = r.bottom() - 4;
    const double eaves = r.top() + r.height() * 0.62;
    const double ridge = r.top() + r.height() * 0.38;
    const double left = r.left() + r.width() * 0.15, right = r.right() - r.width() * 0.15;
    const QColor wall(0xd9, 0xc7, 0xa8), roof(0xb0, 0x4a, 0x30), snow(0x9f, 0xc5, 0xe8);

    // Walls.
    QPolygonF body;
    QPolygonF roofLine;
    if (pitches_ == 1) {
        body << QPointF(left, ground) << QPointF(left, ridge) << QPointF(right, eaves)
             << QPointF(right, ground);
        roofLine << QPointF(left - 6, ridge - 2) << QPointF(right + 6, eaves + 2);
    } else {
        const double mid = (left + right) / 2;
        body << QPointF(left, ground) << QPointF(left, eaves) << QPointF(mid, ridge)
             << QPointF(right, eaves) << QPointF(right, ground);
        roofLine << QPointF(left - 6, eaves + 3) << QPointF(mid, ridge - 1)
                 << QPointF(right + 6, eaves + 3);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(wall);
    p.drawPolygon(body);
    p.setPen(QPen(roof, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(roofLine);

    // Uniform snow load mu1 · qsk over the plan, with its arrows.
    const double top = r.top() + 6, base = r.top() + 20;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(snow);
    p.drawRect(QRectF(QPointF(left - 6, top), QPointF(right + 6, base)));
    // Seven evenly spaced arrows run down from the load band and end 6 px above the ridge, with
    // their heads pointing down.
    for (int i = 0; i <= 6; ++i) {
        const double x = left - 6 + (right - left + 12) * i / 6.0;
        const double tip = ridge - 6;
        p.drawLine(QPointF(x, base), QPointF(x, tip));
        p.drawLine(QPointF(x, tip), QPointF(x - 3, tip - 5));
        p.drawLine(QPointF(x, tip), QPointF(x + 3, tip - 5));
    }
    p.drawText(QRectF(left - 6, top, right - left + 12, base - top), Qt::AlignCenter,
               QStringLiteral("μi · qsk"));
    p.drawLine(QPointF(r.left(), ground), QPointF(r.right(), ground));

    // The slope angle at the eaves, between the horizontal and the roof.
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(left, eaves), QPointF(right, eaves));
    p.setPen(QPen(Qt::black, 1));
    // The run is the whole width for one pitch and half of it for two; theta is the roof angle in
    // degrees from the rise over that run.
    const double run = pitches_ == 1 ? right - left : (right - left) / 2;
    const double theta = std::atan2(eaves - ridge, run) * 180 / M_PI;
    const double radius = 34;
    // Qt arcs take sixteenths of a degree, counter-clockwise from three o'clock. Facing left, the
    // arc spans from 180 - theta to 180 degrees, between the roof and the dashed horizontal. The
    // label sits at the arc's middle angle, 8 px outside it, with y negated because screen y grows
    // downward.
    auto angleAt = [&](QPointF eave, bool facingLeft) {
        const QRectF box(eave.x() - radius, eave.y() - radius, 2 * radius, 2 * radius);
        const double start = facingLeft ? 180 - theta : 0;
        p.drawArc(box, static_cast<int>(start * 16), static_cast<int>(theta * 16));
        const double mid = (start + theta / 2) * M_PI / 180;
        const QPointF label =
            eave + QPointF(std::cos(mid) * (radius + 8), -std::sin(mid) * (radius + 8));
        p.drawText(QRectF(label.x() - 6, label.y() - 7, 12, 14), Qt::AlignCenter,
                   QStringLiteral("α"));
    };
    // Both shapes have a right eave at eaves height; the two-pitch roof adds the mirrored left
    // one.
    if (pitches_ == 1) {
        angleAt(QPointF(right, eaves), true);
    } else {
        angleAt(QPointF(right, eaves), true);
        angleAt(QPointF(left, eaves), false);
    }
}

// ---------------------------------------------------------------------------

ExposureFigure::ExposureFigure(QWidget* parent) : QWidget(parent) {
    setMinimumSize(150, 140);
}

void ExposureFigure::setCategory(const QString& category) {
    category_ = category;
    update();
}

// Plots ce against height for the five exposure categories, with ce from 0 to 5 on x and z from 0
// to 200 m on y, at ct = 1.
void ExposureFigure::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    p.setFont(f);
    const QRectF plot = QRectF(rect()).adjusted(26, 18, -10, -24);
    const double zMax = 200, ceMax = 5;
    // Maps ce and z into the plot, so z = 100 lands halfway up.
    auto at = [&](double ce, double z) {
        return QPointF(plot.left() + plot.width() * ce / ceMax,
                       plot.bottom() - plot.height() * z / zMax);
    };
    p.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
    for (int ce = 1; ce <= 4; ++ce) p.drawLine(at(ce, 0), at(ce, zMax));
    for (int z = 50; z <= 150; z += 50) p.drawLine(at(0, z), at(ceMax, z));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(at(0, 0), at(ceMax, 0));
    p.drawLine(at(0, 0), at(0, zMax));
    for (int ce = 0; ce <= 5; ++ce)
        p.drawText(QRectF(at(ce, 0).x() - 10, plot.bottom() + 2, 20, 12), Qt::AlignCenter,
                   QString::number(ce));
    for (int z = 0; z <= 200; z += 50)
        p.drawText(QRectF(plot.left() - 26, at(0, z).y() - 6, 22, 12), Qt::AlignRight,
                   QString::number(z));
    p.drawText(QRectF(plot.left(), plot.bottom() + 11, plot.width(), 12), Qt::AlignCenter,
               QStringLiteral("cₑ(z)   (cₜ = 1)"));
    p.drawText(QRectF(2, 2, 40, 14), Qt::AlignLeft, QStringLiteral("z [m]"));

    static const char* const names[5] = {"I", "II", "III", "IV", "V"};
    static const QColor colors[5] = {QColor(0x1f, 0x5f, 0xbf), QColor(0x2f, 0x9f, 0x4f),
                                     QColor(0xc8, 0x8a, 0x00), QColor(0xc0, 0x40, 0x30),
                                     QColor(0x70, 0x40, 0xa0)};
    for (int c = 0; c < 5; ++c) {
        const QString name = QString::fromLatin1(names[c]);
        QPolygonF curve;
        // Each curve has 400 points, from 0.5 m to 200 m every 0.5 m; the step is exact in binary,
        // so 200 is reached.
        for (double z = 0.5; z <= zMax; z += 0.5)
            curve << at(exposureCoefficient(name, static_cast<float>(z), 1.0f), z);
        // The category matching category_ is drawn thicker and bold in the legend; an empty or
        // unknown category highlights none.
        const bool current = name == category_;
        p.setPen(QPen(colors[c], current ? 2.6 : 1));
        p.drawPolyline(curve);
        // Legend in the empty upper left corner of the plot.
        const double y = plot.top() + 6 + 13 * c;
        p.drawLine(QPointF(plot.left() + 6, y), QPointF(plot.left() + 22, y));
        QFont lf = f;
        lf.setBold(current);
        p.setFont(lf);
        p.drawText(QRectF(plot.left() + 26, y - 7, 40, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Cat. ") + name);
        p.setFont(f);
    }
}

// ---------------------------------------------------------------------------

PressureCoefficientPicture::PressureCoefficientPicture(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

// The building and the arrows scale with the widget, while the coefficient texts are fixed
// strings.
void PressureCoefficientPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xff, 0xfd, 0xf0));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(
        QRectF(8, 4, width() - 16, 16), Qt::AlignLeft,
        QStringLiteral("Coefficienti di pressione esterna cₚₑ (edifici, § 3.3.10 / C3.3.10)"));

    // A building with a pitched roof, wind from the left.
    const double h = height(), w = width();
    const double ground = h - 14, top = 40;
    const double x0 = w * 0.30, x1 = w * 0.62;
    const double eaves = top + (ground - top) * 0.45;
    const double mid = (x0 + x1) / 2;
    QPolygonF body;
    body << QPointF(x0, ground) << QPointF(x0, eaves) << QPointF(mid, top) << QPointF(x1, eaves)
         << QPointF(x1, ground);
    p.setBrush(QColor(0xe6, 0xe6, 0xe6));
    p.drawPolygon(body);
    p.drawLine(QPointF(8, ground), QPointF(w - 8, ground));

    p.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), 1.4));
    // Four arrows, evenly spaced from top + 8 down to ground - 8, show the wind coming from the
    // left.
    for (int i = 0; i < 4; ++i) {
        const double y = top + 8 + i * (ground - top - 16) / 3;
        p.drawLine(QPointF(14, y), QPointF(x0 - 40, y));
        p.drawLine(QPointF(x0 - 40, y), QPointF(x0 - 46, y - 4));
        p.drawLine(QPointF(x0 - 40, y), QPointF(x0 - 46, y + 4));
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(14, top - 4), QStringLiteral("vento"));
    p.drawText(QPointF(x0 - 36, (eaves + ground) / 2), QStringLiteral("+0,8"));
    p.drawText(QPointF(x1 + 6, (eaves + ground) / 2), QStringLiteral("−0,4"));
    p.drawText(QPointF(x0 + (mid - x0) * 0.25 - 10, eaves - (eaves - top) * 0.25 - 6),
               QStringLiteral("α"));
    // The notes fill the space right of the building, 44 px beyond it, and wrap within the
    // widget's width.
    const QRectF notes(x1 + 44, top - 8, w - x1 - 52, ground - top);
    p.drawText(notes, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Falda sopravento:\n  α < 20°:  −0,4\n  20° ≤ α ≤ 60°:  0,03·α − 1\n"
                              "  α > 60°:  +0,8\nFalda sottovento:  −0,4\n\n"
                              "Edifici stagni: cpi = 0"));
}

// A warning note gets dark red text through the palette; otherwise the default colour stays.
QLabel* noteLabel(QWidget* parent, bool warning) {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    if (warning) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0xa0, 0x20, 0x20));
        l->setPalette(p);
    }
    return l;
}

// Read-only and reached only by clicking, not by Tab, with the base painted in the window colour.
// A positive width fixes the width and right-aligns the text; zero or less leaves both as they
// are.
QLineEdit* outputField(QWidget* parent, int width) {
    auto* f = new QLineEdit(parent);
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::ClickFocus);
    QPalette p = f->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    f->setPalette(p);
    if (width > 0) {
        f->setFixedWidth(width);
        f->setAlignment(Qt::AlignRight);
    }
    return f;
}

// Right-aligned and fixed in width, with the key rule installed so separators follow the rule.
QLineEdit* inputField(QWidget* parent, const QString& text, KeyRule rule, int width) {
    auto* f = new QLineEdit(text, parent);
    f->setFixedWidth(width);
    f->setAlignment(Qt::AlignRight);
    installKeyRule(f, rule);
    return f;
}

QHBoxLayout* normPlaceRow(QWidget* page, QComboBox* norm, PlaceEdit* place) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Norma"), page));
    row->addWidget(norm);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Comune/Provincia"), page));
    row->addWidget(place, 1);
    return row;
}

// Applica is the default button, so Enter in the dialog presses it; Annulla never becomes default
// on focus. Both buttons are handed back through the reference parameters.
QHBoxLayout* applyCancelRow(QWidget* dialog, QPushButton*& apply, QPushButton*& cancel) {
    apply = new QPushButton(QStringLiteral("Applica"), dialog);
    cancel = new QPushButton(QStringLiteral("Annulla"), dialog);
    apply->setDefault(true);
    apply->setAutoDefault(true);
    cancel->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(apply);
    row->addWidget(cancel);
    return row;
}

// The note is cleared first, so it shows only this reading's message.
PlaceReading readPlace(const QString& text, PlaceEdit* field, QLabel* note, Place& place) {
    const QString t = text.trimmed();
    note->clear();
    // Blank text clears both the place and the field.
    if (t.isEmpty()) {
        place = {};
        field->clear();
        return PlaceReading::Empty;
    }
    const PlaceLookup found = lookupPlaceText(t);
    // On failure the typed text stays in the field and the place is cleared; the match list opens
    // only when there are alternatives and the field is shown.
    if (!found.place.isValid()) {
        place = {};
        note->setText(found.message);
        // Several municipalities of that name: the list shows them with their provinces.
        if (!found.alternatives.isEmpty() && field->isVisible()) field->showMatches(t);
        return PlaceReading::NotFound;
    }
    // A found place rewrites the field in the place's own text, with the cursor at the start so a
    // long name shows its beginning.
    place = found.place;
    field->setText(place.text());
    field->setCursorPosition(0);
    return PlaceReading::Found;
}

}  // namespace climate
