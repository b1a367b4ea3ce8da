// Drawing commands and page replays: small pages drawn on the raster printer
// (paper) and on the page picture (preview), with pixels checked where the
// commands put them.

#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BarcodeFont.h"
#include "Errore.h"
#include "JobTestSupport.h"
#include "Surface.h"
#include "ValoriComando.h"

using namespace velmora;

namespace {

// Default paper resolution of the bench; at 100 dpi one millimetre is about 3.94 pixels.
constexpr int kDpi = 100;
// In specs, Col and ColCamp pack red in the low byte, as the checks show: 255 is red, 65280 green,
// 16711680 blue and 16777215 white.
const QColor kRosso(255, 0, 0);
const QColor kVerde(0, 255, 0);
const QColor kGrigio(128, 128, 128);
const QColor kBianco(255, 255, 255);
const QColor kNero(0, 0, 0);

// The tolerance lets near-white smoothing at the edges count as paper.
bool bianco(const QColor& c) {
    return c.red() > 250 && c.green() > 250 && c.blue() > 250;
}

// Pixels that are not white inside a rectangle of pixels.
int inchiostro(const QImage& img, QRect r) {
    // Clipping keeps rectangles that hang off the page from reading pixels outside the image.
    r = r.intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!bianco(img.pixelColor(x, y))) ++n;
    return n;
}

