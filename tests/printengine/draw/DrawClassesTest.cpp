// The drawing classes on the two paths the print commands use: a printer page
// (millimetres at the printer's resolution) and the preview's page picture (paper
// millimetres at a zoom factor). Positions are converted as the commands convert
// them, then pixels are checked where the shapes must land.

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "Arco.h"
#include "Cerchio.h"
#include "Linea.h"
#include "Rettangolo.h"
#include "Surface.h"
#include "SurfaceProbe.h"
#include "VbConv.h"
#include "polilinea.h"
#include "superficie.h"
#include "testo.h"

using namespace platform;
using probe::at;
using probe::ink;
using probe::isWhite;

namespace {

// Colours put red in the low byte and blue in the third byte. probe::at returns pixels in this
// same layout, so the checks compare it directly with these constants. SurfaceFills shows this:
// its red tile reads back as 0x0000FF, and its one blue pixel reads back as 0xFF0000.
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kGreen = 0x00FF00;

// One output: a surface in paper millimetres, either a printer page or the preview.
class Output {
public:
    // Printer page at dpi.
    static std::unique_ptr<Output> printer(double dpi, double wMm = 80, double hMm = 60) {
        // The constructor is private, so make_unique cannot reach it and the object is created
        // with new. Keeping each Output on the heap also keeps its address fixed, which matters
        // because the painter and the surfaces point at members of this object.
        auto o = std::unique_ptr<Output>(new Output);
        // The page in pixels is millimetres / 25.4 * dpi, rounded by adding 0.5 and truncating. At
        // 300 dpi, 80 mm gives 944.88, so 945 pixels, and 60 mm gives 708.66, so 709 pixels.
        o->image_ =
            QImage(int(wMm / 25.4 * dpi + 0.5), int(hMm / 25.4 * dpi + 0.5), QImage::Format_RGB32);
        // The page starts white so that ink and isWhite can treat any non-white pixel as drawn.
        o->image_.fill(Qt::white);
        // Dots per metre is dpi / 0.0254, rounded. At 300 dpi that is 11811.02, stored as 11811,
        // so the image reports the same resolution the geometry carries.
        const int dpm = int(dpi / 0.0254 + 0.5);
        o->image_.setDotsPerMeterX(dpm);
        o->image_.setDotsPerMeterY(dpm);
        // The painter is bound to image_ before the surface is built on it, so the surface is
        // never handed an inactive painter.
        o->painter_.begin(&o->image_);
        // The geometry hands the surface the printer's dpi on both axes and the page size in
        // pixels.
        gdi::DeviceGeometry g;
        g.dpiX = g.dpiY = dpi;
        g.width = o->image_.width();
        g.height = o->image_.height();
        o->printer_ = std::make_unique<PainterSurface>(&o->painter_, g);
        // In millimetre mode, toPixelsX and toPixelsY take paper millimetres, as the print
        // commands pass them.
        o->printer_->setScaleMode(vbMillimeters);
        o->surface_ = o->printer_.get();
        return o;
    }
    // Preview picture at a zoom factor, screen at 96 dpi.
    static std::unique_ptr<Output> preview(double fattoreScala, double wMm = 80, double hMm = 60) {
        auto o = std::unique_ptr<Output>(new Output);
        // The zoom is kept only for the preview's line-width and text-height conversions.
        o->fattore_ = fattoreScala;
        // This is pixels per paper millimetre on a 96 dpi screen, times the zoom. At zoom 1.5 it
        // is 5.669, so 80 mm gives 453.5 + 0.5, truncated to 454, and 60 mm gives 340.
        const double px = 96 / 25.4 * fattoreScala;
        o->picture_ = std::make_unique<PictureSurface>(int(wMm * px + 0.5), int(hMm * px + 0.5));
        o->picture_->setScaleMode(vbMillimeters);
        // The picture is zoom times wider than the paper in pixels. Dividing the millimetre scale
        // width and height by the zoom makes one user unit cover zoom times as many pixels, so
        // coordinates stay paper millimetres at any zoom.
        o->picture_->setScaleWidth(o->picture_->scaleWidth() / fattoreScala);
        o->picture_->setScaleHeight(o->picture_->scaleHeight() / fattoreScala);
        o->surface_ = o->picture_.get();
        return o;
    }

