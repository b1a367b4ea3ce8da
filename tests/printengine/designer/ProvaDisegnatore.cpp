// A small window that hosts the designer on a page picture, for looking at it
// under a virtual display: it prints where its buttons and its page are on the
// screen, so that a script can click them.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include "Disegnatore.h"
#include "GestoreStrumenti.h"
#include "Printer.h"
#include "QtPrompter.h"
#include "SettingsStore.h"
#include "Surface.h"
#include "clsModStampa.h"

using namespace velmora;
using namespace velmora::designer;

namespace {

// Every page size, scale factor and grid spacing below is multiplied by this 75 % zoom.
constexpr float zoom = 0.75f;

// Paints the page picture stretched to the widget's own rectangle on each repaint.
class Pagina final : public QWidget {
public:
    explicit Pagina(const QImage& i, QWidget* p) : QWidget(p), img(i) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(rect(), img);
    }

private:
    // A reference, not a copy: each repaint shows whatever the referenced image holds at that
    // moment. That image must outlive this widget.
    const QImage& img;
};

class Finestra final : public QDialog, public DesignerHost {
public:
    Finestra(clsModStampa& j, platform::Prompter& pr) : job(j), prompterQt(pr) {
        // Screen pixels per millimetre from the logical DPI; at 96 DPI that is about 3.78.
        pxMm = logicalDpiX() / 25.4;
        // An A4 sheet at 75 %: at 96 DPI, 210*0.75*3.78 gives 595 pixels and 297*0.75*3.78 gives
        // 841.
        const int w = int(210 * zoom * pxMm), h = int(297 * zoom * pxMm);
        pic = std::make_unique<platform::PictureSurface>(w, h, logicalDpiX());
        // The job draws page 1 into this picture, scaled by the same zoom.
        job.stato().PicPrinter = pic.get();
        job.stato().FattoreScala = zoom;
        job.stato().nPagCorr = 1;

        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(4, 4, 4, 4);
        auto* barra = new QMenuBar(this);
        v->setMenuBar(barra);
        QMenu* edita = barra->addMenu(QStringLiteral("&Edita"));
        auto* strumenti = new QHBoxLayout();
        tb2 = new QToolBar(this);
        tb3 = new QToolBar(this);
        strumenti->addWidget(new QLabel(QStringLiteral("Disegna"), this));
        strumenti->addWidget(tb2);
        strumenti->addWidget(new QLabel(QStringLiteral("Edita"), this));
        strumenti->addWidget(tb3);
        strumenti->addStretch(1);
        v->addLayout(strumenti);
        auto* coord = new QHBoxLayout();
        // Five read-only fields that the designer fills with coordinates, in the order
        // controlliDesigner() returns them.
        for (QLineEdit*& t : campi) {
            t = new QLineEdit(this);
            t->setReadOnly(true);
            t->setFixedWidth(90);
            coord->addWidget(t);
        }
        for (QLabel*& l : aiuti) {
            l = new QLabel(this);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            coord->addWidget(l);
        }
        // The three aid labels, for step, grid and orthogonal mode, in that order.
        aiuti[0]->setText(QStringLiteral("Step(F6)"));
        aiuti[1]->setText(QStringLiteral("Griglia(F7)"));
        aiuti[2]->setText(QStringLiteral("Orto(F8)"));
        coord->addStretch(1);
        v->addLayout(coord);
        auto* area = new QWidget(this);
        area->setStyleSheet(QStringLiteral("background: rgb(64,64,64);"));
        auto* ha = new QHBoxLayout(area);
        pagina = new Pagina(pic->image(), area);
        pagina->setFixedSize(w, h);
        ha->addWidget(pagina, 0, Qt::AlignCenter);
        v->addWidget(area, 1);
        auto* riga = new QGridLayout();
        Label1 = new QLabel(this);
        Label2 = new QLabel(this);
        Text1 = new QLineEdit(this);
        Text2 = new QLineEdit(this);
        Label1->setMinimumWidth(300);
        riga->addWidget(Label1, 0, 0);
        riga->addWidget(Text1, 0, 1);
        riga->addWidget(Label2, 1, 0);
        riga->addWidget(Text2, 1, 1);
        v->addLayout(riga);

        // Created only after every control that controlliDesigner() returns exists, so none of
        // them is still null when the designer asks for them.
        dis = std::make_unique<Disegnatore>(*this);
        for (QAction* a : dis->azioniDisegno()) tb2->addAction(a);
        for (QAction* a : dis->azioniModifica()) tb3->addAction(a);
        dis->riempiMenuEdita(edita);
        dis->abilita(true);
        // The first paint of the page, now that the designer exists and the grid check can read
        // its aids.
        VisualizzaPagina();
    }

