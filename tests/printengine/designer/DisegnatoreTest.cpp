/*
 * Drives the designer widget through a fake host dialog, and checks what a user sees and what ends
 * up on the page. HostProva implements every DesignerHost callback. It hands the designer its
 * prompt labels, coordinate fields and aid labels, counts page redraws, and records drag points
 * and file keys. Each test builds a host first and then a Disegnatore on it. Input reaches the
 * designer only as synthetic Qt mouse and key events sent to the page widget or the fields. The
 * results are then read back from the widgets, from the host's counters and from the job's first
 * page.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "Disegnatore.h"
#include "GestoreStrumenti.h"
#include "JobTestSupport.h"
#include "Surface.h"

using namespace velmora::designer;

namespace {

// A dialog with a plain widget standing in for the page, and the prompt and
// coordinate controls a host offers. 4 pixels to the screen millimetre.
struct HostProva : DesignerHost {
    // The job fixture owns the print job that the designer edits and the fake prompter that counts
    // beeps and queued answers.
    JobFixture f;
    platform::PictureSurface pic{840, 1188, 96};
    QDialog dialogo;
    QWidget* pagina = new QWidget(&dialogo);
    QLabel* L1 = new QLabel(&dialogo);
    QLabel* L2 = new QLabel(&dialogo);
    // Slot 0 stays null; slots 1 to 7 hold the two prompt fields followed by the five coordinate
    // fields, in the order controlliDesigner() passes them.
    QLineEdit* T[8] = {};
    QLabel* L8 = new QLabel(QStringLiteral("Step(F6)"), &dialogo);
    QLabel* L9 = new QLabel(QStringLiteral("Griglia(F7)"), &dialogo);
    QLabel* L10 = new QLabel(QStringLiteral("Orto(F8)"), &dialogo);
    QLineEdit* campoPagina = new QLineEdit(&dialogo);
    // Bumped by each VisualizzaPagina() call, so tests can tell a full page repaint from an
    // overlay-only update.
    int ridisegni = 0;
    bool trascinando = false;
    // Drag positions arrive in page millimetres: a press at pixel (40,40) is stored as (10,10).
    QList<QPointF> trascinamenti;
    QStringList file;

    HostProva() {
        // Preview mode, one page, page 1 current and scale 1, drawn on the local picture, so that
        // millimetres map to pixels only through pixelPerMm().
        f.j().setAnteprima(true);
        f.j().aggiungiPagina();
        f.j().stato().nPagCorr = 1;
        f.j().stato().FattoreScala = 1;
        f.j().stato().PicPrinter = &pic;
        (*f.j().Pagine())[0]->Comandi().clear();
        auto* v = new QVBoxLayout(&dialogo);
        pagina->setFixedSize(840, 1188);  // 210 x 297 screen mm
        v->addWidget(pagina);
        for (int i = 1; i < 8; ++i) {
            T[i] = new QLineEdit(&dialogo);
            v->addWidget(T[i]);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{L1, L2, L8, L9, L10, campoPagina})
            v->addWidget(w);
        // The dialog must be shown, because the Esc tests assert that it is still visible
        // afterwards.
        dialogo.show();
    }
    velmora::clsModStampa* lavoro() override { return &f.j(); }
    QWidget* finestra() override { return &dialogo; }
    QWidget* paginaWidget() const override { return pagina; }
    double pixelPerMm() const override { return 4; }
    // Order matters: the two prompt labels, then T[1] to T[7], then the Step, Griglia and Orto
    // labels.
    ControlliDesigner controlliDesigner() override {
        return ControlliDesigner{L1, L2, T[1], T[2], T[3], T[4], T[5], T[6], T[7], L8, L9, L10};
    }
    void VisualizzaPagina() override { ++ridisegni; }
    platform::Prompter& prompter() override { return f.prompter; }
    void iniziaTrascina(double x, double y) override {
        trascinando = true;
        trascinamenti << QPointF(x, y);
    }
    void trascina(double x, double y) override { trascinamenti << QPointF(x, y); }
    void fineTrascina() override { trascinando = false; }
    bool trascinaInCorso() const override { return trascinando; }
    void comandoFile(const QString& chiave) override { file << chiave; }

    // A move carries no button at all. A press carries b both as the button and in the held set. A
    // release names b but holds nothing, matching what Qt itself sends.
    void mouse(QEvent::Type tipo, QPointF px, Qt::MouseButton b = Qt::LeftButton) {
        QMouseEvent e(
            tipo, px, pagina->mapToGlobal(px), tipo == QEvent::MouseMove ? Qt::NoButton : b,
            tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseMove ? Qt::NoButton
                                                                            : Qt::MouseButtons(b),
            Qt::NoModifier);
        // sendEvent delivers synchronously, so the designer has reacted before the next assertion
        // runs.
        QApplication::sendEvent(pagina, &e);
    }
    // A click at a point in millimetres: move, press, release.
    void clic(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
        // Millimetres times the host's 4 pixels per millimetre: clic(10,10) lands on pixel
        // (40,40).
        const QPointF p(x * 4, y * 4);
        mouse(QEvent::MouseMove, p);
        mouse(QEvent::MouseButtonPress, p, b);
        mouse(QEvent::MouseButtonRelease, p, b);
    }
};

// Returns the texts of the actions in order; menus and toolbars are compared as plain string
// lists.
QStringList testi(const QList<QAction*>& azioni) {
    QStringList r;
    for (QAction* a : azioni) r << a->text();
    return r;
}

}  // namespace

TEST(Disegnatore, ToolbarsHoldTheNineToolsAndTheEditCommandsWithDrawnIconsAndTooltips) {
    HostProva h;
    Disegnatore d(h);
    EXPECT_EQ(testi(d.azioniDisegno()),
              QStringList({"Linea", "Cerchio", "Arco", "Testo", "Testo Esteso", "Polilinea",
                           "Superficie", "Rettangolo", "Immagine"}));
    EXPECT_EQ(testi(d.azioniModifica()),
              QStringList({"Cancella", "Sposta", "Copia", "Ruota", "Specchio", "Stira",
                           "Proprietà Oggetto", "Distanza-Angolo"}));
    QList<QImage> icone;
    // Every toolbar entry needs a tooltip equal to its text and a non-empty icon at 40x40. The
    // icon must also differ pixel for pixel from every icon seen before it.
    for (QAction* a : d.azioniDisegno() + d.azioniModifica()) {
        EXPECT_EQ(a->toolTip(), a->text());
        const QImage img = a->icon().pixmap(40, 40).toImage();
        ASSERT_FALSE(img.isNull()) << a->text().toStdString();
        EXPECT_FALSE(icone.contains(img)) << a->text().toStdString() << " looks like another";
        icone << img;
    }
    EXPECT_EQ(d.azione("aiuti.Step")->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(d.azione("aiuti.Griglia")->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(d.azione("aiuti.Orto")->shortcut(), QKeySequence(Qt::Key_F8));
    EXPECT_EQ(d.azione("tasto.Canc")->shortcut(), QKeySequence(QKeySequence::Delete));
    EXPECT_EQ(d.azione("file.Salva")->shortcut(), QKeySequence(QKeySequence::Save));
    // The file actions are also attached to the host window, not only to a menu or toolbar.
    EXPECT_TRUE(h.dialogo.actions().contains(d.azione("file.Nuovo")));
}

TEST(Disegnatore, EditMenuWithSelectionModesAidsAndStep) {
    HostProva h;
    Disegnatore d(h);
    QMenu menu;
    d.riempiMenuEdita(&menu);
    QStringList voci;
    QMenu* selezione = nullptr;
    for (QAction* a : menu.actions()) {
        if (a->isSeparator()) continue;
        voci << a->text();
        // The only entry with a submenu is "Imposta Selezione"; its submenu holds the three
        // selection modes.
        if (a->menu()) selezione = a->menu();
    }
    EXPECT_EQ(voci, QStringList({"Cancella", "Sposta", "Copia", "Ruota", "Specchio", "Stira",
                                 "Proprietà Oggetto", "Distanza-Angolo", "Imposta Selezione",
                                 "Step", "Griglia", "Orto", "Passo Grid/Step"}));
    ASSERT_TRUE(selezione);
    EXPECT_EQ(testi(selezione->actions()),
              QStringList({"Seleziona Oggetto", "Seleziona Finestra", "Seleziona Intersezione"}));
    // Crossing selection is the mode ticked by default.
    EXPECT_TRUE(d.azione("selezione.Inters")->isChecked());
    d.azione("selezione.Ogget")->trigger();
    EXPECT_EQ(d.aiuti().FiltroSelezione, "Ogget");
    // The three modes are exclusive: ticking "Ogget" unticks "Inters".
    EXPECT_FALSE(d.azione("selezione.Inters")->isChecked());
    d.abilita(false);
    for (QAction* a : d.azioniDisegno() + d.azioniModifica()) EXPECT_FALSE(a->isEnabled());
    // Disabling the designer also disables the menu it filled, not only the toolbar actions.
    EXPECT_FALSE(menu.menuAction()->isEnabled());
    d.abilita(true);
    EXPECT_TRUE(menu.menuAction()->isEnabled());
}

TEST(Disegnatore, MouseOnThePageDrawsALineAndFillsThePromptsAndCoordinates) {
    HostProva h;
    // A line colour of 255 is drawn as pure red on the overlay, as asserted below.
    h.f.j().stato().attributi.col_Linea = 255;
    Disegnatore d(h);
    EXPECT_EQ(h.L1->text(), "Comando: ");
    d.azione("disegna.Linea")->trigger();
    EXPECT_EQ(h.L1->text(), " Linea_Dal Punto: ");
    h.clic(10, 10);
    EXPECT_EQ(h.L2->text(), "Al Punto: ");
    const int prima = h.ridisegni;
    const QImage paginaPrima = h.pic.image().copy();
    h.mouse(QEvent::MouseMove, QPointF(120, 40));  // 30, 10 mm
    // Moving repaints the overlay only: the page picture is left as it was.
    EXPECT_EQ(h.ridisegni, prima);
    EXPECT_EQ(h.pic.image(), paginaPrima);
    // From the first point (10,10) to the pointer at (30,10): X=30, Y=10 and length L=20. T[2]
    // shows the pointer as "x,y".
    EXPECT_EQ(h.T[3]->text(), " X= 30");
    EXPECT_EQ(h.T[4]->text(), " Y= 10");
    EXPECT_EQ(h.T[7]->text(), " L= 20");
    EXPECT_EQ(h.T[2]->text(), "30,10");
    // The rubber line in the line colour, painted on the overlay.
    const QImage img = d.sovrapposizione()->grab().toImage();
    // Pixel (80,40) lies on the rubber line, which runs from (40,40) to (120,40) in pixels;
    // (80,60) lies off it.
    EXPECT_EQ(img.pixelColor(80, 40), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(80, 60).alpha(), 0);  // transparent elsewhere
    h.clic(30, 10);
    ASSERT_EQ(h.f.j().Pagine()->at(0)->Comandi().size(), 1);
    EXPECT_TRUE(h.f.j().Pagine()->at(0)->Comandi()[0]->StringaComando.startsWith(
        "|x1=10,000|y1=10,000|x2=30,000|y2=10,000|"));
    // The system pointer stays hidden over the page once the designer is working.
    EXPECT_EQ(h.pagina->cursor().shape(), Qt::BlankCursor);
}

TEST(Disegnatore, EscCancelsTheCommandAndNeverClosesTheWindow) {
    HostProva h;
    Disegnatore d(h);
    // Esc with no command running must neither close the dialog nor set a last command.
    QTest::keyClick(h.T[1], Qt::Key_Escape);  // no command: nothing
    EXPECT_TRUE(h.dialogo.isVisible());
    EXPECT_TRUE(d.gestore().UltimoComando.isEmpty());
    d.azione("disegna.Rettangolo")->trigger();
    h.clic(10, 10);
    // Esc typed into an ordinary field still reaches the designer and cancels the rectangle, which
    // becomes the last command.
    QTest::keyClick(h.campoPagina, Qt::Key_Escape);
    EXPECT_TRUE(h.dialogo.isVisible());
    EXPECT_FALSE(d.gestore().attivo());
    EXPECT_EQ(d.gestore().UltimoComando, "Rettangolo");
    EXPECT_EQ(h.L1->text(), "Comando: ");
    // An Esc right after an Enter, to the window itself, is still the designer's.
    h.f.prompter.clear();
    QTest::keyClick(h.T[2], Qt::Key_Return);
    // A QDialog normally closes on Esc; here the designer takes the key first, and the window
    // stays open.
    QTest::keyClick(&h.dialogo, Qt::Key_Escape);
    EXPECT_TRUE(h.dialogo.isVisible());
    EXPECT_FALSE(d.gestore().attivo());  // Enter repeated the rectangle, Esc cancelled it
    EXPECT_EQ(d.gestore().UltimoComando, "Rettangolo");
}

TEST(Disegnatore, EnterAndTheRightButtonConfirmOrRepeat) {
    HostProva h;
    Disegnatore d(h);
    // Enter with nothing running and no last command only beeps once.
    QTest::keyClick(h.T[2], Qt::Key_Return);  // nothing to repeat
    EXPECT_EQ(h.f.prompter.beeps(), 1);
    d.azione("disegna.Polilinea")->trigger();
    h.clic(10, 10);
    h.clic(20, 10);
    QSignalSpy invio(h.campoPagina, &QLineEdit::returnPressed);
    // Two vertices and Enter record one polyline, while the field still emits its own
    // returnPressed.
    QTest::keyClick(h.campoPagina, Qt::Key_Enter);
    EXPECT_EQ(invio.count(), 1);  // the field still gets its Enter
    EXPECT_EQ(h.f.j().Pagine()->at(0)->Comandi().size(), 1);
    EXPECT_FALSE(d.gestore().attivo());
    // The right button with nothing running restarts the last command, here the polyline.
    h.clic(0, 0, Qt::RightButton);  // repeats "Polilinea"
    EXPECT_EQ(d.gestore().nomeComando(), "Polilinea");
    // The middle button cancels the restarted polyline without recording anything; the count stays
    // at one.
    h.clic(0, 0, Qt::MiddleButton);  // like the right button: cancels
    EXPECT_FALSE(d.gestore().attivo());
    EXPECT_EQ(h.f.j().Pagine()->at(0)->Comandi().size(), 1);
}

TEST(Disegnatore, ALeftPressWithNoCommandDragsThePage) {
    HostProva h;
    Disegnatore d(h);
    // A left press with no command hands the page to the host for dragging, in millimetres, with a
    // closed-hand pointer.
    h.mouse(QEvent::MouseButtonPress, QPointF(40, 40));
    EXPECT_TRUE(h.trascinando);
    EXPECT_EQ(h.pagina->cursor().shape(), Qt::ClosedHandCursor);
    h.mouse(QEvent::MouseMove, QPointF(80, 40));
    h.mouse(QEvent::MouseButtonRelease, QPointF(80, 40));
    EXPECT_FALSE(h.trascinando);
    EXPECT_EQ(h.trascinamenti, QList<QPointF>({QPointF(10, 10), QPointF(20, 10)}));
    EXPECT_EQ(h.pagina->cursor().shape(), Qt::BlankCursor);
}

TEST(Disegnatore, AidLabelsSwitchAndShowTheirState) {
    HostProva h;
    Disegnatore d(h);
    // Clicking the Step label switches the aid on. Its tooltip shows the step with a comma
    // decimal, and its background turns pale yellow.
    QTest::mouseClick(h.L8, Qt::LeftButton);
    EXPECT_EQ(d.aiuti().StepAttivo, 1);
    EXPECT_EQ(h.L8->toolTip(), "[ON] : 1,00 mm.");
    EXPECT_EQ(h.L8->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(d.azione("aiuti.Passo")->text(), "Passo Grid/Step (1,00mm.)");
    EXPECT_TRUE(d.azione("aiuti.Step")->isChecked());
    const int prima = h.ridisegni;
    // The grid is the only aid shown in this test that asks the host for a full page redraw; the
    // Step and Orto clicks are not checked for one.
    d.azione("aiuti.Griglia")->trigger();  // the grid dots need the page again
    EXPECT_EQ(h.ridisegni, prima + 1);
    QTest::mouseClick(h.L10, Qt::LeftButton);
    EXPECT_EQ(h.L10->toolTip(), "[ON]");
    QTest::mouseClick(h.L8, Qt::LeftButton);
    EXPECT_EQ(h.L8->toolTip(), "[OFF]");
    EXPECT_EQ(h.L8->palette().color(QPalette::Window), QColor(Qt::white));
    AiutiDisegno a;
    a.PassoGridStep = 5;
    a.OrtoAttivo = 1;
    a.FiltroSelezione = "Fines";
    // impostaAiuti() loads stored aids and ticks the matching menu actions.
    d.impostaAiuti(a);
    EXPECT_TRUE(d.azione("selezione.Fines")->isChecked());
    EXPECT_TRUE(d.azione("aiuti.Orto")->isChecked());
    // Stored values out of range are brought back into it.
    a.PassoGridStep = 0.2f;
    a.StepAttivo = 7;
    a.FiltroSelezione = "???";
    d.impostaAiuti(a);
    EXPECT_FLOAT_EQ(d.aiuti().PassoGridStep, 1);
    EXPECT_EQ(d.aiuti().StepAttivo, 0);
    EXPECT_EQ(d.aiuti().FiltroSelezione, "Inters");
    EXPECT_TRUE(d.azione("selezione.Inters")->isChecked());
}

TEST(Disegnatore, DeleteDeletesThePickedObjectsAndFileKeysCancelFirst) {
    HostProva h;
    auto& comandi = (*h.f.j().Pagine())[0]->Comandi();
    comandi.append(std::make_shared<velmora::ClsComandi>(
        "Linea", "|x1=10,000|y1=10,000|x2=50,000|y2=10,000|Col=0|TipoCont=0|SpesCont=0,00|"));
    comandi.append(std::make_shared<velmora::ClsComandi>(
        "Linea", "|x1=10,000|y1=90,000|x2=50,000|y2=90,000|Col=0|TipoCont=0|SpesCont=0,00|"));
    Disegnatore d(h);
    d.azione("selezione.Ogget")->trigger();
    d.azione("edita.Sposta")->trigger();
    h.clic(30, 10);
    EXPECT_EQ(h.T[1]->text(), "<1> Oggetto Selezionato");
    // The delete key removes the picked line, keeps the other one, and ends the move command.
    d.azione("tasto.Canc")->trigger();
    ASSERT_EQ(comandi.size(), 1);
    EXPECT_TRUE(comandi[0]->StringaComando.startsWith("|x1=10,000|y1=90,000|"));
    EXPECT_FALSE(d.gestore().attivo());

    d.azione("disegna.Linea")->trigger();
    h.clic(5, 5);
    // A file key first cancels the running line command, then passes its own key to the host.
    d.azione("file.Nuovo")->trigger();
    EXPECT_FALSE(d.gestore().attivo());
    EXPECT_EQ(h.file, QStringList({"Nuovo"}));
}