    // Every drawing goes through surface_, which points into whichever of printer_ or picture_ was
    // made.
    Surface& s() { return *surface_; }
    gdi::HDC dc() { return surface_->hDC(); }
    bool onPrinter() const { return printer_ != nullptr; }
    // x and y give fractional pixels as floats, the form the drawing classes' coordinate fields
    // take.
    float x(double mm) { return float(surface_->toPixelsX(mm)); }
    float y(double mm) { return float(surface_->toPixelsY(mm)); }
    // px rounds with vb::CLng, the same rounding used for expected line widths, so checks land on
    // the pixel the drawing used.
    QPoint px(double xmm, double ymm) { return QPoint(vb::CLng(x(xmm)), vb::CLng(y(ymm))); }
    // The printer conversion takes only the thickness; the preview conversion also takes the zoom,
    // so a thickness in millimetres stays the same on paper.
    float lineWidth(double spesCont) {
        return onPrinter() ? printerLineWidth(spesCont) : pictureLineWidth(spesCont, fattore_);
    }
    // Both paths take the surface's twips per pixel vertically; the preview passes the zoom where
    // the printer passes 1.
    float textHeight(double altezza) {
        return onPrinter() ? printerTextHeight(altezza, 1, surface_->twipsPerPixelY())
                           : pictureTextHeight(altezza, fattore_, surface_->twipsPerPixelY());
    }
    // The picture surface owns its own image; only the printer path draws into image_.
    const QImage& img() const { return picture_ ? picture_->image() : image_; }
    void save(const QString& path) const { img().save(path); }

private:
    Output() = default;
    // image_ is declared before painter_, so it is destroyed after it and the painter never
    // outlives its device.
    QImage image_;
    QPainter painter_;
    // printer_ holds a pointer to painter_ and is declared after it, so it is destroyed first.
    std::unique_ptr<PainterSurface> printer_;
    std::unique_ptr<PictureSurface> picture_;
    // surface_ does not own anything; it is an alias of printer_ or picture_.
    Surface* surface_ = nullptr;
    // fattore_ is read only on the preview path; the printer path leaves it at 1.
    double fattore_ = 1;
};

// The tests that loop over this run the same millimetre checks on a 300 dpi printer page and on a
// preview at zoom 1.5, both 80 by 60 mm.
std::vector<std::unique_ptr<Output>> bothPaths() {
    std::vector<std::unique_ptr<Output>> v;
    v.push_back(Output::printer(300));
    v.push_back(Output::preview(1.5));
    return v;
}

// Corners go through the output's conversions in the order top-left, top-right, bottom-right,
// bottom-left, with 1-based vertex indices as the command numbers them. spes is a thickness in
// millimetres, converted by the path's line width.
void rectangle(Output& o, double l, double t, double r, double b, int32_t campitura,
               int32_t colCamp, int32_t col = 0, double spes = 0, int32_t tratt = 0) {
    Rettangolo ret;
    // The vertex count is set before the inserts, which address vertices by 1-based index.
    ret.setVertic(4);
    ret.DC = o.dc();
    ret.inser_vert_ret(o.x(l), o.y(t), 1);
    ret.inser_vert_ret(o.x(r), o.y(t), 2);
    ret.inser_vert_ret(o.x(r), o.y(b), 3);
    ret.inser_vert_ret(o.x(l), o.y(b), 4);
    ret.trattcont = tratt;
    ret.campitura = campitura;
    ret.colcont = col;
    ret.colocampitura = colCamp;
    ret.spescont = o.lineWidth(spes);
    ret.disrettangolo();
}

}  // namespace

TEST(DrawClasses, RectangleOutlineFillAndPenWidth) {
    for (auto& o : bothPaths()) {
        SCOPED_TRACE(o->onPrinter() ? "printer" : "preview");
        // The rectangle has a solid blue fill and a red outline 1 mm thick, from (10, 10) to (40,
        // 30) mm.
        rectangle(*o, 10, 10, 40, 30, Solido, kBlue, kRed, 1);
        EXPECT_EQ(at(o->img(), o->px(25, 20).x(), o->px(25, 20).y()), uint32_t(kBlue));
        // Outline on the left side, as wide as the thickness converts.
        const QPoint left = o->px(10, 20);
        EXPECT_EQ(at(o->img(), left.x(), left.y()), uint32_t(kRed));
        // Red pixels are counted in a 41-pixel window across the left side, wide enough to hold
        // the whole line on both paths. The count must match the converted thickness, rounded by
        // CLng, within one pixel.
        int run = 0;
        for (int x = left.x() - 20; x <= left.x() + 20; ++x)
            run += at(o->img(), x, left.y()) == uint32_t(kRed);
        EXPECT_NEAR(run, vb::CLng(o->lineWidth(1)), 1);
        // Outside stays white.
        EXPECT_TRUE(isWhite(o->img().pixel(o->px(45, 20))));
        EXPECT_TRUE(isWhite(o->img().pixel(o->px(25, 35))));

        // Transparent fill: the device's brush (none) stays, the inside stays white.
        rectangle(*o, 50, 10, 70, 30, Trasparente, kBlue);
        EXPECT_TRUE(isWhite(o->img().pixel(o->px(60, 20))));
        // col defaults to 0, so the outline of the transparent rectangle is still drawn, and its
        // left side at 50 mm is inked.
        EXPECT_FALSE(isWhite(o->img().pixel(o->px(50, 20))));
    }
}