    // Where the buttons and the page are, for the script.
    void stampaPosizioni() {
        for (QToolBar* tb : {tb2, tb3})
            for (QAction* a : tb->actions()) {
                QWidget* b = tb->widgetForAction(a);
                const QPoint c = b->mapToGlobal(b->rect().center());
                // Spaces in action names become underscores, so each printed line splits into
                // exactly four fields.
                std::printf("button %s %d %d\n", qPrintable(a->objectName().replace(' ', '_')),
                            c.x(), c.y());
            }
        const QPoint o = pagina->mapToGlobal(QPoint(0, 0));
        // The last number is screen pixels per paper millimetre, which is pxMm times the zoom:
        // about 2.83 at 96 DPI.
        std::printf("page %d %d %.6f\n", o.x(), o.y(), pxMm * zoom);
        std::fflush(stdout);
    }

    clsModStampa* lavoro() override { return &job; }
    QWidget* finestra() override { return this; }
    QWidget* paginaWidget() const override { return pagina; }
    double pixelPerMm() const override { return pxMm; }
    ControlliDesigner controlliDesigner() override {
        return ControlliDesigner{Label1,   Label2,   Text1,    Text2,    campi[0], campi[1],
                                 campi[2], campi[3], campi[4], aiuti[0], aiuti[1], aiuti[2]};
    }
    void VisualizzaPagina() override {
        // A full redraw: the picture is wiped and page 1 is drawn again before the optional grid.
        pic->Cls();
        job.VisualizzaPaginaAnteprima(1);
        // dis is still null during construction, before the designer is built, so the grid is
        // skipped then.
        if (dis && dis->aiuti().GridAttivo == 1) {
            pic->setScaleMode(platform::vbMillimeters);
            // Grid spacing in picture millimetres: a 5 mm paper step becomes 3.75 at 75 %.
            const double s = dis->aiuti().PassoGridStep * zoom;
            for (double y = 0; y <= pic->scaleHeight(); y += s)
                for (double x = 0; x <= pic->scaleWidth(); x += s) pic->PSet(x, y, 0x808000);
        }
        // Only schedules a repaint of the page widget, which then copies the picture.
        pagina->update();
    }
    platform::Prompter& prompter() override { return prompterQt; }
    // This window does not support page dragging or file commands; their callbacks do nothing, and
    // no drag is ever reported as running.
    void iniziaTrascina(double, double) override {}
    void trascina(double, double) override {}
    void fineTrascina() override {}
    bool trascinaInCorso() const override { return false; }
    void comandoFile(const QString&) override {}

private:
    clsModStampa& job;
    platform::Prompter& prompterQt;
    std::unique_ptr<platform::PictureSurface> pic;
    // The 96 DPI default is replaced in the constructor by the screen's real DPI.
    double pxMm = 96 / 25.4;
    Pagina* pagina = nullptr;
    QToolBar *tb2 = nullptr, *tb3 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QLineEdit* campi[5] = {};
    QLabel* aiuti[3] = {};
    std::unique_ptr<Disegnatore> dis;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::QtPrompter prompter;
    platform::MemorySettingsStore settings;
    clsModStampa::Servizi s;
    s.prompter = &prompter;
    s.settings = &settings;
    s.printerName = platform::Printer::pdfPrinterName();
    // Created on the heap and given back through Release() at the end, never deleted directly.
    auto* job = new clsModStampa(s);
    job->setAnteprima(true);
    job->aggiungiPagina();
    (*job->Pagine())[0]->Comandi().clear();
    AttributiPredefiniti& a = job->stato().attributi;
    a.col_Linea = 0xB04000;  // RGB(0,64,176)
    a.spes_Linea = 4;
    a.col_contorno_Sup = 0x202020;
    a.spes_contorno_Sup = 0.4f;
    a.tipo_camp_Sup = 2;
    a.col_camp_Sup = 0x30A030;
    {
        Finestra f(*job, prompter);
        f.setWindowTitle(QStringLiteral("Designer"));
        // A fixed size and position at the screen origin keep the printed positions repeatable
        // between runs.
        f.setGeometry(0, 0, 1400, 980);
        f.show();
        // Waits 300 ms so the window has been laid out and mapped before the positions are
        // printed.
        QTimer::singleShot(300, &f, [&f] { f.stampaPosizioni(); });
        f.exec();
    }
    job->Release();
    return 0;
}
