// The designer hosted in the preview window: its tools in the window's toolbars
// and menus, the pointer on the page picture, Enter and Esc, the aids and the
// step stored with the window's settings, the file keys.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "AiutiDisegno.h"
#include "Disegnatore.h"
#include "FinestraDiProva.h"
#include "GeometriaAnteprima.h"
#include "GestoreStrumenti.h"
#include "frmStampa.h"

using prova::Preview;
using velmora::frmStampa;

namespace {

// Pointer events on the page picture at paper millimetres of the page shown.
struct Pagina {
    // Both members are references, so a Pagina must not outlive the Preview whose window and job
    // it points at.
    frmStampa& w;
    velmora::clsModStampa& job;
    // Millimetres become widget pixels through the job's scale factor times the window's pixels
    // per millimetre; with a factor of 1 and 4 px/mm, (20, 30) maps to (80, 120). No scroll offset
    // is added, so the point is relative to the picture's own top-left corner.
    QPointF pixel(double x, double y) const {
        const double f = job.stato().FattoreScala * w.pixelPerMm();
        return QPointF(x * f, y * f);
    }
    void evento(QEvent::Type tipo, QPointF px, Qt::MouseButton b = Qt::LeftButton) {
        QWidget* p = w.paginaWidget();
        // Moves and releases carry no held buttons, as Qt reports them once a button is up; only a
        // press lists the button among the held ones.
        const bool senza = tipo == QEvent::MouseMove || tipo == QEvent::MouseButtonRelease;
        // The global position comes from mapToGlobal so that handlers reading either coordinate
        // see the same point.
        QMouseEvent e(tipo, px, p->mapToGlobal(px), tipo == QEvent::MouseMove ? Qt::NoButton : b,
                      senza ? Qt::NoButton : Qt::MouseButtons(b), Qt::NoModifier);
        // sendEvent delivers at once, so the designer's state can be checked right after each
        // call.
        QApplication::sendEvent(p, &e);
    }
    // A move comes first, then press and release at the same point, as a real click arrives.
    void clic(double x, double y) {
        const QPointF p = pixel(x, y);
        evento(QEvent::MouseMove, p);
        evento(QEvent::MouseButtonPress, p);
        evento(QEvent::MouseButtonRelease, p);
    }
};

// Reads one number from a spec such as "|x1=20|y1=30|". The decimal comma is turned into a point,
// so "0,5" gives 0.5. A missing key gives -1, which fails the near-equality checks on positive
// coordinates. The key goes into the pattern as it is, so it must be plain letters and digits.
double valore(const QString& spec, const QString& chiave) {
    const QRegularExpressionMatch m =
        QRegularExpression("\\|" + chiave + "=([-0-9,]+)\\|").match(spec);
    return m.hasMatch() ? m.captured(1).replace(',', '.').toDouble() : -1;
}

// Separators are skipped so that positions in the returned list count only real entries.
QStringList testi(const QList<QAction*>& azioni) {
    QStringList r;
    for (QAction* a : azioni)
        if (!a->isSeparator()) r << a->text();
    return r;
}

}  // namespace

TEST(FrmStampaDesigner, ToolsInTheToolbarsAndTheEditMenuFollowThePages) {
    Preview p(1);
    frmStampa& w = p.open();
    const velmora::Ui::frmStampa& ui = w.controlli();
    velmora::designer::Disegnatore& d = w.disegnatore();
    // The toolbars must hold exactly the designer's own actions, in the same order.
    EXPECT_EQ(ui.Toolbar1[1]->actions(), d.azioniDisegno());
    EXPECT_EQ(ui.Toolbar1[2]->actions(), d.azioniModifica());
    EXPECT_EQ(testi(ui.menuEdita->actions()).mid(0, 2), QStringList({"Cancella", "Sposta"}));
    EXPECT_TRUE(testi(ui.menuEdita->actions()).contains("Passo Grid/Step"));
    for (QAction* a : d.azioniDisegno() + d.azioniModifica()) EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(ui.azioni.menuEdita->isEnabled());

    // The page deletion asks first; Yes on the only page leaves none, and every drawing and
    // editing tool must then turn off.
    p.prompter.answerMessage(platform::vbYes);
    ui.azioni.delPage->trigger();
    ASSERT_EQ(p.job->PagineTotAnteprima(), 0);
    for (QAction* a : d.azioniDisegno() + d.azioniModifica()) EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(ui.azioni.menuEdita->isEnabled());
}