TEST(DrawClasses, PenWidthsRoundHalvesToEven) {
    // 2.5 pixels is drawn 2 wide, 3.5 is drawn 4 wide.
    for (float w : {2.5f, 3.5f}) {
        // The drawing is in raw pixels on a bare picture surface, with no scale mode, so the pen
        // width reaches the device unconverted.
        PictureSurface pic(60, 60);
        polilinea pol;
        pol.DC = pic.hDC();
        pol.setVertic(2);
        pol.inser_vert_pol(10, 30, 1);
        pol.inser_vert_pol(50, 30, 2);
        pol.spescont = w;
        pol.disPolyline();
        // The thickness measured at (30, 30), on the line drawn along y = 30, must equal CLng of
        // the width: 2.5 gives 2 and 3.5 gives 4.
        EXPECT_EQ(probe::runDown(pic.image(), 30, 30), vb::CLng(w)) << w;
    }
}

TEST(DrawClasses, CircleRadiusFromTheTwoPointsAndHatch) {
    for (auto& o : bothPaths()) {
        SCOPED_TRACE(o->onPrinter() ? "printer" : "preview");
        Cerchio c;
        c.DC = o->dc();
        // The command converts all four with the horizontal conversion.
        c.Xcentro = o->x(30);
        c.Ycentro = o->x(30);
        c.Xpunto = o->x(50);
        c.YPunto = o->x(30);
        // The drawn radius comes from the centre and rim point, 50 − 30 = 20 mm, not from this
        // field.
        c.raggio = 999;  // not read
        c.campitura = LineeOrizzontali;
        c.colocampitura = kBlue;
        c.colcont = kRed;
        c.spescont = 1;
        c.discerchio();
        // Rim at 20 mm from the centre, left and right.
        EXPECT_GT(ink(o->img(), QRect(o->px(49.5, 30), o->px(50.5, 30)).adjusted(-1, -1, 1, 1)), 0);
        EXPECT_GT(ink(o->img(), QRect(o->px(9.5, 30), o->px(10.5, 30)).adjusted(-1, -1, 1, 1)), 0);
        // Nothing may be inked from 51.5 mm outward, so the circle is not drawn larger than 20 mm.
        EXPECT_EQ(ink(o->img(), QRect(o->px(51.5, 25), o->px(60, 35))), 0);
        // Horizontal hatch inside: blue rows that run across, white rows between.
        int blueRows = 0, whiteRows = 0;
        const QPoint from = o->px(25, 25), to = o->px(35, 35);
        for (int y = from.y(); y <= to.y(); ++y) {
            // A row counts as hatch only when every pixel across the 10 mm window is inked, and as
            // gap only when none is. Partly inked rows count as neither.
            const int n = ink(o->img(), QRect(from.x(), y, to.x() - from.x(), 1));
            if (n == to.x() - from.x()) {
                ++blueRows;
                EXPECT_EQ(at(o->img(), from.x(), y), uint32_t(kBlue));
            } else if (n == 0) {
                ++whiteRows;
            }
        }
        EXPECT_GT(blueRows, 0);
        // The gaps must outnumber the hatch rows: the hatch lines are thinner than the spaces
        // between them.
        EXPECT_GT(whiteRows, blueRows);
    }
    // Rim point on the centre: nothing.
    PictureSurface pic(50, 50);
    Cerchio c;
    c.DC = pic.hDC();
    // Centre and rim point coincide, so the radius is 0 and even the solid fill leaves the picture
    // white.
    c.Xcentro = c.Xpunto = 25;
    c.Ycentro = c.YPunto = 25;
    c.campitura = Solido;
    c.spescont = 1;
    c.discerchio();
    EXPECT_EQ(ink(pic.image(), pic.image().rect()), 0);
}

