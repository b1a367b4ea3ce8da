/*
 * Draws onto a QPainter in units chosen by the caller and measures text in those units.
 * PainterSurface keeps a scale mode and a ScaleLeft/Top/Width/Height rectangle. toDevice takes
 * every coordinate through twips, at 1440 per inch, to device pixels, and drawing calls move the
 * current position even when no painter is available. Fixed-unit modes recompute the rectangle
 * from the device size on attach or on a mode change, while setting any part of the rectangle
 * switches to user mode. PictureSurface owns an RGB32 image and a painter on it, and attaches
 * itself again after each resize.
 */
#include "Surface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>

#include <cmath>
#include <stdexcept>

namespace platform {

namespace {

const char* kInvalidValue = "Valore della proprietà non valido";

bool validMode(int mode) {
    return mode >= vbUser && mode <= vbHimetric;
}

}  // namespace

gdi::DeviceGeometry deviceGeometry(const QPaintDevice& device) {
    gdi::DeviceGeometry g;
    // A device that reports no resolution is taken as 96 dpi.
    g.dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    g.dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    g.width = device.width();
    g.height = device.height();
    return g;
}

PainterSurface::PainterSurface() {
    resetUnitScale();
}

PainterSurface::PainterSurface(QPainter* painter, const gdi::DeviceGeometry& geometry) {
    attach(painter, geometry);
}

void PainterSurface::attach(QPainter* painter, const gdi::DeviceGeometry& geometry) {
    painter_ = painter;
    dc_.setPainter(painter);
    // Clears any source left by attachSource, so a plain attach uses only the given painter.
    dc_.setPainterSource({});
    gdi::DeviceGeometry g = geometry;
    if (g.dpiX <= 0) g.dpiX = 96;
    if (g.dpiY <= 0) g.dpiY = 96;
    dc_.setGeometry(g);
    // A user scale keeps its rectangle when attached again; fixed modes derive their width and
    // height from the new device size.
    if (scaleMode_ != vbUser) resetUnitScale();
}

void PainterSurface::attachSource(std::function<QPainter*()> source,
                                  const gdi::DeviceGeometry& geometry) {
    // attach must run first, because it clears the source that is set next.
    attach(nullptr, geometry);
    dc_.setPainterSource(std::move(source));
}

// Gives the twips in one unit of the mode along one axis. In user mode this is the device extent
// over ScaleWidth or ScaleHeight: 14400 twips wide with ScaleWidth 100 gives 144. A negative
// extent mirrors the axis, and a zero extent falls back to 1.
double PainterSurface::twipsPerUnit(int mode, bool horizontal) const {
    switch (mode) {
        case vbUser: {
            const double extent = horizontal ? scaleWidth_ : scaleHeight_;
            const double twips =
                horizontal ? pixelWidth() * twipsPerPixelX() : pixelHeight() * twipsPerPixelY();
            return extent != 0 ? twips / extent : 1.0;
        }
        case vbTwips:
            return 1.0;
        case vbPoints:
            return 20.0;
        case vbPixels:
            return horizontal ? twipsPerPixelX() : twipsPerPixelY();
        case vbCharacters:
            // Characters are a fixed 120 by 240 twips, whatever the font.
            return horizontal ? 120.0 : 240.0;
        case vbInches:
            return 1440.0;
        case vbMillimeters:
            return 1440.0 / 25.4;
        case vbCentimeters:
            return 1440.0 / 2.54;
        case vbHimetric:
            return 1440.0 / 2540.0;
        default:
            // An unknown mode throws here, and so do ScaleX and ScaleY when they are given one.
            throw std::invalid_argument(kInvalidValue);
    }
}

// Returns the origin to 0,0 and sizes the rectangle to the device in the current units: 14400
// twips across in inches gives ScaleWidth 10.
void PainterSurface::resetUnitScale() {
    scaleLeft_ = 0;
    scaleTop_ = 0;
    scaleWidth_ = pixelWidth() * twipsPerPixelX() / twipsPerUnit(scaleMode_, true);
    scaleHeight_ = pixelHeight() * twipsPerPixelY() / twipsPerUnit(scaleMode_, false);
}

void PainterSurface::setScaleMode(int mode) {
    if (!validMode(mode)) throw std::invalid_argument(kInvalidValue);
    scaleMode_ = mode;
    if (mode != vbUser) resetUnitScale();
}

void PainterSurface::setScaleLeft(double v) {
    // Setting any part of the rectangle switches to user mode and leaves the other three values as
    // they are.
    scaleLeft_ = v;
    scaleMode_ = vbUser;
}

void PainterSurface::setScaleTop(double v) {
    scaleTop_ = v;
    scaleMode_ = vbUser;
}

void PainterSurface::setScaleWidth(double v) {
    // Zero and non-finite extents are refused so that the user-mode factor never divides by zero;
    // a negative extent is accepted and flips the axis.
    if (v == 0 || !std::isfinite(v)) throw std::invalid_argument(kInvalidValue);
    scaleWidth_ = v;
    scaleMode_ = vbUser;
}

void PainterSurface::setScaleHeight(double v) {
    if (v == 0 || !std::isfinite(v)) throw std::invalid_argument(kInvalidValue);
    scaleHeight_ = v;
    scaleMode_ = vbUser;
}

// Converts through twips, so ScaleX(1, vbInches, vbPoints) is 1440 / 20 = 72. vbUser on either
// side uses this surface's current rectangle.
double PainterSurface::ScaleX(double value, int fromScale, int toScale) const {
    return value * twipsPerUnit(fromScale, true) / twipsPerUnit(toScale, true);
}

double PainterSurface::ScaleY(double value, int fromScale, int toScale) const {
    return value * twipsPerUnit(fromScale, false) / twipsPerUnit(toScale, false);
}

// Subtracts the origin, turns units into twips and then twips into pixels. With ScaleLeft 10, 144
// twips per unit and 15 twips per pixel, x = 20 lands at 96.
QPointF PainterSurface::toDevice(double x, double y) const {
    return QPointF((x - scaleLeft_) * twipsPerUnit(scaleMode_, true) / twipsPerPixelX(),
                   (y - scaleTop_) * twipsPerUnit(scaleMode_, false) / twipsPerPixelY());
}

void PainterSurface::setDrawStyle(int style) {
    if (style < 0 || style > 6) throw std::invalid_argument(kInvalidValue);
    drawStyle_ = style;
}

void PainterSurface::setForeColor(gdi::COLORREF color) {
    foreColor_ = color & 0xFFFFFF;
    dc_.setTextColor(foreColor_);
}

QPen PainterSurface::linePen(gdi::COLORREF color) const {
    QPen pen(gdi::toQColor(color));
    const double w = dc_.penWidth(drawWidth_);
    pen.setWidthF(w);
    // Wide lines get round ends and joins; one-pixel lines stay flat and mitred.
    pen.setCapStyle(drawWidth_ > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(drawWidth_ > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    // Dashes and dots exist only for one-pixel lines, as with any platform pen.
    if (drawWidth_ == 1 && drawStyle_ >= 1 && drawStyle_ <= 4) {
        QVector<qreal> dashes;
        switch (drawStyle_) {
            case 1:
                dashes = {18, 6};
                break;
            case 2:
                dashes = {3, 3};
                break;
            case 3:
                dashes = {9, 6, 3, 6};
                break;
            default:
                dashes = {9, 3, 3, 3, 3, 3};
                break;
        }
        // Dashes are counted in pen widths.
        const double scale = dc_.patternScale() / w;
        // With a pen width of 2 and patternScale 1, an 18-unit dash becomes 9 pen widths, which is
        // still 18 pixels.
        for (qreal& d : dashes) d *= scale;
        pen.setDashPattern(dashes);
    }
    return pen;
}

void PainterSurface::Line(double x1, double y1, double x2, double y2,
                          std::optional<gdi::COLORREF> color, LineForm form) {
    // The position moves before the painter check, so it advances even when nothing is drawn.
    currentX_ = x2;
    currentY_ = y2;
    if (!ensurePainter()) return;
    const gdi::COLORREF c = color.value_or(foreColor_) & 0xFFFFFF;
    const QPointF a = toDevice(x1, y1);
    const QPointF b = toDevice(x2, y2);
    // A filled box ignores DrawStyle and the pen, and fills the normalized rectangle with the
    // colour.
    if (form == LineForm::BoxFill) {
        painter_->fillRect(QRectF(a, b).normalized(), gdi::toQColor(c));
        return;
    }
    if (drawStyle_ == 5) return;  // transparent pen
    painter_->setPen(linePen(c));
    // The brush is cleared here because PSet can leave one set on the painter.
    painter_->setBrush(Qt::NoBrush);
    if (form == LineForm::Box)
        painter_->drawRect(QRectF(a, b).normalized());
    else
        painter_->drawLine(a, b);
}

void PainterSurface::PSet(double x, double y, std::optional<gdi::COLORREF> color) {
    currentX_ = x;
    currentY_ = y;
    if (!ensurePainter()) return;
    const QColor c = gdi::toQColor(color.value_or(foreColor_) & 0xFFFFFF);
    const QPointF p = toDevice(x, y);
    const double w = dc_.penWidth(drawWidth_);
    // A pen up to one pixel wide draws a single point; a wider pen draws a filled circle of that
    // diameter centred on the point.
    if (w <= 1) {
        painter_->setPen(QPen(c, 1));
        painter_->drawPoint(p);
    } else {
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(c);
        const double r = w / 2.0;
        painter_->drawEllipse(p, r, r);
    }
}

void PainterSurface::PaintPicture(const QImage& picture, double x, double y, double width,
                                  double height) {
    if (picture.isNull() || !ensurePainter()) return;
    const QPointF a = toDevice(x, y);
    const QPointF b = toDevice(x + width, y + height);
    QRectF target(a, b);
    if (target.width() == 0 || target.height() == 0) return;
    // A negative extent mirrors the picture along that axis.
    const bool flipX = target.width() < 0;
    const bool flipY = target.height() < 0;
    const QImage img = (flipX || flipY) ? picture.mirrored(flipX, flipY) : picture;
    painter_->drawImage(target.normalized(), img);
}

void PainterSurface::Cls() {
    currentX_ = 0;
    currentY_ = 0;
    if (!ensurePainter()) return;
    // The fill uses raw device pixels, so the world transform is set aside while the whole device
    // is painted with the back colour, then restored.
    const QTransform saved = painter_->worldTransform();
    painter_->resetTransform();
    painter_->fillRect(QRect(0, 0, pixelWidth(), pixelHeight()), gdi::toQColor(backColor_));
    painter_->setWorldTransform(saved);
}

void PainterSurface::setFontName(const QString& name) {
    fontName_ = name;
    fontDirty_ = true;
}

void PainterSurface::setFontSize(double points) {
    // The negated test also rejects NaN. Changing the size does not mark the font dirty, because
    // measuring happens at a fixed pixel size and is scaled afterwards.
    if (!(points > 0) || points > 2048) throw std::invalid_argument(kInvalidValue);
    fontSize_ = points;
}

void PainterSurface::setFontBold(bool bold) {
    fontBold_ = bold;
    fontDirty_ = true;
}

// Measures at a large pixel size and scales, so that widths do not depend on
// hinting at one resolution or another.
void PainterSurface::updateFont() const {
    // The font is rebuilt only after the name or weight changes; an empty or blank name is
    // measured as Arial.
    if (!fontDirty_) return;
    QString name = fontName_.trimmed();
    measureFont_ = QFont(name.isEmpty() ? QStringLiteral("Arial") : name);
    measureFont_.setBold(fontBold_);
    measureFont_.setHintingPreference(QFont::PreferNoHinting);
    measureFont_.setPixelSize(1000);
    fontDirty_ = false;
}

double PainterSurface::TextWidth(const QString& text) const {
    updateFont();
    const QFontMetricsF fm(measureFont_);
    // One em in surface pixels: 12 points at 96 dpi is 16 pixels, so advances measured at 1000
    // pixels are scaled by 16/1000.
    const double emPx = fontSize_ * dpiY() / 72.0;
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    return ScaleX(widest * emPx / 1000.0, vbPixels, scaleMode_);
}

double PainterSurface::TextHeight(const QString& text) const {
    updateFont();
    const QFontMetricsF fm(measureFont_);
    const double emPx = fontSize_ * dpiY() / 72.0;
    // Newlines plus one, so empty text still measures one line: the first line's height plus one
    // line spacing for each further line.
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    const double px = (fm.height() + (lines - 1) * fm.lineSpacing()) * emPx / 1000.0;
    return ScaleY(px, vbPixels, scaleMode_);
}

void PainterSurface::Print(const QString& text) {
    // Measured before drawing, so the position moves down even when the text is empty or there is
    // no painter.
    const double height = TextHeight(text);
    if (!text.isEmpty() && ensurePainter()) {
        updateFont();
        QFont font = measureFont_;
        // The point size makes the glyphs span emPx pixels on the painter's own device, whose dpi
        // may differ from the surface's: 16 pixels on a 72 dpi device is 16 points.
        font.setPointSizeF(fontSize_ * dpiY() / 72.0 * 72.0 /
                           (painter_->device() ? painter_->device()->logicalDpiY() : dpiY()));
        const QFontMetricsF fm(measureFont_);
        const double emPx = fontSize_ * dpiY() / 72.0;
        const QPointF at = toDevice(currentX_, currentY_);
        painter_->setFont(font);
        painter_->setPen(gdi::toQColor(foreColor_));
        double y = at.y() + fm.ascent() * emPx / 1000.0;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            painter_->drawText(QPointF(at.x(), y), QString(line).remove(QLatin1Char('\r')));
            y += fm.lineSpacing() * emPx / 1000.0;
        }
    }
    // The position then returns to the scale's left edge and moves down by the measured height.
    currentX_ = scaleLeft_;
    currentY_ += height;
}

namespace {

// The installed families, read once: the database is not scanned at each call.
const QStringList& installedFamilies() {
    static const QStringList families = QFontDatabase::families();
    return families;
}

}  // namespace

int PainterSurface::FontCount() const {
    return int(installedFamilies().size());
}

QString PainterSurface::Fonts(int index) const {
    const QStringList& f = installedFamilies();
    return index >= 0 && index < f.size() ? f.at(index) : QString();
}

PictureSurface::PictureSurface(int width, int height, double dpi) : dpi_(dpi > 0 ? dpi : 96) {
    resize(width, height);
}

PictureSurface::~PictureSurface() {
    detach();
    if (ownPainter_) ownPainter_->end();
}

void PictureSurface::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (ownPainter_) ownPainter_->end();
    image_ = QImage(width, height, QImage::Format_RGB32);
    // The image records the same resolution: 96 dpi gives about 3779.5, which rounds to 3780 dots
    // per metre.
    const int dpm = int(std::lround(dpi_ / 0.0254));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
    image_.fill(gdi::toQColor(backColor()));
    open();
}

void PictureSurface::open() {
    if (!ownPainter_) ownPainter_ = std::make_unique<QPainter>();
    ownPainter_->begin(&image_);
    // Shapes are drawn crisp as on the printer; texts and pictures smooth.
    ownPainter_->setRenderHint(QPainter::Antialiasing, false);
    ownPainter_->setRenderHint(QPainter::TextAntialiasing, true);
    ownPainter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    gdi::DeviceGeometry g;
    g.dpiX = dpi_;
    g.dpiY = dpi_;
    g.width = image_.width();
    g.height = image_.height();
    attach(ownPainter_.get(), g);
}

}  // namespace platform