// Counts only exact matches, so smoothed edge pixels of another shade are not counted.
int contaColore(const QImage& img, QRect r, const QColor& c) {
    r = r.intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

// Bounding box of the ink, in pixels.
QRect riquadroInchiostro(const QImage& img) {
    // Starts as a null rect, and |= with a null rect yields the other one. A page with no ink
    // returns an invalid rect, which the zero-height picture check relies on.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!bianco(img.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// One job, drawing either on paper (the raster printer, direct mode) or on a
// page picture (preview mode, as the window shows a page).
struct Banco {
    JobFixture f{platform::Printer::rasterPrinterName()};
    // Null in paper mode; disegna and pagina branch on it.
    std::unique_ptr<platform::PictureSurface> pic;
    double pxPerMm = kDpi / 25.4;

    // Paper at dpi.
    explicit Banco(int dpi = kDpi) {
        // The resolution is set before drawing, and pxPerMm follows it so p() and r() convert at
        // the same density.
        f.j().printer().setResolution(dpi);
        pxPerMm = dpi / 25.4;
    }
    // A page picture of 100 x 100 mm at 96 dpi and the given zoom.
    static std::unique_ptr<Banco> schermo(float zoom = 1) {
        auto b = std::make_unique<Banco>();
        // 100 mm at 96 dpi is 377.95 px, truncated to 377 at zoom 1 and 755 at zoom 2.
        const int lato = int(100 / 25.4 * 96 * zoom);
        b->pic = std::make_unique<platform::PictureSurface>(lato, lato, 96);
        // Preview mode, then the picture as the drawing target, then the zoom as the scale factor.
        b->f.j().setAnteprima(true);
        b->f.j().stato().PicPrinter = b->pic.get();
        b->f.j().stato().FattoreScala = zoom;
        // At zoom 1 one millimetre is 3.78 px of the picture.
        b->pxPerMm = 96 / 25.4 * zoom;
        return b;
    }
    clsModStampa& j() { return f.j(); }
    // Draws one command by name on the surface of this bench.
    void disegna(const QString& nome, const QString& spec, bool attivo = true) {
        // The picture takes the command at once through Pic_VisualizzaOggetto; paper goes through
        // eseguiComando on the raster printer.
        if (pic)
            j().Pic_VisualizzaOggetto(nome, spec, attivo);
        else
            j().eseguiComando(nome, spec, attivo);
    }
    QImage pagina() {
        if (pic) return pic->image();
        // Paper pages exist only after endDoc; an empty QImage comes back when nothing was
        // printed.
        EXPECT_TRUE(j().printer().endDoc());
        const auto& pages = j().printer().rasterPages();
        return pages.isEmpty() ? QImage() : pages[0];
    }
    QPoint p(double xmm, double ymm) const {
        // Truncates toward zero: at 100 dpi, (30, 20) mm becomes (118, 78).
        return QPoint(int(xmm * pxPerMm), int(ymm * pxPerMm));
    }
    QRect r(double xmm, double ymm, double wmm, double hmm) const {
        // QRect from two corners includes both, so shrinking by one keeps the width equal to the
        // converted span.
        return QRect(p(xmm, ymm), p(xmm + wmm, ymm + hmm)).adjusted(0, 0, -1, -1);
    }
};

// Paper is always 100 dpi; zoom applies only to the picture.
std::unique_ptr<Banco> banco(bool carta, float zoom = 1) {
    return carta ? std::make_unique<Banco>() : Banco::schermo(zoom);
}

// Thickness of a horizontal line at x, counted down a column around y.
int spessoreRiga(const QImage& img, const QPoint& at, const QColor& c) {
    // A one-pixel column from 20 above to 20 below the point, counting exact-colour pixels only.
    return contaColore(img, QRect(at.x(), at.y() - 20, 1, 41), c);
}

}  // namespace

TEST(Commands, LineWidthsOnPaperAndPicture) {
    // Paper is the raster printer, whose widths are worked out at 600 dpi and drawn
    // at its own resolution; the picture is the preview at its zoom.
    struct Case {
        // carta picks paper at dpi, otherwise the picture at zoom; px is the expected thickness.
        bool carta;
        int dpi;
        float zoom;
        const char* spes;
        double px;
    } cases[] = {
        {true, 300, 1, "1", 3.5},  // 7.2, taken in whole pixels at 600 dpi
        {true, 300, 1, "3", 11},   // 21.6
        {true, 300, 1, "0,5", 2},  // 3.6
        {true, 300, 1, "0", 1},    // never thinner than a pixel of the output
        {true, 100, 1, "0", 1},   {false, 96, 1, "1", 4},  // 10 / 2.8 = 3.57
        {false, 96, 2, "1", 7},                            // 7.14
        {false, 96, 1, "0", 1},
    };
    for (const Case& c : cases) {
        // dpi matters only on paper and zoom only on the picture, so each case sets just its own.
        auto b = c.carta ? std::make_unique<Banco>(c.dpi) : Banco::schermo(c.zoom);
        b->disegna("Linea", QStringLiteral("|x1=10|y1=20|x2=60|y2=20|SpesCont=%1|Col=255|")
                                .arg(QString::fromUtf8(c.spes)));
        const QImage img = b->pagina();
        // A tolerance of one pixel lets 3.5 accept 3 or 4.
        EXPECT_NEAR(spessoreRiga(img, b->p(30, 20), kRosso), c.px, 1)
            << c.carta << " " << c.dpi << " " << c.zoom << " " << c.spes;
        // Ends where it should, and no dot at the page's origin.
        EXPECT_EQ(img.pixelColor(b->p(12, 20)), kRosso);
        // Five millimetres past the end at x2=60, where the line must have stopped.
        EXPECT_TRUE(bianco(img.pixelColor(b->p(65, 20))));
        EXPECT_TRUE(bianco(img.pixelColor(0, 0)));
    }
}

// Ink across a horizontal line, in pixels: the darkness of a column summed, so
// that smoothed edges count for what they cover.
double inchiostroRiga(const QImage& img, int x, int yDa, int yA) {
    // Black adds 1 per row and mid grey about 0.5, so a smoothed line still sums to its width in
    // pixels.
    double somma = 0;
    for (int y = std::max(0, yDa); y <= std::min(img.height() - 1, yA); ++y)
        somma += 1.0 - qGray(img.pixel(x, y)) / 255.0;
    return somma;
}

TEST(Commands, LineWidthsAreTheSameMillimetresOnPdfAndRasterAtAnyDpi) {
    // A paper printer's 600 dpi gives 7 pixels for SpesCont=1 and 22 for SpesCont=3.
    const struct {
        const char* spes;
        double mm;
    } linee[] = {{"1", 7 * 25.4 / 600}, {"3", 22 * 25.4 / 600}};
    const double y[] = {20, 40};
    auto disegna = [&](clsModStampa& j) {
        for (int i = 0; i < 2; ++i)
            j.eseguiComando("Linea",
                            QStringLiteral("|x1=10|y1=%1|x2=60|y2=%1|SpesCont=%2|Col=0|")
                                .arg(y[i])
                                .arg(QString::fromUtf8(linee[i].spes)),
                            true);
    };
    // Millimetres of each line on a page of dpi dots per inch.
    auto misura = [&](const QImage& img, double dpi, const std::string& dove) {
        const double pxPerMm = dpi / 25.4;
        for (int i = 0; i < 2; ++i) {
            // The rows searched run 3 mm either side of the line's centre; the ink sum divided by
            // pxPerMm gives millimetres.
            const int centro = int(y[i] * pxPerMm);
            const double mm = inchiostroRiga(img, int(30 * pxPerMm), centro - int(3 * pxPerMm),
                                             centro + int(3 * pxPerMm)) /
                              pxPerMm;
            // Within a pixel of the output (its rounding), never a thinner or
            // thicker pen.
            EXPECT_NEAR(mm, linee[i].mm, 1 / pxPerMm) << dove << " SpesCont=" << linee[i].spes;
        }
    };
    for (int dpi : {75, 150, 300}) {
        Banco b(dpi);
        disegna(b.j());
        misura(b.pagina(), dpi, std::to_string(dpi) + " dpi");
    }

    // The PDF is rasterised by pdftoppm; without it the test stops here.
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm not found (scripts/install-deps installs "
                                        "poppler-utils)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("linee.pdf");
    {
        // This fixture uses the default printer and writes a PDF file instead of raster pages.
        JobFixture f;
        f.j().printer().setOutputFile(pdf);
        disegna(f.j());
        ASSERT_TRUE(f.j().printer().endDoc());
    }
    // The page as a 600 dpi paper printer would show it; only its top part.
    QProcess p;
    // 600 dpi, cropped to 1600 x 1200 px from the corner, is about 67.7 x 50.8 mm. That is enough
    // for lines from 10 to 60 mm across at 20 and 40 mm down.
    p.start(pdftoppm, {"-r", "600", "-x", "0", "-y", "0", "-W", "1600", "-H", "1200", "-png",
                       "-singlefile", pdf, dir.filePath("linee")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage pagina(dir.filePath("linee.png"));
    ASSERT_FALSE(pagina.isNull());
    // The PDF printer's page starts at the paper's corner: the lines are where
    // the printable area puts them.
    JobFixture f;
    // A fresh fixture is used only to read the printable area. Shifting the crop by its corner
    // puts the model's 20 mm where misura looks; a 5 mm margin is 118 px at 600 dpi.
    const QPointF origine = f.j().printer().printableAreaMillimetres().topLeft();
    QImage area = pagina.copy(int(origine.x() * 600 / 25.4), int(origine.y() * 600 / 25.4),
                              pagina.width(), pagina.height());
    misura(area, 600, "PDF");
}

TEST(Commands, OutlineColoursHighlightAndWhite) {
    struct Case {
        // As the table shows, drawn commands keep their colour except white, which comes out
        // black. Highlighted ones come out green, except a green command, which comes out grey.
        int col;
        bool attivo;
        QColor atteso;
    } cases[] = {
        {255, true, kRosso},     {16777215, true, kNero}, {0, false, kVerde},
        {65280, false, kGrigio}, {255, false, kVerde},
    };
    for (bool carta : {true, false}) {
        for (const Case& c : cases) {
            auto b = banco(carta);
            b->disegna("Linea",
                       QStringLiteral("|x1=10|y1=20|x2=60|y2=20|SpesCont=0,5|Col=%1|").arg(c.col),
                       c.attivo);
            b->disegna(
                "Polilinea",
                QStringLiteral("|nVert=2|x1=10|y1=40|x2=60|y2=40|Col=%1|SpesCont=0,5|").arg(c.col),
                c.attivo);
            const QImage img = b->pagina();
            EXPECT_EQ(img.pixelColor(b->p(30, 20)), c.atteso) << carta << " " << c.col;
            EXPECT_EQ(img.pixelColor(b->p(30, 40)), c.atteso) << carta << " " << c.col;
        }
    }
}

TEST(Commands, DashedStyleOnlyOnThinLines) {
    auto b = banco(true);
    // Dashed style on a hairline.
    b->disegna("Linea", "|x1=10|y1=20|x2=90|y2=20|SpesCont=0|Col=0|TipoCont=1|");
    // The same style at SpesCont=1.
    b->disegna("Linea", "|x1=10|y1=40|x2=90|y2=40|SpesCont=1|Col=0|TipoCont=1|");
    const QImage img = b->pagina();
    // Columns with ink in a band of three rows about the line.
    auto colonne = [&](double ymm) {
        int n = 0;
        // Counts columns between 12 and 88 mm with any ink in the three rows around the line.
        for (int x = b->p(12, 0).x(); x < b->p(88, 0).x(); ++x)
            if (inchiostro(img, QRect(x, b->p(0, ymm).y() - 1, 1, 3)) > 0) ++n;
        return n;
    };
    // At 100 dpi this is 346 - 47 = 299 columns.
    const int lunghezza = b->p(88, 0).x() - b->p(12, 0).x();
    EXPECT_GT(colonne(20), lunghezza / 3);
    EXPECT_LT(colonne(20), lunghezza * 9 / 10);  // gaps between the dashes
    EXPECT_EQ(colonne(40), lunghezza);           // a wide line is drawn solid
}

TEST(Commands, RectangleCircleAndSurfaceFills) {
    for (bool carta : {true, false}) {
        auto b = banco(carta);
        // A blue ground, then a white-filled rectangle (drawn black) and surface (white).
        b->disegna("Superficie",
                   "|nVert=4|x1=5|y1=5|x2=95|y2=5|x3=95|y3=30|x4=5|y4=30|Campitura=6|"
                   "ColCamp=16711680|Col=16711680|");
        // White fill on a rectangle comes out black (checked at x=20 mm); the same fill on a
        // surface, checked at x=60 mm, stays white.
        b->disegna("Rettangolo",
                   "|x1=10|y1=10|x2=30|y2=10|x3=30|y3=25|x4=10|y4=25|Campitura=6|"
                   "ColCamp=16777215|Col=255|SpesCont=0|");
        b->disegna("Superficie",
                   "|nVert=4|x1=50|y1=10|x2=70|y2=10|x3=70|y3=25|x4=50|y4=25|Campitura=6|"
                   "ColCamp=16777215|Col=255|SpesCont=0|");
        // Centre (50, 60) and a point on the circle (70, 60) give a radius of 20 mm.
        b->disegna("Cerchio",
                   "|x1=50|y1=60|x2=70|y2=60|Campitura=6|ColCamp=255|Col=255|SpesCont=0|");
        b->disegna("Rettangolo",
                   "|x1=10|y1=70|x2=30|y2=70|x3=30|y3=90|x4=10|y4=90|Campitura=4|"
                   "ColCamp=32768|Col=0|SpesCont=0|");
        const QImage img = b->pagina();
        EXPECT_EQ(img.pixelColor(b->p(20, 17)), kNero) << carta;
        EXPECT_EQ(img.pixelColor(b->p(60, 17)), kBianco) << carta;
        // Between the two shapes the blue ground of the first surface shows.
        EXPECT_EQ(img.pixelColor(b->p(40, 17)), QColor(0, 0, 255)) << carta;
        EXPECT_GT(contaColore(img, QRect(b->p(10, 17) - QPoint(2, 0), QSize(5, 1)), kRosso), 0)
            << carta;  // outline
        // Circle of radius 20 mm about (50, 60).
        EXPECT_EQ(img.pixelColor(b->p(50, 60)), kRosso);
        // (65, 60) is 15 mm from the centre, inside; (74, 60) is 24 mm out.
        EXPECT_EQ(img.pixelColor(b->p(65, 60)), kRosso);
        EXPECT_EQ(img.pixelColor(b->p(50, 75)), kRosso);
        EXPECT_TRUE(bianco(img.pixelColor(b->p(74, 60))));
        // (66, 76) is 22.6 mm from the centre, just outside the disc.
        EXPECT_TRUE(bianco(img.pixelColor(b->p(66, 76))));
        // Crossed hatch: some of the square is ink, most of it is not.
        const QRect dentro = b->r(12, 72, 16, 16);
        // ColCamp 32768 is (0, 128, 0).
        const int verdi = contaColore(img, dentro, QColor(0, 128, 0));
        // Between 5% and 50% of the square is hatch.
        EXPECT_GT(verdi, dentro.width() * dentro.height() / 20) << carta;
        EXPECT_LT(verdi, dentro.width() * dentro.height() / 2) << carta;
    }
}

TEST(Commands, MissingVerticesLandAtTheOrigin) {
    auto b = banco(true);
    // The fourth corner is absent: the outline goes back through (0, 0).
    b->disegna("Rettangolo", "|x1=40|y1=40|x2=80|y2=40|x3=80|y3=80|Campitura=7|Col=255|");
    // Three vertices, two given: the third is at (0, 0).
    b->disegna("Polilinea", "|nVert=3|x1=60|y1=10|x2=90|y2=10|Col=0|");
    b->disegna("Polilinea", "|nVert=0|x1=60|y1=90|x2=90|y2=90|Col=0|");
    const QImage img = b->pagina();
    // (20, 20) lies on the closing edge from the missing corner at (0, 0) back to (40, 40).
    EXPECT_GT(contaColore(img, QRect(b->p(20, 20) - QPoint(2, 2), QSize(5, 5)), kRosso), 0);
    // (45, 5) lies on the segment from (90, 10) to the missing third vertex at (0, 0).
    EXPECT_GT(contaColore(img, QRect(b->p(45, 5) - QPoint(2, 2), QSize(5, 5)), kNero), 0);
    // nVert=0 draws none of the given points.
    EXPECT_EQ(inchiostro(img, b->r(55, 85, 40, 10)), 0);
}

TEST(Commands, RecordedArcReplaysAsAnArc) {
    auto b = Banco::schermo();
    // Recorded in preview mode, drawn by the replay of the page.
    // Counter-clockwise on the page from the start to the end; the third point fixes
    // the circle only.
    b->j().stampaarco("|x1=70|y1=50|x2=30|y2=50|x3=50|y3=30|Col=0|SpesCont=0,5|", true);
    b->j().newPage();
    // The arc and the page break are the recorded commands; nothing is drawn until the replay.
    ASSERT_EQ(namesOf(*(*b->j().Pagine())[0]), QStringList({"Arco", "New Page"}));
    b->j().VisualizzaPaginaAnteprima(1);
    const QImage img = b->pagina();
    // Counts black pixels in a 7 x 7 window around a point in millimetres.
    auto vicino = [&](double x, double y) {
        return contaColore(img, QRect(b->p(x, y) - QPoint(3, 3), QSize(7, 7)), kNero);
    };
    // The three points give centre (50, 50) and radius 20. (50, 30) is the top, and 20 / √2 =
    // 14.14 puts the second check at 45 degrees on the upper left.
    EXPECT_GT(vicino(50, 30), 0);
    EXPECT_GT(vicino(50 - 14.14, 50 - 14.14), 0);
    EXPECT_EQ(vicino(50, 70), 0);  // the other half of the circle
    // The replay keeps preview mode and adds nothing to the current page.
    EXPECT_TRUE(b->j().anteprima());
    EXPECT_EQ(b->j().PaginaCorrente()->Comandi().size(), 0);  // nothing re-recorded
}

TEST(Commands, TextCutToNCarAndBlankTexts) {
    // Each width is measured on a fresh paper bench, as the width of the ink's bounding box.
    auto larghezza = [](const QString& spec) {
        auto b = banco(true);
        b->disegna("Testo", spec);
        return riquadroInchiostro(b->pagina()).width();
    };
    const QString base = "|x1=10|y1=10|Altezza=10|Carattere=Arial|Col=0|";
    const int tagliato = larghezza(base + "Testo=ANALISI DEI CARICHI|NCar=5|");
    EXPECT_GT(tagliato, 0);
    // NCar=5 keeps "ANALI", so the cut text matches drawing "ANALI" alone.
    EXPECT_EQ(tagliato, larghezza(base + "Testo=ANALI|"));
    EXPECT_GT(larghezza(base + "Testo=ANALISI DEI CARICHI|"), tagliato * 3);

    // Nothing to draw, nothing said.
    for (const char* spec : {"|x1=10|y1=10|Altezza=0|Testo=Ciao|", "|x1=10|y1=10|Testo=Ciao|",
                             "|x1=10|y1=10|Altezza=10|Testo=   |"}) {
        auto b = banco(true);
        b->disegna("Testo", spec);
        EXPECT_FALSE(b->j().printer().isPrinting()) << spec;
        EXPECT_TRUE(b->f.prompter.shown().isEmpty());
    }
}

TEST(Commands, TextSizeIsTheSameOnPaperAndScreen) {
    const QString spec = "|Testo=HHHH|x1=10|y1=10|Altezza=20|Carattere=Arial|Col=0|";
    auto altezzaMm = [&](std::unique_ptr<Banco> b, float fc = 1) {
        // fc is set on the job directly, before drawing.
        b->j().fc = fc;
        b->disegna("Testo", spec);
        // Pixel height divided by the bench's density gives millimetres on any surface.
        return riquadroInchiostro(b->pagina()).height() / b->pxPerMm;
    };
    const double carta = altezzaMm(std::make_unique<Banco>(150));
    // A 20-point capital H is about 5 mm high.
    EXPECT_NEAR(carta, 20 * 25.4 / 72 * 0.716, 0.4);
    EXPECT_NEAR(altezzaMm(std::make_unique<Banco>(300)), carta, 0.3);
    EXPECT_NEAR(altezzaMm(Banco::schermo(1)), carta, 0.4);
    EXPECT_NEAR(altezzaMm(Banco::schermo(2)), carta, 0.3);
    // The factor shrinks texts on paper only.
    EXPECT_NEAR(altezzaMm(std::make_unique<Banco>(300), 0.8f), carta * 0.8, 0.3);
    EXPECT_NEAR(altezzaMm(Banco::schermo(1), 0.8f), carta, 0.4);
}

TEST(Commands, TextColoursBackgroundAndAngle) {
    struct Case {
        const char* extra;
        bool attivo;
        QColor atteso;
    } cases[] = {
        {"|Col=255|", true, kRosso},
        {"|Col=65280|", false, kGrigio},
        {"|Col=0|", false, kVerde},
    };
    for (const Case& c : cases) {
        auto b = Banco::schermo();
        b->disegna("Testo",
                   QStringLiteral("|Testo=MMMM|x1=10|y1=10|Altezza=20|Grassetto=True") +
                       QString::fromUtf8(c.extra),
                   c.attivo);
        // More than 20 pixels of the expected colour within 40 x 10 mm.
        EXPECT_GT(contaColore(b->pagina(), b->r(10, 10, 40, 10), c.atteso), 20) << c.extra;
    }
    // Opaque background fills the text's cell.
    auto b = banco(true);
    // Thin letters leave most of the cell to the red background.
    b->disegna("Testo", "|Testo=i i|x1=10|y1=10|Altezza=20|Col=0|Opaco=True|ColoreOpaco=255|");
    const QImage img = b->pagina();
    EXPECT_GT(contaColore(img, b->r(10, 10, 10, 6), kRosso), 100);
    // Turned by 90 degrees, the text runs upwards from its corner.
    auto v = banco(true);
    v->disegna("Testo", "|Testo=MMMMMM|x1=50|y1=80|Altezza=20|Col=0|Angolo=90|");
    const QRect box = riquadroInchiostro(v->pagina());
    // Upwards text is over twice as tall as wide, and its bottom stays within 2 px of the 80 mm
    // baseline.
    EXPECT_GT(box.height(), box.width() * 2);
    EXPECT_LE(box.bottom(), v->p(50, 80).y() + 2);
}

TEST(Commands, TextWidthAndHeightInMillimetresAtAnyZoom) {
    auto carta = banco(true);
    // Reference sizes in millimetres, measured on paper.
    const float w = carta->j().TextWidth("Relazione di calcolo");
    const float h = carta->j().TextHeight("Relazione di calcolo");
    EXPECT_GT(w, 20.0f);
    EXPECT_GT(h, 2.0f);
    for (float zoom : {1.0f, 2.0f, 0.5f}) {
        auto b = Banco::schermo(zoom);
        b->j().Pic_VisualizzaOggetto("New Page", "", true);  // picture scale in paper mm
        // Measured on the picture, at any zoom, they match paper within 3% for width and 5% for
        // height.
        EXPECT_NEAR(b->j().TextWidth("Relazione di calcolo"), w, w * 0.03) << zoom;
        EXPECT_NEAR(b->j().TextHeight("Relazione di calcolo"), h, h * 0.05) << zoom;
    }
}

TEST(Commands, EstraiRigaDescr) {
    const QString due = "Primo rigo\r\nSecondo rigo";
    const QString lungo = QString(20, 'A') + " BBB";
    struct Case {
        QString testo;
        // nn is the line asked for and, on return, the line found, or 0 when there is none.
        int16_t nCar, nn;
        QString riga;
        int16_t nnDopo;
    } cases[] = {
        {due, 50, 1, "Primo rigo", 1},
        {due, 50, 2, "Secondo rigo", 2},
        {due, 50, 3, "", 0},
        {lungo, 12, 1, QString(12, 'A'), 1},
        {lungo, 22, 1, QString(20, 'A'), 1},
        {lungo, 22, 2, "BBB", 2},
        {"uno due tre quattro cinque", 10, 1, "uno due", 1},
        {"uno due tre quattro cinque", 10, 2, "tre quattr", 2},
        {"A\r\n\r\nB", 10, 2, " ", 2},
        {"A\r\n\r\nB", 10, 3, "B", 3},
        {"Testo qualsiasi", 10, 0, "", 0},
        {"Testo qualsiasi", 0, 1, "", 0},
        // Every line takes at least one character, also one or two characters wide.
        {"AB CD", 1, 1, "A", 1},
        {"AB CD", 1, 2, "B", 2},
        {"AB CD", 1, 4, "D", 4},
        {"AB CD", 1, 5, "", 0},
        {" AB", 2, 1, "", 1},
        {" AB", 2, 2, "AB", 2},
        {" AB", 2, 3, "", 0},
    };
    for (const Case& c : cases) {
        // A copy, because estraiRigaDescr writes nn back.
        int16_t nn = c.nn;
        EXPECT_EQ(clsModStampa::estraiRigaDescr(nn, c.testo, c.nCar), c.riga)
            << c.testo.toStdString() << " " << c.nCar << " " << c.nn;
        EXPECT_EQ(nn, c.nnDopo) << c.testo.toStdString() << " " << c.nn;
    }
}

TEST(Commands, MemoRecordsItsLinesAsTexts) {
    JobFixture f;
    // Preview mode records the memo's lines on the current page instead of printing them.
    f.j().setAnteprima(true);
    const QString coda = "|Carattere=Arial|Altezza=10|Col=0|";
    auto memo = [&](const QString& testo, int nCar, double y) {
        // The page is emptied before each memo so only its commands are read back.
        f.j().PaginaCorrente()->Comandi().clear();
        f.j().StampaMemo(QStringLiteral("|Testo=%1|x1=10|y1=%2|NCar=%3|Interlinea=5")
                                 .arg(testo)
                                 .arg(specifica::dueDecimali(y))
                                 .arg(nCar) +
                             coda,
                         true);
        QStringList specs;
        for (const auto& c : f.j().PaginaCorrente()->Comandi()) {
            EXPECT_EQ(c->NomeComando, "Testo");
            specs << c->StringaComando;
        }
        return specs;
    };
    EXPECT_EQ(memo("Breve", 50, 20), QStringList({"|Testo=Breve|x1=10,00|y1=20,00" + coda}));
    EXPECT_EQ(memo("Primo rigo\r\nSecondo rigo", 50, 20),
              QStringList({"|Testo=Primo rigo|x1=10,00|y1=20,00" + coda,
                           "|Testo=Secondo rigo|x1=10,00|y1=25,00" + coda}));
    EXPECT_EQ(
        memo("Sopra\r\n\r\nSotto", 50, 20),
        QStringList({"|Testo=Sopra|x1=10,00|y1=20,00" + coda, "|Testo= |x1=10,00|y1=25,00" + coda,
                     "|Testo=Sotto|x1=10,00|y1=30,00" + coda}));
    // NCar=0 records no line.
    EXPECT_TRUE(memo("Niente", 0, 20).isEmpty());

    // At the foot of the page the rest is replaced by the notice.
    const double fondo = f.j().superficieStampante().scaleHeight();
    // "uno" at fondo-12 and "due" at fondo-7 are kept; the rest becomes one notice placed at the
    // page height.
    const QStringList piede = memo("uno\r\ndue\r\ntre\r\nquattro", 50, fondo - 12);
    ASSERT_EQ(piede.size(), 3);
    EXPECT_TRUE(piede[1].startsWith("|Testo=due|"));
    EXPECT_EQ(piede[2],
              "|Testo=Rimanente Testo oltre la pagina.|x1=100|y1=" + specifica::dueDecimali(fondo) +
                  "|Carattere=Courier New|Altezza=8|Col=0|Angolo=0|Grassetto=False|"
                  "Sottolineato=False|Barrato=False|Corsivo=False|Opaco=True|"
                  "ColoreOpaco=65280|NCar=0|");
    // Without its font part the memo fails before anything is printed.
    f.j().PaginaCorrente()->Comandi().clear();
    // Without Carattere and Altezza it throws Errore, and the page stays empty.
    EXPECT_THROW(f.j().StampaMemo("|Testo=a|NCar=5|", true), Errore);
    EXPECT_TRUE(f.j().PaginaCorrente()->Comandi().isEmpty());
}

TEST(Commands, MemoOnPaperWrapsToTheWidth) {
    auto b = banco(true);
    b->j().StampaMemo(
        "|Testo=Prima parola seconda parola terza parola|x1=10|y1=10|NCar=14|"
        "Interlinea=10|Carattere=Arial|Altezza=12|Col=0|",
        true);
    const QImage img = b->pagina();
    // Three lines, ten millimetres apart.
    for (double y : {10.0, 20.0, 30.0}) EXPECT_GT(inchiostro(img, b->r(10, y, 40, 5)), 10) << y;
    // No fourth line at 40 mm.
    EXPECT_EQ(inchiostro(img, b->r(10, 40, 60, 10)), 0);
}

TEST(Commands, FailuresShowTheCommandsMessage) {
    struct Case {
        const char* nome;
        const char* riga;
        // errStampa is set only by the arc.
        bool errStampa;
    } cases[] = {
        {"Linea", "Errore nella Stampa della Linea.", false},
        {"Rettangolo", "Errore nella Stampa del Rettangolo.", false},
        {"Cerchio", "Errore nella Stampa del Cerchio.", false},
        {"Arco", "Errore nella Stampa dell'Arco.", true},
        {"Polilinea", "Errore nella Stampa della Polilinea.", false},
        {"Superficie", "Errore nella Stampa della Superficie.", false},
        {"Testo", "Errore nella Stampa del Testo.", false},
        {"Immagine", "Errore nella Stampa dell'Immagine.", false},
    };
    for (const Case& c : cases) {
        auto b = banco(true);
        // x1=abc is not a number, so every command fails on the same spec.
        const QString spec = "|Testo=x|Altezza=10|nVert=2|x1=abc|y1=3|Col=0|";
        b->f.prompter.answerMessage();
        b->disegna(c.nome, spec);
        ASSERT_EQ(b->f.prompter.messages().size(), 1) << c.nome;
        // The message is the command's line, the description of ErrTipo, a header, then the spec
        // as given.
        EXPECT_EQ(b->f.prompter.messages()[0], QString::fromUtf8(c.riga) + "\n" +
                                                   descrizioneErrore(ErrTipo) +
                                                   "\nSpecifica di Stampa:\n" + spec);
        EXPECT_EQ(b->f.prompter.shown()[0].title, titoloLibreria());
        EXPECT_EQ(b->f.prompter.beeps(), 1) << c.nome;
        EXPECT_EQ(b->j().errStampa, c.errStampa) << c.nome;
    }
    // A line style the pen does not have.
    auto b = banco(true);
    b->f.prompter.answerMessage();
    // TipoCont=9 is no pen style, and it fails as a line error.
    b->disegna("Linea", "|x1=1|y1=1|x2=5|y2=5|TipoCont=9|");
    ASSERT_EQ(b->f.prompter.messages().size(), 1);
    EXPECT_TRUE(b->f.prompter.messages()[0].startsWith("Errore nella Stampa della Linea.\n"));
}

TEST(Commands, PicturesAtNaturalSizeStretchedAndMissing) {
    QTemporaryDir dir;
    // At 96 pixels an inch, 96 x 48 px is 25.4 x 12.7 mm.
    QImage rossa(96, 48, QImage::Format_RGB32);
    rossa.fill(Qt::red);
    const QString png = dir.filePath("logo.png");
    ASSERT_TRUE(rossa.save(png));
    const QString jpg = dir.filePath("logo.jpg");
    ASSERT_TRUE(rossa.save(jpg));

    // 96 pixels of the screen are 25.4 mm.
    for (const QString& file : {png, jpg}) {
        auto b = banco(true);
        // L=0 and H=0 mean natural size.
        b->disegna("Immagine", "|x1=10|y1=10|L=0|H=0|Percorso=" + file + "|");
        const QImage img = b->pagina();
        const QRect box = riquadroInchiostro(img);
        EXPECT_NEAR(box.left(), b->p(10, 10).x(), 1);
        EXPECT_NEAR(box.width(), 25.4 * b->pxPerMm, 2) << file.toStdString();
        EXPECT_NEAR(box.height(), 12.7 * b->pxPerMm, 2);
    }
    {
        auto b = Banco::schermo(2);
        // At zoom 2, L and H stretch the picture to 40 x 20 mm.
        b->disegna("Immagine", "|x1=10|y1=10|L=40|H=20|Percorso=" + png + "|");
        const QRect box = riquadroInchiostro(b->pagina());
        EXPECT_NEAR(box.width(), 40 * b->pxPerMm, 2);
        EXPECT_NEAR(box.height(), 20 * b->pxPerMm, 2);
    }
    {
        // A one-pixel red GIF, stretched.
        const QString gif = dir.filePath("punto.gif");
        QFile g(gif);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(
            QByteArray::fromHex("4749463839610100010080000"
                                "0ff000000000021f90400000000"
                                "002c00000000010001000002024401003b"));
        g.close();
        auto b = banco(true);
        b->disegna("Immagine", "|x1=10|y1=10|L=20|H=10|Percorso=" + gif + "|");
        const QImage img = b->pagina();
        // (20, 15) is inside the stretched 10–30 x 10–20 mm box; 32 mm is just past its right
        // edge.
        EXPECT_EQ(img.pixelColor(b->p(20, 15)), kRosso);
        EXPECT_TRUE(bianco(img.pixelColor(b->p(32, 15))));
    }
    {
        // Zero height: nothing visible.
        auto b = banco(true);
        b->disegna("Immagine", "|x1=10|y1=10|L=50|H=0|Percorso=" + png + "|");
        b->j().printer().beginDoc();
        EXPECT_FALSE(riquadroInchiostro(b->pagina()).isValid());
    }
    {
        // Highlighted: a light-green frame around it.
        auto b = Banco::schermo();
        // attivo false highlights: the frame lies on the edges at (30, 10) and the corner (50,
        // 20), red inside, and the pen width is left at 1.
        b->disegna("Immagine", "|x1=10|y1=10|L=40|H=20|Percorso=" + png + "|", false);
        const QImage img = b->pagina();
        EXPECT_EQ(img.pixelColor(b->p(30, 10)), kVerde);
        EXPECT_EQ(img.pixelColor(b->p(50, 20)), kVerde);
        EXPECT_EQ(img.pixelColor(b->p(30, 20)), kRosso);
        EXPECT_EQ(b->pic->drawWidth(), 1);
    }
    // A missing file, and an existing one written with blanks around its name.
    for (const QString& assente : QStringList{dir.filePath("manca.png"), " " + png + " ", "   "}) {
        auto b = banco(true);
        b->f.prompter.answerMessage();
        b->disegna("Immagine", "|x1=10|y1=10|Percorso=" + assente + "|");
        EXPECT_EQ(b->f.prompter.messages(),
                  QStringList({"L'Immagine specificata: " + assente + "\n, non esiste."}));
        EXPECT_FALSE(b->j().printer().isPrinting());
    }
    {
        // A file the loader cannot read.
        const QString rotto = dir.filePath("rotto.png");
        QFile f(rotto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non è un'immagine");
        f.close();
        auto b = banco(true);
        b->f.prompter.answerMessage();
        b->disegna("Immagine", "|x1=10|y1=10|Percorso=" + rotto + "|");
        ASSERT_EQ(b->f.prompter.messages().size(), 1);
        // The message starts with the path and a blank line.
        EXPECT_TRUE(b->f.prompter.messages()[0].startsWith(
            "Errore nella stampa dell'Immagine specificata: " + rotto + "\n\n"));
    }
}

TEST(Commands, ReplayOnPrinterGoesOnAfterAFailureAndRestoresTheSwitches) {
    Banco b;
    // The picture becomes the output again once the page has gone to paper.
    platform::PictureSurface pic(100, 100);
    b.j().setAnteprima(true);
    b.j().stampaLinea("|x1=10|y1=20|x2=60|y2=20|SpesCont=0,5|Col=255|", true);
    // The memo records one Testo.
    b.j().StampaMemo("|Testo=a|x1=1|y1=1|NCar=5|Carattere=Arial|Altezza=10|", true);
    // Testo Esteso with no font part fails at replay.
    b.j().AggiungiClasseComando("Testo Esteso", "|Testo=senza carattere|NCar=5|");
    b.j().AggiungiClasseComando("Campo Cliente", "|x1=1|");
    b.j().stampacerchio("|x1=50|y1=60|x2=60|y2=60|Campitura=6|ColCamp=255|Col=255|", true);
    b.j().newPage();
    ASSERT_EQ(
        namesOf(*(*b.j().Pagine())[0]),
        QStringList({"Linea", "Testo", "Testo Esteso", "Campo Cliente", "Cerchio", "New Page"}));
    // The picture is set only after recording, so the page is replayed on paper.
    b.j().stato().PicPrinter = &pic;
    b.f.prompter.answerMessage();
    b.j().StampaPagina(1);
    ASSERT_EQ(b.f.prompter.shown().size(), 1);
    EXPECT_EQ(b.f.prompter.shown()[0].title, "Stampa Pagina");
    // One message for the third recorded command, error 5.
    EXPECT_EQ(b.f.prompter.shown()[0].text,
              "Errore N.5- " + descrizioneErrore(5) + " Linea errore 3\n");
    // Afterwards preview mode is back, output points at the picture and the current page is empty.
    EXPECT_TRUE(b.j().anteprima());
    EXPECT_EQ(b.j().OutputStampa, &pic);
    EXPECT_EQ(b.j().PaginaCorrente()->Comandi().size(), 0);
    const QImage img = b.pagina();
    EXPECT_EQ(img.pixelColor(b.p(30, 20)), kRosso);
    // The circle after the failure is still drawn, so the replay went on.
    EXPECT_EQ(img.pixelColor(b.p(50, 60)), kRosso);  // after the failing command
    EXPECT_GT(inchiostro(img, b.r(0, 0, 8, 8)), 0);  // the text "a"
}

TEST(Commands, PreviewReplayAtZoomAndAfterFailures) {
    auto b = Banco::schermo(2);
    b->j().stampaLinea("|x1=10|y1=20|x2=60|y2=20|SpesCont=0|Col=255|", true);
    b->j().AggiungiClasseComando("Testo Esteso", "|Testo=senza carattere|NCar=5|");
    // A failing command sits between two lines.
    b->j().stampaLinea("|x1=10|y1=40|x2=60|y2=40|SpesCont=0|Col=255|", true);
    b->j().newPage();
    b->f.prompter.answerMessage();
    b->j().VisualizzaPaginaAnteprima(1);
    ASSERT_EQ(b->f.prompter.shown().size(), 1);
    EXPECT_EQ(b->f.prompter.shown()[0].title, "clsModStampa.VisualizzaPaginaAnteprima");
    EXPECT_TRUE(b->f.prompter.shown()[0].text.startsWith("5- "));
    const QImage img = b->pagina();
    // One unit of the picture is one millimetre of paper at twice the size.
    EXPECT_EQ(img.pixelColor(int(59 * b->pxPerMm), int(20 * b->pxPerMm)), kRosso);
    EXPECT_EQ(img.pixelColor(int(59 * b->pxPerMm), int(40 * b->pxPerMm)), kRosso);
    EXPECT_TRUE(b->j().anteprima());
    // During the replay the picture holds a user scale of 100 units across.
    EXPECT_EQ(b->pic->scaleMode(), platform::vbUser);
    EXPECT_NEAR(b->pic->scaleWidth(), 100, 0.5);

    // A page that does not exist: reported, switches back.
    b->f.prompter.answerMessage();
    // Page 7 does not exist; the scale goes back to millimetres.
    b->j().VisualizzaPaginaAnteprima(7);
    ASSERT_EQ(b->f.prompter.shown().size(), 2);
    EXPECT_TRUE(b->f.prompter.shown()[1].text.startsWith("9- "));
    EXPECT_TRUE(b->j().anteprima());
    EXPECT_EQ(b->pic->scaleMode(), platform::vbMillimeters);
}

TEST(Commands, PercTextAndFactor) {
    JobFixture f;
    struct Case {
        float dato, salvato;
    } cases[] = {{1.5f, 1}, {0, 1}, {-2, 1}, {0.8f, 0.8f}, {1, 1}};
    for (const Case& c : cases) {
        float v = c.dato;
        EXPECT_EQ(f.j().put_PercText(&v), com::S_OK);
        float letto = 0;
        EXPECT_EQ(f.j().get_PercText(&letto), com::S_OK);
        EXPECT_FLOAT_EQ(letto, c.salvato) << c.dato;
        // put_fc stores values the same way.
        EXPECT_EQ(f.j().put_fc(c.dato), com::S_OK);
        f.j().get_fc(&letto);
        EXPECT_FLOAT_EQ(letto, c.salvato) << c.dato;
    }
    // The last case stored 1, and it is read back from settings.
    EXPECT_EQ(f.settings.get(titoloLibreria(), "FattoreStampa", "Testo", ""), "1");
    f.settings.save(titoloLibreria(), "FattoreStampa", "Testo", "molto");
    float letto = 0;
    // A non-number in settings makes the getter fail, so get_PercText reads the stored value.
    EXPECT_TRUE(com::FAILED(f.j().get_PercText(&letto)));
}

TEST(Commands, MissingFontFallsBackAndBarcodeFontIsKnown) {
    for (bool carta : {true, false}) {
        auto b = banco(carta);
        b->disegna("Testo",
                   "|Testo=Carico neve|x1=10|y1=10|Altezza=12|Col=0|"
                   "Carattere=Carattere Che Non Esiste|");
        // An unknown font still prints ink, with no message.
        EXPECT_GT(inchiostro(b->pagina(), b->r(10, 10, 40, 8)), 20) << carta;
        EXPECT_TRUE(b->f.prompter.shown().isEmpty());
    }
    // The job registers the library's barcode font under the name models use.
    JobFixture f;
    // Only the family's presence in the font database is checked.
    EXPECT_TRUE(QFontDatabase::families().contains(BarcodeFont::family()));
}