TEST(DrawClasses, ArcDirectionCollinearAndHugeRadius) {
    for (auto& o : bothPaths()) {
        SCOPED_TRACE(o->onPrinter() ? "printer" : "preview");
        // Circle about (40, 30) with radius 20: from east, through the point above, to
        // the west. Counter-clockwise on the page is the upper half.
        Arco a;
        // p1 is the start, p2 the end, and p3 a third point on the circle through which the arc
        // passes.
        a.DC = o->dc();
        a.p1x = o->x(60), a.p1y = o->y(30);
        a.p2x = o->x(20), a.p2y = o->y(30);
        a.p3x = o->x(40), a.p3y = o->y(10);
        a.colcont = kRed;
        a.spescont = o->lineWidth(0.5);
        a.Disarco();
        const QPoint top = o->px(40, 10), bottom = o->px(40, 50);
        // The 7 by 7 pixel boxes are centred on the top and bottom of the circle. Only the top one
        // may be inked.
        EXPECT_GT(ink(o->img(), QRect(top - QPoint(3, 3), QSize(7, 7))), 0);
        EXPECT_EQ(ink(o->img(), QRect(bottom - QPoint(3, 3), QSize(7, 7))), 0);
    }
    // The -1 sentinels show whether Calcola_Xc_Yc_Raggio_arco writes its outputs.
    float xc = -1, yc = -1;
    double r = -1;
    Arco straight;
    // The three points lie on one line, so no circle passes through them.
    straight.p1x = 0, straight.p1y = 0, straight.p2x = 10, straight.p2y = 10;
    straight.p3x = 20, straight.p3y = 20;
    straight.Calcola_Xc_Yc_Raggio_arco(xc, yc, r);
    EXPECT_EQ(xc, -1);  // not set
    EXPECT_EQ(r, -1);
    PictureSurface pic(50, 50);
    straight.DC = pic.hDC();
    straight.spescont = 3;
    // With no circle, Disarco draws nothing, even with a pen 3 pixels wide.
    straight.Disarco();
    EXPECT_EQ(ink(pic.image(), pic.image().rect()), 0);

    // Points 150000 pixels from (50, 50): the arc is drawn on radius 100000.
    Arco huge;
    huge.p1x = 150050, huge.p1y = 50;       // east
    huge.p2x = 50, huge.p2y = 50 - 150000;  // north
    huge.p3x = -149950, huge.p3y = 50;      // west
    // The centre and radius are computed exactly; only the drawing is limited.
    huge.Calcola_Xc_Yc_Raggio_arco(xc, yc, r);
    EXPECT_NEAR(xc, 50, 0.5);
    EXPECT_NEAR(yc, 50, 0.5);
    EXPECT_NEAR(r, 150000, 1);
    // A recorded QPicture keeps the drawing commands, so the bounding box of a 100000-pixel arc
    // can be read without an image that large.
    QPicture rec;
    QPainter painter(&rec);
    // The default geometry is enough, because only pixel coordinates are drawn.
    PainterSurface surface(&painter, gdi::DeviceGeometry{});
    huge.DC = surface.hDC();
    huge.spescont = 1;
    huge.Disarco();
    // Recording must end before boundingRect is read.
    painter.end();
    const QRect box = rec.boundingRect();
    // The box spans from the centre out to 100000 pixels east and north. This matches an arc drawn
    // counter-clockwise on the page from p1 to p2, with the west point only fixing the circle,
    // which also fits the first case in this test.
    EXPECT_NEAR(box.right(), 50 + 100000, 5);
    EXPECT_NEAR(box.top(), 50 - 100000, 5);
    EXPECT_NEAR(box.left(), 50, 5);  // a quarter: east to north
    EXPECT_NEAR(box.bottom(), 50, 5);
}

TEST(DrawClasses, PolylineIsOpenSurfaceIsClosed) {
    PictureSurface pic(120, 60);
    polilinea pol;
    pol.DC = pic.hDC();
    pol.setVertic(3);
    pol.inser_vert_pol(10, 10, 1);
    pol.inser_vert_pol(50, 50, 2);
    pol.inser_vert_pol(10, 50, 3);
    pol.colcont = kRed;
    pol.disPolyline();
    // (30, 30) is on the first side and (30, 50) is on the second.
    EXPECT_EQ(at(pic.image(), 30, 30), uint32_t(kRed));
    EXPECT_EQ(at(pic.image(), 30, 50), uint32_t(kRed));
    // (10, 30) lies on the side from the last vertex back to the first, which a polyline leaves
    // undrawn.
    EXPECT_TRUE(isWhite(pic.image().pixel(10, 30))) << "no closing side";

    superficie sup;
    sup.DC = pic.hDC();
    sup.setVertic(3);
    sup.inser_vert_sup(70, 10, 1);
    sup.inser_vert_sup(110, 50, 2);
    sup.inser_vert_sup(70, 50, 3);
    sup.colcont = kRed;
    sup.campitura = Solido;
    sup.colocampitura = kGreen;
    sup.disSup();
    // (70, 30) lies on the side from (70, 50) back to (70, 10), drawn only because a surface is
    // closed.
    EXPECT_EQ(at(pic.image(), 70, 30), uint32_t(kRed)) << "closing side";
    EXPECT_EQ(at(pic.image(), 80, 40), uint32_t(kGreen));
}