// A line drawn with the mouse lands on the page shown and is a change the
// window asks about on closing; Esc ends the command and never the window.
TEST(FrmStampaDesigner, ALineDrawnOnThePageIsAChange) {
    // With two pages, a line that lands on page 1 instead of the page shown is caught.
    Preview p(2, platform::Printer::rasterPrinterName(), "Modello Fattura");
    frmStampa& w = p.open();
    // Key clicks reach the window's shortcuts only when it is the active window.
    QApplication::setActiveWindow(&w);
    p.azioni().Successiva->trigger();
    Pagina pg{w, *p.job};
    const int prima = (*p.job->Pagine())[1]->Comandi().size();
    const int primaPagina1 = (*p.job->Pagine())[0]->Comandi().size();
    w.disegnatore().azione("disegna.Linea")->trigger();
    EXPECT_EQ(w.controlli().Label1->text(), " Linea_Dal Punto: ");
    // The first click fixes the start point and the prompt moves on to the end point.
    pg.clic(20, 30);
    EXPECT_EQ(w.controlli().Label2->text(), "Al Punto: ");
    pg.clic(80, 30);
    const auto& comandi = (*p.job->Pagine())[1]->Comandi();
    ASSERT_EQ(comandi.size(), prima + 1);
    EXPECT_EQ(comandi.last()->NomeComando, "Linea");
    const QString spec = comandi.last()->StringaComando;
    // A tolerance of half a millimetre allows for rounding on the way through pixels and back.
    EXPECT_NEAR(valore(spec, "x1"), 20, 0.5) << spec.toStdString();
    EXPECT_NEAR(valore(spec, "y1"), 30, 0.5) << spec.toStdString();
    EXPECT_NEAR(valore(spec, "x2"), 80, 0.5) << spec.toStdString();
    EXPECT_EQ((*p.job->Pagine())[0]->Comandi().size(), primaPagina1);  // page 1 untouched
    EXPECT_EQ(p.job->ModifDoc, 1);

    // The line goes on from its end until Esc; Esc leaves the window open.
    ASSERT_TRUE(w.disegnatore().gestore().attivo());
    // With a command running, Esc only ends the command.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.disegnatore().gestore().attivo());
    EXPECT_EQ(w.controlli().Label1->text(), "Comando: ");
    EXPECT_TRUE(w.isVisible());
    // Esc in the page number box must not close the window either.
    QTest::keyClick(w.controlli().TxtPag, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(p.prompter.shown().isEmpty());

    // Closing asks, since the model changed.
    p.prompter.answerMessage(platform::vbCancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(p.prompter.shown().last().title, "Esci");
}

TEST(FrmStampaDesigner, ChangingPageCancelsTheCommandInProgress) {
    Preview p(2);
    frmStampa& w = p.open();
    Pagina pg{w, *p.job};
    w.disegnatore().azione("disegna.Rettangolo")->trigger();
    // Only the first corner is placed, so the rectangle is still in progress.
    pg.clic(10, 10);
    ASSERT_TRUE(w.disegnatore().gestore().attivo());
    p.azioni().Successiva->trigger();
    EXPECT_FALSE(w.disegnatore().gestore().attivo());
    // The unfinished rectangle adds nothing: page 2 keeps only its recorded line.
    EXPECT_EQ((*p.job->Pagine())[1]->Comandi().size(), 1);
}

TEST(FrmStampaDesigner, ALeftPressWithNoCommandDragsThePage) {
    Preview p(1);
    frmStampa& w = p.open();
    // At 300% the page is larger than the view, so both scrollbars get a range; the maximum of
    // over 40 leaves room for a 30-unit move without clamping.
    w.controlli().CmbZoom->setCurrentIndex(velmora::anteprima::indiceZoom(300));
    ASSERT_GT(w.controlli().VScroll1->maximum(), 40);
    Pagina pg{w, *p.job};
    const double px = w.pixelPerMm();
    // The points are computed without the scale factor. Dragging from (100, 100) to (90, 70)
    // mm-worth of pixels moves the pointer 10 left and 30 up, and the bars follow from 0 to 10 and
    // 30.
    pg.evento(QEvent::MouseButtonPress, QPointF(100 * px, 100 * px));
    EXPECT_TRUE(w.trascinaInCorso());
    pg.evento(QEvent::MouseMove, QPointF(90 * px, 70 * px));
    pg.evento(QEvent::MouseButtonRelease, QPointF(90 * px, 70 * px));
    EXPECT_FALSE(w.trascinaInCorso());
    EXPECT_EQ(w.controlli().HScroll1->value(), 10);
    EXPECT_EQ(w.controlli().VScroll1->value(), 30);
}

// The aids and the step live in the designer and are stored with the window.
TEST(FrmStampaDesigner, StepBoxAndAidsAreStoredAndReadBack) {
    Preview p(1);
    const QString app = velmora::titoloLibreria();
    // The values are stored before open, because the window reads them while it is set up.
    p.settings.save(app, "PassoGridStep", "Valore", "2");
    p.settings.save(app, "Step", "Attivo", "1");
    p.settings.save(app, "FiltroSelezione", "Tipo", "Fines");
    frmStampa& w = p.open();
    EXPECT_EQ(w.aiuti().PassoGridStep, 2.0f);
    EXPECT_EQ(w.aiuti().StepAttivo, 1);
    EXPECT_EQ(w.aiuti().FiltroSelezione, "Fines");
    EXPECT_TRUE(w.disegnatore().azione("selezione.Fines")->isChecked());
    // The menu text shows the step with a decimal comma and two decimals.
    EXPECT_EQ(w.disegnatore().azione("aiuti.Passo")->text(), "Passo Grid/Step (2,00mm.)");

    // The step action asks for a value; the scripted answer "5" becomes the new step.
    p.prompter.answerInput(QString("5"));
    w.disegnatore().azione("aiuti.Passo")->trigger();
    EXPECT_EQ(w.aiuti().PassoGridStep, 5.0f);
    QTest::mouseClick(w.controlli().Label10, Qt::LeftButton);  // Orto on
    w.disegnatore().azione("selezione.Ogget")->trigger();
    // Closing an unchanged job asks nothing and writes the aids back to the settings.
    w.close();
    EXPECT_EQ(p.settings.get(app, "PassoGridStep", "Valore", ""), "5");
    EXPECT_EQ(p.settings.get(app, "Orto", "Attivo", ""), "1");
    EXPECT_EQ(p.settings.get(app, "Step", "Attivo", ""), "1");
    EXPECT_EQ(p.settings.get(app, "FiltroSelezione", "Tipo", ""), "Ogget");
    EXPECT_TRUE(p.prompter.allAnswered());
}

// Ctrl+S and Ctrl+N reach the file commands, as the window offers them.
TEST(FrmStampaDesigner, FileKeysRunTheFileCommands) {
    QTemporaryDir dir;
    Preview p(1, platform::Printer::rasterPrinterName(), "Modello Fattura");
    // A real path as the document name lets Ctrl+S save in place without a dialog.
    p.job->NomeDocumento = dir.filePath("chiavi.VLM");
    frmStampa& w = p.open();
    QApplication::setActiveWindow(&w);
    p.azioni().AggiungiPagina->trigger();
    ASSERT_EQ(p.job->ModifDoc, 1);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(p.job->ModifDoc, 0);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("chiavi.VLM")));
    // The model was just saved, so Ctrl+N starts a one-page model with no question.
    QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(p.job->PagineTotAnteprima(), 1);
    EXPECT_EQ(p.job->NomeDocumento, "Senza Nome");

    // A document has no "Nuovo".
    Preview d(2);
    frmStampa& wd = d.open();
    QApplication::setActiveWindow(&wd);
    // The job defaults to "Analisi", a document, and Ctrl+N must do nothing and ask nothing.
    QTest::keyClick(&wd, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(d.job->PagineTotAnteprima(), 2);
    EXPECT_TRUE(d.prompter.shown().isEmpty());
}