TEST(DrawClasses, SurfaceFills) {
    // The tile is 2 by 2 red pixels with a blue pixel at (1, 1), so a repeated tile alternates
    // colours along the diagonal.
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(Qt::red);
    tile.setPixel(1, 1, qRgb(0, 0, 255));
    // The tile is registered for a bitmap handle that the Immagine case passes in hBmp.
    const gdi::HBITMAP bmp = gdi::registerBitmap(tile);
    struct Case {
        int32_t campitura;
        int32_t hBmp;
        const char* what;
    };
    const Case cases[] = {{LineeOrizzontali, 0, "horizontal hatch"},
                          {Quadratini, 0, "cross hatch"},
                          {Trasparente, 0, "none"},
                          {Immagine, bmp, "picture"},
                          {Immagine, 12345, "unknown picture: none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureSurface pic(60, 60);
        superficie sup;
        sup.DC = pic.hDC();
        sup.setVertic(4);
        sup.inser_vert_sup(5, 5, 1);
        sup.inser_vert_sup(55, 5, 2);
        sup.inser_vert_sup(55, 55, 3);
        sup.inser_vert_sup(5, 55, 4);
        // With a null pen the outline is not drawn, so any ink inside comes from the fill.
        sup.trattcont = gdi::PS_NULL;
        sup.campitura = c.campitura;
        sup.colocampitura = kBlue;
        sup.hBmp = c.hBmp;
        sup.disSup();
        // The 30 by 30 window sits 10 pixels inside each side of the 50 by 50 square, clear of its
        // edges.
        const QRect inside(15, 15, 30, 30);
        const int n = ink(pic.image(), inside);
        switch (c.campitura) {
            case LineeOrizzontali: {
                EXPECT_GT(n, 0);
                EXPECT_LT(n, 30 * 30 / 2);
                for (int y = 15; y < 45; ++y) {
                    const int row = ink(pic.image(), QRect(15, y, 30, 1));
                    // Every hatch row is either fully inked or empty across the window, and fewer
                    // than half the pixels are inked.
                    EXPECT_TRUE(row == 0 || row == 30) << "row " << y;
                }
                break;
            }
            case Quadratini:
                // The cross hatch must ink between a fifth and a half of the window.
                EXPECT_GT(n, 30 * 30 / 5);
                EXPECT_LT(n, 30 * 30 / 2);
                break;
            case Immagine:
                if (c.hBmp == bmp) {
                    EXPECT_EQ(n, 30 * 30);
                    // The tile repeats from even coordinates: (20, 20) hits its red corner and
                    // (21, 21) hits its blue pixel.
                    EXPECT_EQ(at(pic.image(), 20, 20), uint32_t(0x0000FF));
                    EXPECT_EQ(at(pic.image(), 21, 21), uint32_t(0xFF0000));
                } else {
                    // A handle that was never registered fills nothing.
                    EXPECT_EQ(n, 0);
                }
                break;
            default:
                EXPECT_EQ(n, 0);
        }
    }
    // The handle is released only after every case has used it.
    gdi::deleteBitmap(bmp);
}

TEST(DrawClasses, VertexListsAndFixedFields) {
    superficie s;
    EXPECT_EQ(s.vertic(), 0);
    // With a count of 0, every index is out of range, so the first insert throws.
    EXPECT_THROW(s.inser_vert_sup(1, 1, 1), std::out_of_range);
    s.setVertic(3);
    s.inser_vert_sup(1.5f, 2.5f, 3);
    s.ins_vertselez(-1, 3);
    // 65540 − 65536 = 4. Vertex 3 and its flag survive the resize, and the new vertex 4 reads back
    // as 0.
    s.setVertic(65540);  // cut to 16 bits: 4, keeping what was there
    EXPECT_EQ(s.vertic(), 4);
    float x, y;
    int16_t flag;
    s.prel_vert_sup(x, y, 3);
    s.prel_vertselez(flag, 3);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, 2.5f);
    EXPECT_EQ(flag, -1);
    s.prel_vert_sup(x, y, 4);
    EXPECT_EQ(x, 0.0f);
    // Indices are 1-based and capped by the count, so 0 and 5 both throw.
    EXPECT_THROW(s.prel_vert_sup(x, y, 5), std::out_of_range);
    EXPECT_THROW(s.prel_vert_sup(x, y, 0), std::out_of_range);
    // A negative count is stored as it is, and every read then throws.
    s.setVertic(-1);
    EXPECT_EQ(s.vertic(), -1);
    EXPECT_THROW(s.prel_vert_sup(x, y, 1), std::out_of_range);
    PictureSurface pic(20, 20);
    s.DC = pic.hDC();
    s.disSup();  // no vertices: nothing, no failure

    testo t;
    // The font name is kept as a fixed 32-character field. "Arial" is followed by a NUL and
    // padding that trims to nothing.
    t.setCarattere_testo("Arial");
    const QString field = t.carattere_testo();
    EXPECT_EQ(field.size(), 32);
    EXPECT_EQ(field.left(6), QString("Arial") + QChar(0));
    EXPECT_EQ(field.mid(6).trimmed(), QString());
    // A name longer than 32 characters is cut to 32.
    t.setCarattere_testo(QString(40, 'X'));
    EXPECT_EQ(t.carattere_testo(), QString(32, 'X'));
    t.setAng_testo(30);
    EXPECT_EQ(t.ang_testo(), 30.0f);

    Linea l;
    // Linea has plain public fields with no drawing call exercised here.
    l.Xi = 1, l.Yf = 2, l.speslinea = 0.5f, l.TipoLinea = 2, l.colorelinea = kRed;
    EXPECT_EQ(l.Yf, 2.0f);
}

namespace {

void writeText(Output& o, const QString& text, double xmm, double ymm, double altezza,
               int32_t angolo, bool opaco = false, int32_t nCar = 0) {
    testo t;
    t.DC = o.dc();
    t.setAng_testo(angolo);
    t.setCarattere_testo("Arial");
    t.colore_testo = kRed;
    // Opaque is passed as -1 for true and 0 for false.
    t.opaco_testo = opaco ? -1 : 0;
    t.colore_opaco_testo = kGreen;
    t.stringa_testo = text;
    // A count of 0 draws the whole string, as in the text tests that leave it at the default.
    t.nCartesto = nCar;
    // The height is in points, converted by the path's text height so it keeps its size on paper.
    t.dimens_testo = o.textHeight(altezza);
    t.pos_testox = o.x(xmm);
    t.pos_testoy = o.y(ymm);
    // The text colour field and the surface's fore colour are both set to red, so the red check
    // holds whichever of the two the drawing takes.
    o.s().setForeColor(uint32_t(t.colore_testo));
    t.dis_testo();
}

}  // namespace

TEST(DrawClasses, TextKeepsItsMillimetresOnPaperAndPreview) {
    // The capital H of a 10-point Arial is 0.716 of 10 points tall: 2.53 mm.
    std::vector<std::unique_ptr<Output>> outputs;
    // Two printer resolutions and two zooms: the height in millimetres must be the same on all
    // four.
    outputs.push_back(Output::printer(150));
    outputs.push_back(Output::printer(600));
    outputs.push_back(Output::preview(1.0));
    outputs.push_back(Output::preview(2.0));
    for (auto& o : outputs) {
        writeText(*o, "HHHH", 10, 10, 10, 0);
        const QRect box = probe::inkBox(o->img());
        ASSERT_FALSE(box.isNull());
        // The ink box is converted from pixels back to the surface's millimetres, so all outputs
        // compare against one figure.
        const double heightMm = o->s().ScaleY(box.height(), vbPixels, o->s().scaleMode());
        const double widthMm = o->s().ScaleX(box.width(), vbPixels, o->s().scaleMode());
        const double leftMm = o->s().ScaleX(box.left(), vbPixels, o->s().scaleMode());
        const double topMm = o->s().ScaleY(box.top(), vbPixels, o->s().scaleMode());
        SCOPED_TRACE(testing::Message() << (o->onPrinter() ? "printer " : "preview ")
                                        << o->s().dpiY() << " " << heightMm << " mm");
        // The tolerance grows by 1.5 pixels in millimetres. That is 0.254 mm at 150 dpi and 0.0635
        // mm at 600 dpi.
        const double pixel = o->s().ScaleX(1.5, vbPixels, o->s().scaleMode());
        EXPECT_NEAR(heightMm, 2.53, 0.05 + pixel);
        EXPECT_NEAR(widthMm, 9.6, 0.3 + pixel);
        EXPECT_NEAR(leftMm, 10.28, 0.05 + pixel);
        // Cell top at 10 mm; the capitals start below the internal leading.
        EXPECT_NEAR(topMm, 10 + (0.905 - 0.716) * 10 * 25.4 / 72, 0.05 + pixel);
        bool red = false;
        // At least one pixel along the middle row of the box must be exactly red.
        for (int x = box.left(); x <= box.right() && !red; ++x)
            red = at(o->img(), x, box.center().y()) == uint32_t(kRed);
        EXPECT_TRUE(red);
    }
}

TEST(DrawClasses, TextAngleCountAndOpaqueBackground) {
    auto o = Output::preview(1.0, 100, 100);
    // 90 degrees: the text runs up the page from its point.
    writeText(*o, "ANALISI", 50, 50, 12, 90);
    QRect box = probe::inkBox(o->img());
    // The ink ends at or above the start point, with one pixel of slack, and is more than twice as
    // tall as wide.
    EXPECT_LE(box.bottom(), o->px(50, 50).y() + 1);
    EXPECT_GT(box.height(), box.width() * 2);

    // 30 degrees: escapement 300, the end of the line higher than its start.
    o = Output::preview(1.0, 100, 100);
    writeText(*o, "ANALISI DEI CARICHI", 10, 60, 12, 30);
    box = probe::inkBox(o->img());
    // The centres of the ink in the first 20 and last 21 pixel columns are compared; the right end
    // must be over 20 pixels higher.
    const QRect leftPart = probe::inkBox(o->img(), QRect(box.left(), 0, 20, o->img().height()));
    const QRect rightPart =
        probe::inkBox(o->img(), QRect(box.right() - 20, 0, 21, o->img().height()));
    EXPECT_LT(rightPart.center().y(), leftPart.center().y() - 20);

    // A count of characters cuts the text; trailing blanks are dropped.
    auto full = Output::preview(1.0, 100, 30);
    writeText(*full, "ANALI", 5, 5, 12, 0);
    auto cut = Output::preview(1.0, 100, 30);
    writeText(*cut, "ANALISI DEI CARICHI", 5, 5, 12, 0, false, 5);
    // Five characters of the long string must ink exactly the same box as "ANALI" drawn whole.
    EXPECT_EQ(probe::inkBox(full->img()), probe::inkBox(cut->img()));

    // Opaque: the cell is filled green behind the text, and the context goes back to
    // a transparent background for what follows.
    auto opaque = Output::preview(1.0, 100, 30);
    writeText(*opaque, "Testo   ", 5, 5, 12, 0, true);
    const QPoint cellTopLeft = opaque->px(5, 5);
    // One pixel in from the cell's top-left corner, the background is green rather than text
    // colour.
    EXPECT_EQ(at(opaque->img(), cellTopLeft.x() + 1, cellTopLeft.y() + 1), uint32_t(kGreen));
    // The drawing leaves the context's background mode transparent, so later text is not boxed.
    EXPECT_EQ(opaque->dc()->bkMode(), int32_t(gdi::TRANSPARENT));
    // Blanks at the end are not part of the cell.
    const QRect green = probe::inkBox(opaque->img());
    // The user unit is a millimetre here. The green and red ink together must stay under 12 mm
    // wide.
    EXPECT_LT(opaque->s().ScaleX(green.width(), vbPixels, vbUser), 12);

    // Height 0 becomes 1 pixel: at most a speck.
    PictureSurface pic(100, 30);
    testo tiny;
    tiny.DC = pic.hDC();
    tiny.stringa_testo = "Testo";
    tiny.setCarattere_testo("Arial");
    // No height is set, so the text is drawn at 1 pixel, and fewer than 12 pixels may be inked.
    tiny.dis_testo();
    EXPECT_LT(ink(pic.image(), pic.image().rect()), 12);
}

TEST(DrawClasses, SampleSheet) {
    // A sheet of every class on the preview, kept for a look by eye.
    auto o = Output::preview(1.0, 120, 90);
    rectangle(*o, 5, 5, 35, 25, Rombi, kBlue, 0, 1);
    rectangle(*o, 40, 5, 70, 25, Solido, kGreen, kRed, 2, 0);
    rectangle(*o, 75, 5, 115, 25, Trasparente, 0, 0, 0, gdi::PS_DASH);
    Cerchio c;
    c.DC = o->dc();
    // The centre and rim point of the circle are converted with x, as the command does, giving a
    // radius of 12 mm.
    c.Xcentro = o->x(20), c.Ycentro = o->x(45), c.Xpunto = o->x(32), c.YPunto = o->x(45);
    c.campitura = DiagonaleGiu, c.colocampitura = kRed, c.spescont = o->lineWidth(0.5);
    c.discerchio();
    Arco a;
    a.DC = o->dc();
    a.p1x = o->x(70), a.p1y = o->y(45), a.p2x = o->x(50), a.p2y = o->y(45);
    a.p3x = o->x(60), a.p3y = o->y(35), a.colcont = kBlue, a.spescont = o->lineWidth(1);
    a.Disarco();
    superficie s;
    s.DC = o->dc();
    s.setVertic(5);
    const float pts[][2] = {{80, 35}, {110, 35}, {115, 50}, {95, 58}, {78, 50}};
    for (int k = 0; k < 5; ++k) s.inser_vert_sup(o->x(pts[k][0]), o->y(pts[k][1]), k + 1);
    s.campitura = LineeOrizzontali, s.colocampitura = kBlue, s.colcont = kRed;
    s.spescont = o->lineWidth(0.3);
    s.disSup();
    writeText(*o, "Analisi dei carichi", 5, 65, 10, 0);
    writeText(*o, "Opaco", 60, 65, 10, 0, true);
    writeText(*o, "30 gradi", 85, 85, 10, 30);
    // The sheet goes to a test-output folder next to the test binaries, created if it is missing.
    const QString dir = QString::fromUtf8(TESSARO_TEST_BIN_DIR) + "/../test-output";
    QDir().mkpath(dir);
    EXPECT_TRUE(o->img().save(dir + "/draw-classes-sheet.png"));
    // More than 1000 inked pixels shows the drawing reached the picture.
    EXPECT_GT(ink(o->img(), o->img().rect()), 1000);
}

TEST(DrawClasses, PdfPageLandsWhereThePreviewDoes) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    // Without the rasteriser the PDF cannot be checked, so the test is skipped rather than failed.
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("page.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        // The page is 80 by 60 mm with no margins, so a page pixel at 300 dpi is millimetres × 300
        // / 25.4, as in Output::printer.
        writer.setPageSize(QPageSize(QSizeF(80, 60), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        PainterSurface surface(&painter, deviceGeometry(writer));
        // The geometry read from the writer must report the 300 dpi set above, or every conversion
        // below would be off.
        ASSERT_EQ(surface.dpiY(), 300);
        surface.setScaleMode(vbMillimeters);
        Rettangolo r;
        r.DC = surface.hDC();
        r.setVertic(4);
        const float corners[][2] = {{10, 10}, {40, 10}, {40, 30}, {10, 30}};
        for (int k = 0; k < 4; ++k)
            r.inser_vert_ret(float(surface.toPixelsX(corners[k][0])),
                             float(surface.toPixelsY(corners[k][1])), k + 1);
        r.campitura = Solido;
        r.colocampitura = kBlue;
        r.spescont = printerLineWidth(0);
        r.disrettangolo();
        testo t;
        t.DC = surface.hDC();
        t.setCarattere_testo("Arial");
        t.stringa_testo = "HHHH";
        t.dimens_testo = printerTextHeight(10, 1, surface.twipsPerPixelY());
        t.pos_testox = float(surface.toPixelsX(10));
        t.pos_testoy = float(surface.toPixelsY(40));
        surface.setForeColor(kRed);
        t.dis_testo();
    }
    QProcess p;
    // The page is rasterised at the writer's resolution, and -singlefile names the output
    // page.png.
    p.start(pdftoppm, {"-r", "300", "-png", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(p.waitForFinished(30000));
    QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // The rounding matches Output::printer, so these pixels match the printer path's positions.
    auto px = [](double mm) { return int(mm / 25.4 * 300 + 0.5); };
    EXPECT_EQ(at(page, px(25), px(20)), uint32_t(kBlue));
    EXPECT_TRUE(isWhite(page.pixel(px(45), px(20))));
    EXPECT_TRUE(isWhite(page.pixel(px(25), px(32))));
    // The text is searched for only in a band from 35 to 45 mm, which leaves out the rectangle.
    const QRect text = probe::inkBox(page, QRect(0, px(35), page.width(), px(10)));
    ASSERT_FALSE(text.isNull());
    EXPECT_NEAR(text.height() * 25.4 / 300, 2.53, 0.1);
    // 40.67 mm is the 40 mm cell top plus the same internal leading, 0.667 mm, as in the text
    // test.
    EXPECT_NEAR(text.top() * 25.4 / 300, 40.67, 0.1);
    EXPECT_NEAR(text.left() * 25.4 / 300, 10.28, 0.1);
}

TEST(DrawClasses, NoBrushOfTheirOwnLeavesTheDevicesBrush) {
    // Fill 7 on every filled class, and 8 on circles and rectangles: the brush
    // already in the context fills them.
    PictureSurface pic(200, 60);
    gdi::HBRUSH green = gdi::CreateSolidBrush(kGreen);
    // The old object is kept so it can be selected back before the green brush is deleted.
    gdi::HGDIOBJ old = gdi::SelectObject(pic.hDC(), green);
    Rettangolo r;
    r.DC = pic.hDC();
    r.setVertic(4);
    r.inser_vert_ret(5, 5, 1);
    r.inser_vert_ret(45, 5, 2);
    r.inser_vert_ret(45, 45, 3);
    r.inser_vert_ret(5, 45, 4);
    // Immagine with no bitmap handle set.
    r.campitura = Immagine;
    r.disrettangolo();
    Cerchio c;
    c.DC = pic.hDC();
    c.Xcentro = 75, c.Ycentro = 25, c.Xpunto = 95, c.YPunto = 25;
    c.campitura = Trasparente;
    c.discerchio();
    superficie s;
    s.DC = pic.hDC();
    s.setVertic(3);
    s.inser_vert_sup(110, 5, 1);
    s.inser_vert_sup(150, 45, 2);
    s.inser_vert_sup(110, 45, 3);
    s.campitura = Trasparente;
    s.disSup();
    // Each drawing restores the brush it found, so the green brush is still current after all
    // three.
    EXPECT_EQ(pic.hDC()->currentBrush(), green) << "put back after each drawing";
    // The green brush is deselected before DeleteObject, so it is not current when it is deleted.
    gdi::SelectObject(pic.hDC(), old);
    EXPECT_TRUE(gdi::DeleteObject(green));
    // One point inside each shape: the rectangle, the circle and the triangle all took the green
    // brush.
    EXPECT_EQ(at(pic.image(), 25, 25), uint32_t(kGreen));
    EXPECT_EQ(at(pic.image(), 75, 25), uint32_t(kGreen));
    EXPECT_EQ(at(pic.image(), 120, 35), uint32_t(kGreen));
}

TEST(DrawClasses, ExtremeCoordinatesNeitherCrashNorHang) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The values are beyond the 32-bit range, the 32-bit maximum, NaN, infinity and a tiny
    // positive value.
    const float values[] = {3e9f, -3e9f, 2147483647.0f, nan, inf, 1e-30f};
    PictureSurface pic(50, 50);
    for (float v : values) {
        Cerchio c;
        c.DC = pic.hDC();
        // Only the rim point varies, so the radius takes on each extreme value.
        c.Xcentro = 25, c.Ycentro = 25, c.Xpunto = v, c.YPunto = 25;
        c.campitura = Solido;
        c.discerchio();
        Arco a;
        a.DC = pic.hDC();
        a.p1x = v, a.p1y = 0, a.p2x = 0, a.p2y = v, a.p3x = -v, a.p3y = 1;
        // The pen width also takes each value.
        a.spescont = v;
        a.Disarco();
        superficie s;
        s.DC = pic.hDC();
        s.setVertic(3);
        s.inser_vert_sup(v, 0, 1);
        s.inser_vert_sup(10, v, 2);
        s.inser_vert_sup(-v, 10, 3);
        s.campitura = Rombi;
        s.disSup();
        testo t;
        t.DC = pic.hDC();
        t.stringa_testo = "x";
        // The text height and the x position take each value too.
        t.dimens_testo = v;
        t.pos_testox = v;
        t.dis_testo();
    }
    // A circle too big for the page covers it all with its fill.
    Cerchio big;
    big.DC = pic.hDC();
    // The radius is about a million pixels on a 50-pixel picture, yet the fill must still reach
    // the centre.
    big.Xcentro = 25, big.Ycentro = 25, big.Xpunto = 1e6f, big.YPunto = 25;
    big.campitura = Solido;
    big.colocampitura = kRed;
    big.discerchio();
    EXPECT_EQ(at(pic.image(), 25, 25), uint32_t(kRed));
}
