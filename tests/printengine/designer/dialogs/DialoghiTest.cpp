// The designer's dialogs as windows, off screen: typing, the key rules, the
// vertex window, the colour and font choices, the previews' pixels, and that
// no caption is cut.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "CoordVert.h"
#include "DeviceContext.h"
#include "ListaVertici.h"
#include "Prompter.h"
#include "QtPrompter.h"
#include "RegoleDialoghi.h"
#include "TipoCodBarre.h"
#include "TipoLinea.h"
#include "TipoSuperficie.h"
#include "TipoTesto.h"
#include "WidgetDialoghi.h"

using namespace velmora;
using platform::ScriptedPrompter;

namespace {

// Test environment shared by the dialogs under test. It holds a scripted prompter, the list of
// commands a dialog records, and a dialog context wired to both. The printable area is given as
// 200 by 287.
struct Ambiente {
    ScriptedPrompter prompter;
    QList<std::pair<QString, QString>> registrati;
    ContestoDialogo ctx;
    Ambiente() {
        // A prompt the test did not script fails the test and reports the prompter's text. Without
        // this the dialog would have no answer to take.
        prompter.setOnUnexpected([](const QString& w) { ADD_FAILURE() << w.toStdString(); });
        ctx.prompter = &prompter;
        ctx.larghezzaStampabile = 200;
        ctx.altezzaStampabile = 287;
        // The callback captures this. An Ambiente must therefore stay in place while dialogs built
        // from its ctx exist. Each test declares its dialogs after the Ambiente, so they are
        // destroyed before it.
        ctx.registra = [this](const QString& n, const QString& s) { registrati.append({n, s}); };
    }
    // The vertex-window hook is static, and a script installed by rispondiCoord refers to a deque
    // local to one test. Clearing the hook here keeps that script from answering windows opened in
    // a later test.
    ~Ambiente() { CoordVert::quandoAperto() = nullptr; }
};

// Shows the window and waits until it is exposed, so that isVisible, widths and grabbed pixels
// reflect a real layout. A timeout is only an EXPECT failure, and the test goes on.
void mostra(QWidget& w) {
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// Replaces a field's text through real key events rather than setText. The dialog's key rules
// therefore apply, for example a typed '.' becoming ','. Select-all followed by Delete empties the
// field first.
void scrivi(QLineEdit* e, const QString& testo) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, testo);
}

// Scripts the vertex window: each step fills it and presses a button.
void rispondiCoord(std::deque<std::function<void(CoordVert&)>>& passi) {
    // Each opening of the vertex window takes the step at the front of the queue. The deque is
    // captured by reference, so it must outlive every opening it answers.
    CoordVert::quandoAperto() = [&passi](CoordVert& c) {
        // This ASSERT sits inside a void lambda, so on failure it returns from the lambda, not
        // from the test. An unexpected opening is reported and the window is left unanswered.
        ASSERT_FALSE(passi.empty()) << "vertex window not expected";
        // The step is moved out and popped before it runs. If the step opens the window again,
        // that opening then receives the next step rather than this one.
        auto p = std::move(passi.front());
        passi.pop_front();
        p(c);
    };
}

}  // namespace

// --- TipoLinea -------------------------------------------------------------------------

TEST(LineWindow, ThicknessTypedSwitchesToSolidOnlyOnTheUsersOwnEdit) {
    Ambiente a;
    TipoLinea d(a.ctx);
    ValoriLinea v;
    v.caption = QStringLiteral("Proprietà Linea Selezionata");
    v.stile = 2;
    v.spessore = QStringLiteral("5");  // thick and dashed, as stored
    v.x1 = v.y1 = v.x2 = v.y2 = QStringLiteral("1");
    // Loading a thickness of 5 with stile 2 must leave picture 2 chosen. The switch to solid
    // happens only when the user edits the thickness, not when stored values are loaded.
    d.carica(v);
    mostra(d);
    EXPECT_TRUE(d.picture1[2]->scelta()) << "loading changes nothing";
    EXPECT_EQ(d.FrameStile->title(), QStringLiteral("Tratto Contorno: Tratteggiato"));

    // A thickness of exactly 1 mm keeps the dashes. The switch to solid (picture 1) happens only
    // above 1 mm, as the 2.5 entry that follows shows.
    scrivi(d.Text1, QStringLiteral("1"));
    EXPECT_TRUE(d.picture1[2]->scelta()) << "exactly 1 mm keeps the dashes";
    scrivi(d.Text1, QStringLiteral("2.5"));
    // The typed dot is shown as a comma, and the same comma form appears in the recorded spec
    // strings.
    EXPECT_EQ(d.Text1->text(), QStringLiteral("2,5"));
    EXPECT_TRUE(d.picture1[1]->scelta());
    EXPECT_FALSE(d.picture1[2]->scelta());
    EXPECT_EQ(d.FrameStile->title(), QStringLiteral("Tratto Contorno: Linea Continua"));

    // Transparent stays transparent.
    QTest::mouseClick(d.picture1[0], Qt::LeftButton);
    // Once picture 0 is chosen, a thickness above 1 mm does not move the choice to solid.
    scrivi(d.Text1, QStringLiteral("3"));
    EXPECT_TRUE(d.picture1[0]->scelta());
}

TEST(LineWindow, InsertALineFromTypedValues) {
    Ambiente a;
    TipoLinea d(a.ctx);
    ValoriLinea v;
    v.caption = QStringLiteral("Inserisci Linea");
    d.carica(v);
    mostra(d);
    // A plain line hides the arc's extra field and the vertex list. Only the two endpoints are
    // edited.
    EXPECT_FALSE(d.Text7->isVisibleTo(&d));
    EXPECT_FALSE(d.Vertici->isVisibleTo(&d));
    // Queues the answer for the colour dialog that Command3 opens, so the recorded Col is 255.
    a.prompter.answerColor(255u);
    QTest::mouseClick(d.Command3, Qt::LeftButton);
    QTest::mouseClick(d.picture1[3], Qt::LeftButton);
    // A thickness of 0.2 is not above 1 mm, so the style clicked just before is kept.
    scrivi(d.Text1, QStringLiteral("0.2"));
    scrivi(d.Text5, QStringLiteral("10.5"));
    scrivi(d.Text6, QStringLiteral("20"));
    scrivi(d.Text2, QStringLiteral("30"));
    scrivi(d.Text3, QStringLiteral("40"));
    // OK accepts the dialog and records exactly one command. The spec lists each field between
    // bars, with decimals written with a comma.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.esito().azione, EsitoDialogo::Inserito);
    ASSERT_EQ(a.registrati.size(), 1);
    EXPECT_EQ(a.registrati[0].first, QStringLiteral("Linea"));
    EXPECT_EQ(a.registrati[0].second,
              QStringLiteral("|x1=10,5|y1=20|x2=30|y2=40|Col=255|TipoCont=2|SpesCont=0,2|"));
}

TEST(LineWindow, ARefusedFieldIsSelectedAndTheDialogStaysOpen) {
    Ambiente a;
    TipoLinea d(a.ctx);
    ValoriLinea v;
    v.caption = QStringLiteral("Inserisci Arco");
    d.carica(v);
    mostra(d);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // An arc caption shows Text7 and renames the first point's label.
    EXPECT_TRUE(d.Text7->isVisible());
    EXPECT_EQ(d.LabelX1->text(), QStringLiteral("Punto iniziale  X1 ="));
    scrivi(d.Text5, QStringLiteral("abc"));
    // One message answer is queued for the refusal expected when OK is pressed with "abc" in X1.
    a.prompter.answerMessage();
    // A non-numeric X1 gives a named message and one beep. The dialog stays open with the bad text
    // selected, and nothing is recorded.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(a.prompter.messages(),
              QStringList{QStringLiteral(
                  "Inserire Ascissa X1 Punto Iniziale con Formato Numerico Corretto")});
    EXPECT_EQ(a.prompter.beeps(), 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Text5->selectedText(), QStringLiteral("abc"));
    EXPECT_TRUE(a.registrati.isEmpty());
}

TEST(LineWindow, PolylineVerticesThroughTheVertexWindow) {
    Ambiente a;
    TipoLinea d(a.ctx);
    ValoriLinea v;
    v.caption = QStringLiteral("Inserisci Polilinea");
    d.carica(v);
    mostra(d);
    ListaVertici* l = d.Vertici;
    // With the list empty, the insert tooltip points before vertex 1, and Modifica stays disabled
    // because there is no vertex to edit.
    EXPECT_EQ(l->Inserisci->toolTip(), QStringLiteral("Inserisci Vertice Prima del N. 1"));
    EXPECT_FALSE(l->Modifica->isEnabled());

    // Steps run in queue order, one for each opening of the vertex window.
    std::deque<std::function<void(CoordVert&)>> passi;
    // First insertion: the window title, frame title and button text follow the polyline caption
    // and the insert position. The test then enters 30, 40.
    passi.push_back([](CoordVert& c) {
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Coordinate Vertici Polilinea"));
        EXPECT_EQ(c.Frame1->title(), QStringLiteral("Inserisci Vertice Prima del N. 1"));
        EXPECT_EQ(c.Command1->text(), QStringLiteral("Registra"));
        scrivi(c.Text1, QStringLiteral("30"));
        scrivi(c.Text2, QStringLiteral("40"));
        c.Command1->click();
    });
    // With nothing selected the new vertex goes to the top.
    passi.push_back([](CoordVert& c) {
        scrivi(c.Text1, QStringLiteral("10"));
        scrivi(c.Text2, QStringLiteral("20"));
        c.Command1->click();
    });
    rispondiCoord(passi);
    // First insertion into the empty list. The new entry becomes selected.
    QTest::mouseClick(l->Inserisci, Qt::LeftButton);
    // The selection is cleared both through the list object and on its first QListWidget. The next
    // insertion then sees no row selected and puts 10, 20 above 30, 40.
    l->seleziona(-1);
    l->List1[0]->clearSelection();
    QTest::mouseClick(l->Inserisci, Qt::LeftButton);
    // Coordinates are stored right-aligned in ten characters with three decimals and a comma, so
    // 10 becomes "    10,000".
    EXPECT_EQ(l->xs(), (QStringList{QStringLiteral("    10,000"), QStringLiteral("    30,000")}));
    EXPECT_EQ(l->ys(), (QStringList{QStringLiteral("    20,000"), QStringLiteral("    40,000")}));
    EXPECT_EQ(l->selezionata(), 1) << "the last entry is selected after an insertion";
    EXPECT_EQ(l->List1[1]->currentRow(), 1);
    // With the last of two entries selected, the tooltip switches from "before N." to "after N.
    // 2".
    EXPECT_EQ(l->Inserisci->toolTip(), QStringLiteral("Inserisci Vertice dopo il N. 2"));

    // A wrong value keeps the vertex window open with its message.
    passi.push_back([&](CoordVert& c) {
        scrivi(c.Text1, QStringLiteral("x"));
        a.prompter.answerMessage();
        c.Command1->click();
        EXPECT_EQ(a.prompter.messages().value(0),
                  QStringLiteral("Inserire coordinate con formato numerico corretto"));
        c.Command2->click();
    });
    // Modifica opens the window for the selected vertex. The cancelled edit leaves two vertices.
    QTest::mouseClick(l->Modifica, Qt::LeftButton);
    EXPECT_EQ(l->xs().size(), 2);

    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_EQ(a.registrati.size(), 1);
    // The recorded spec begins with nVert and then the vertices in list order. The list's
    // three-decimal text is kept, with its padding removed.
    EXPECT_TRUE(a.registrati[0].second.startsWith(
        QStringLiteral("|nVert=2|x1=10,000|y1=20,000|x2=30,000|y2=40,000|Col=0|TipoCont=0|")));
}

// --- TipoSuperficie ----------------------------------------------------------------------

TEST(SurfaceWindow, RectangleLimitCircleRadiusAndThePictureFill) {
    Ambiente a;
    TipoSuperficie d(a.ctx);
    ValoriSuperficie v;
    v.caption = QStringLiteral("Inserisci Rettangolo");
    // Four vertices fill the rectangle, so inserting another must be refused.
    for (int i = 0; i < 4; ++i) {
        v.verticiX << voceVertice(i);
        v.verticiY << voceVertice(i);
    }
    d.carica(v);
    mostra(d);
    // Entry 8 of the fill list, the picture fill, is hidden for rectangles.
    EXPECT_TRUE(d.List2->item(8)->isHidden()) << "no picture fill for rectangles";
    a.prompter.answerMessage();
    // A fifth vertex is refused with a message, and no vertex window is opened.
    QTest::mouseClick(d.Vertici->Inserisci, Qt::LeftButton);
    EXPECT_EQ(a.prompter.messages(),
              QStringList{QStringLiteral("Impossibile inserire più di 4 vertici")});
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_EQ(a.registrati.size(), 1);
    // The rectangle is recorded with Campitura=7 and ColCamp=0, since this test never sets a fill.
    EXPECT_TRUE(a.registrati[0].second.endsWith(QStringLiteral("|Campitura=7|ColCamp=0|")));

    // A circle: centre and radius; a radius of 0 is refused.
    Ambiente c;
    TipoSuperficie dc(c.ctx);
    ValoriSuperficie vc;
    vc.caption = QStringLiteral("Proprietà Cerchio Selezionato");
    // For a circle, the second X entry "Raggio=" marks that row as the radius. The radius is held
    // in the row's Y value.
    vc.verticiX = {voceVertice(10), QStringLiteral("Raggio=")};
    vc.verticiY = {voceVertice(20), voceVertice(5)};
    dc.carica(vc);
    mostra(dc);
    EXPECT_EQ(dc.Vertici->title(), QStringLiteral("Coordinate Centro e Raggio"));
    // A circle has a fixed centre-and-radius pair, so vertex insertion is hidden.
    EXPECT_FALSE(dc.Vertici->Inserisci->isVisibleTo(&dc));
    std::deque<std::function<void(CoordVert&)>> passi;
    // Editing the radius row hides the X field and labels Y as "R =". A radius of 0 is refused
    // with a message, and the same window stays open for 7.5.
    passi.push_back([&](CoordVert& w) {
        EXPECT_EQ(w.Frame1->title(), QStringLiteral("Raggio Cerchio"));
        EXPECT_FALSE(w.Text1->isVisibleTo(&w));
        EXPECT_EQ(w.etichettaY->text(), QStringLiteral("R ="));
        scrivi(w.Text2, QStringLiteral("0"));
        c.prompter.answerMessage();
        w.Command1->click();
        EXPECT_EQ(c.prompter.messages(), QStringList{QStringLiteral("Inserire valore Raggio > 0")});
        scrivi(w.Text2, QStringLiteral("7.5"));
        w.Command1->click();
    });
    rispondiCoord(passi);
    // Row 1 is the radius row, so Modifica edits the radius.
    dc.Vertici->seleziona(1);
    QTest::mouseClick(dc.Vertici->Modifica, Qt::LeftButton);
    // The accepted 7.5 is stored in the list as "     7,500".
    EXPECT_EQ(dc.Vertici->ys().value(1), QStringLiteral("     7,500"));
    QTest::mouseClick(dc.Command1, Qt::LeftButton);
    // A "Proprietà … Selezionato" caption reports a single object's properties, named Cerchio,
    // rather than an insertion.
    EXPECT_EQ(dc.esito().azione, EsitoDialogo::ProprietaOggetto);
    EXPECT_EQ(dc.esito().nome, QStringLiteral("Cerchio"));

    // A surface: the picture fill asks for a file; one that cannot be read asks again.
    Ambiente s;
    TipoSuperficie ds(s.ctx);
    ValoriSuperficie vs;
    vs.caption = QStringLiteral("Inserisci Superficie");
    vs.verticiX = {voceVertice(1), voceVertice(2), voceVertice(3)};
    vs.verticiY = {voceVertice(1), voceVertice(2), voceVertice(1)};
    ds.carica(vs);
    mostra(ds);
    // A free surface offers the picture fill that rectangles hide.
    EXPECT_FALSE(ds.List2->item(8)->isHidden());
    QTemporaryDir dir;
    // A file with a .bmp name that holds no image, used to make the first choice fail to load.
    const QString rotto = dir.filePath(QStringLiteral("rotto.bmp"));
    {
        QFile f(rotto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non un'immagine");
    }
    // A real 8×8 BMP, so the second choice loads.
    const QString buono = dir.filePath(QStringLiteral("trama.bmp"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.save(buono, "BMP");
    // Three answers are queued in order: the broken file, the message that follows its refusal,
    // and the good file.
    s.prompter.answerOpenFile(rotto).answerMessage().answerOpenFile(buono);
    // Choosing fill 8 directly asks for a file. An unreadable file produces a message and a second
    // request, so three prompts are shown.
    ds.scegliCampitura(8);
    ASSERT_EQ(s.prompter.shown().size(), 3);
    // The filter is passed to the prompter in the pipe-separated description|pattern form.
    EXPECT_EQ(s.prompter.shown()[0].file.filter,
              QStringLiteral("File Immagine (*.BMP)|*.BMP|Tutti i file (*.*)|*.*"));
    QTest::mouseClick(ds.Command1, Qt::LeftButton);
    ASSERT_EQ(s.registrati.size(), 1);
    EXPECT_TRUE(s.registrati[0].second.contains(QStringLiteral("|Campitura=8|")));
    // A picture fill records Campitura=8 together with an hBrush field.
    EXPECT_TRUE(s.registrati[0].second.contains(QStringLiteral("|hBrush=")));
}

// --- TipoTesto and TipoCodBarre ---------------------------------------------------------------

TEST(TextWindow, KeyRulesFontWithColourAndTheInsertedString) {
    Ambiente a;
    TipoTesto d(a.ctx);
    ValoriTesto v;
    v.caption = QStringLiteral("Inserisci Testo");
    v.Text3 = QStringLiteral("10,000");
    v.Text4 = QStringLiteral("20,000");
    d.carica(v);
    mostra(d);
    d.Text1->setFocus();
    // A typed apostrophe becomes a typographic right quote, and the bar is dropped because bars
    // separate the fields of the spec. The preview in Label2 mirrors the field.
    QTest::keyClicks(d.Text1, QStringLiteral("l'a|b"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("l\u2019ab"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("l\u2019ab"));
    scrivi(d.Text2, QStringLiteral("4.5"));
    // The angle field accepts digits only, so "4.5" ends up as 45.
    EXPECT_EQ(d.Text2->text(), QStringLiteral("45")) << "the angle takes no separator";

    platform::FontChoice f{QStringLiteral("Arial"), 10.5, true, false, true, false, 255};
    a.prompter.answerFont(f);
    // The font answer's bold and underline appear in txtCar's description, and its colour becomes
    // the preview's text colour.
    QTest::mouseClick(d.Command3, Qt::LeftButton);
    EXPECT_EQ(d.txtCar->text(), QStringLiteral("Arial 10,5 Pt.  - Grassetto - Sottolineato"));
    EXPECT_EQ(d.Label2->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // The cancelled colour dialog that follows leaves the earlier background colour, which is
    // recorded as ColoreOpaco.
    a.prompter.answerColor(std::nullopt);
    // Check1 turns the opaque background on and enables the background colour button Command4.
    QTest::mouseClick(d.Check1, Qt::LeftButton);
    EXPECT_TRUE(d.Command4->isEnabled());
    QTest::mouseClick(d.Command4, Qt::LeftButton);  // cancelled: the colour stays
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_EQ(a.registrati.size(), 1);
    // The height is written with two decimals, the booleans as True/False, and NCar as 0 for plain
    // text.
    EXPECT_EQ(a.registrati[0].second,
              QStringLiteral("|Testo=l\u2019ab|x1=10,000|y1=20,000|Carattere=Arial|Altezza=10,50|"
                             "Col=255|Angolo=45|Grassetto=True|Sottolineato=True|Barrato=False|"
                             "Corsivo=False|Opaco=True|ColoreOpaco=65280|NCar=0|"));
}

TEST(TextWindow, PrintDateAndCarcassPreviews) {
    Ambiente a;
    TipoTesto d(a.ctx);
    ValoriTesto v;
    v.caption = QStringLiteral("Inserisci Data Stampa");
    v.elencoCombo1 = {QStringLiteral("gg/mm/aaaa"), QStringLiteral("gg/mm/aa")};
    d.carica(v);
    mostra(d);
    EXPECT_EQ(d.FrameCampi->title(), QStringLiteral("Formato Data"));
    // Choosing format 0 updates the preview to today's date in that format, and the character
    // count defaults to 10, recorded as NCar.
    d.Combo1->setCurrentIndex(0);
    EXPECT_EQ(d.Label2->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(d.Text8->text(), QStringLiteral("10"));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_EQ(a.registrati.size(), 1);
    EXPECT_TRUE(a.registrati[0].second.startsWith(
        QStringLiteral("|Testo=Data Stampa|x1=0|y1=0|Formato=gg/mm/aaaa|")));
    EXPECT_TRUE(a.registrati[0].second.endsWith(QStringLiteral("|NCar=10|")));

    TipoTesto c(a.ctx);
    ValoriTesto vc;
    vc.caption = QStringLiteral("Inserisci Identificativo Carcassa");
    // "start,end" picks characters from the sample identifier 12345678. For example, "3,5" gives
    // characters 3 to 5, that is "345".
    vc.Text1 = QStringLiteral("1,8");
    c.carica(vc);
    mostra(c);
    EXPECT_EQ(c.Label2->text(),
              QStringLiteral("Da Identificativo Carcassa = 12345678 -> ESTRAI 12345678"));
    scrivi(c.Text1, QStringLiteral("3,5"));
    EXPECT_EQ(c.Label2->text(),
              QStringLiteral("Da Identificativo Carcassa = 12345678 -> ESTRAI 345"));
    // An end of 99 exceeds the sample's 8 characters, so the preview shows a message instead.
    scrivi(c.Text1, QStringLiteral("3,99"));
    EXPECT_EQ(c.Label2->text(), QStringLiteral("Inserire N° Carattere Finale minore di 8"));
    // Text without a comma is not a range, and the preview falls back to the field's tooltip.
    scrivi(c.Text1, QStringLiteral("35"));
    EXPECT_EQ(c.Label2->text(), c.Text1->toolTip());
}

// The row codes stand beside the field list of the delivery-note row field only.
TEST(TextWindow, RowCodesOnlyForTheDeliveryNoteRow) {
    Ambiente a;
    struct Caso {
        QString caption;
        bool codici;
    };
    const Caso casi[] = {{QStringLiteral("Inserisci Campo Rigo DDTMac"), true},
                         {QStringLiteral("Inserisci Campo Cliente"), false},
                         {QStringLiteral("Inserisci Data Stampa"), false}};
    // Each case builds a fresh dialog on the same environment. Only the Rigo DDTMac caption shows
    // the row-code combo.
    for (const Caso& c : casi) {
        TipoTesto d(a.ctx);
        ValoriTesto v;
        v.caption = c.caption;
        v.elencoCombo1 = {QStringLiteral("Descrizione"), QStringLiteral("Quantita")};
        d.carica(v);
        mostra(d);
        EXPECT_EQ(d.ComboRigo->isVisible(), c.codici) << c.caption.toStdString();
    }
    // A dialog that was never loaded already holds all 21 row codes, so they are filled in the
    // constructor.
    TipoTesto d(a.ctx);
    EXPECT_EQ(d.ComboRigo->count(), 21);
    EXPECT_EQ(d.ComboRigo->itemText(0), QStringLiteral("QBO"));
    EXPECT_EQ(d.ComboRigo->itemText(20), QStringLiteral("CSU"));
}

TEST(TextWindow, ImageBrowseFiltersAndItsString) {
    Ambiente a;
    TipoTesto d(a.ctx);
    ValoriTesto v;
    v.caption = QStringLiteral("Inserisci Immagine");
    d.carica(v);
    mostra(d);
    // An image caption shows the browse button and the position-and-size frame instead of the text
    // sample.
    EXPECT_TRUE(d.Command5->isVisibleTo(&d));
    EXPECT_FALSE(d.FrameEsempio->isVisibleTo(&d));
    EXPECT_EQ(d.FramePosizione->title(), QStringLiteral("Posizione e Dimensioni (mm.)"));
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("logo.jpg"));
    // A real JPG is written so the chosen file can be read.
    QImage(4, 4, QImage::Format_RGB32).save(p, "JPG");
    a.prompter.answerOpenFile(p);
    QTest::mouseClick(d.Command5, Qt::LeftButton);
    EXPECT_EQ(a.prompter.shown()[0].file.filter,
              QStringLiteral(
                  "File Grafico (*.BMP;*.JPG;*.WMF)|*.BMP;*.JPG;*.WMF|Tutti i file (*.*)|*.*"));
    // The chosen path goes into Text1 as it is.
    EXPECT_EQ(d.Text1->text(), p);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_EQ(a.registrati.size(), 1);
    // Untouched size fields are recorded as L=100 and H=50, followed by the path.
    EXPECT_EQ(a.registrati[0], std::make_pair(QStringLiteral("Immagine"),
                                              QStringLiteral("|x1=0|y1=0|L=100|H=50|Percorso=") +
                                                  p + QStringLiteral("|")));
}

TEST(BarcodeWindow, SampleFollowsTheSymbology) {
    Ambiente a;
    TipoCodBarre d(a.ctx);
    ValoriCodBarre v;
    v.elencoCombo1 = {QStringLiteral("Codice"), QStringLiteral("Articolo")};
    v.Combo1 = QStringLiteral("Codice");
    d.carica(v);
    mostra(d);
    // Before a symbology is chosen, the sample shows the typed digits unchanged.
    scrivi(d.Text1, QStringLiteral("123456789012"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("123456789012"));
    // With EAN13, the sample is whatever campioneCodBarre produces for those digits, which differs
    // from the raw text.
    d.Combo2->setCurrentText(QStringLiteral("EAN13"));
    EXPECT_EQ(d.Label2->text(),
              campioneCodBarre(QStringLiteral("EAN13"), QStringLiteral("123456789012")));
    EXPECT_NE(d.Label2->text(), QStringLiteral("123456789012"));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_EQ(a.registrati.size(), 1);
    // The spec begins with the symbology and the field, and records the font MW6 UES at height
    // 20,00.
    EXPECT_TRUE(a.registrati[0].second.startsWith(QStringLiteral(
        "|TipoCodice=EAN13|Campo=Codice|x1=0|y1=0|Carattere=MW6 UES|Altezza=20,00|")));
}

// --- Previews ------------------------------------------------------------------------------------

TEST(PreviewPixels, GridRowsFollowTheRuleAndNeverHang) {
    AnteprimaRighe w;
    w.resize(160, 297);  // one pixel per millimetre of an A4 page
    AnteprimaRighe::Dati d;
    d.colore = gdi::RGB(255, 0, 0);
    d.stile = 1;
    // Three rows of 10 mm on a 297 mm page. Four horizontal lines close the three rows, from 90 to
    // 120 mm.
    d.righe = 3;
    d.altezza = 10;
    d.altezzaPagina = 297;
    w.imposta(d);
    QImage img = w.grab().toImage();
    EXPECT_EQ(w.lineeOrizzontali(), 4) << "rows at 90, 100, 110 and 120 mm";
    const QRgb rosso = qRgb(255, 0, 0);
    EXPECT_EQ(img.pixel(80, 100), rosso);
    EXPECT_EQ(img.pixel(80, 120), rosso);
    // At 105 mm the pixel lies between two rule lines, and at 130 mm it lies below the last one,
    // so neither is red.
    EXPECT_NE(img.pixel(80, 105), rosso);
    EXPECT_NE(img.pixel(80, 130), rosso);
    // At 15 % of 160 pixels, x 24 is on the first column edge, and is red inside the rows.
    EXPECT_EQ(img.pixel(24, 105), rosso) << "the first column edge at 15 %";
    // At 13 % of 160 pixels, qRound gives 21. The margin line there is black even at y 10, above
    // the rows.
    EXPECT_EQ(img.pixel(qRound(160 * 0.13), 10), qRgb(0, 0, 0)) << "margin line";

    // A row height of zero or below draws no rows at all.
    for (double h : {0.0, -5.0}) {
        d.altezza = h;
        w.imposta(d);
        img = w.grab().toImage();
        EXPECT_EQ(w.lineeOrizzontali(), 0);
        EXPECT_NE(img.pixel(80, 100), rosso);
    }
    // A tiny height combined with a huge row count must still finish. Drawing stops at the box's
    // edge, so at most about one line per pixel row is drawn.
    d.altezza = 0.000001;
    d.righe = 1e12;
    w.imposta(d);
    w.grab();
    EXPECT_LE(w.lineeOrizzontali(), 300) << "drawing stops at the box's edge";
}

TEST(PreviewPixels, SurfaceFillsAndLineStyles) {
    AnteprimaSuperficie s;
    s.resize(160, 100);
    AnteprimaSuperficie::Dati d;
    d.colore = 0;
    d.coloreCampitura = gdi::RGB(0, 0, 255);
    // Fill 6 paints solid in the fill colour, and fill 7 leaves the box white.
    d.campitura = 6;
    s.imposta(d);
    EXPECT_EQ(s.grab().toImage().pixel(80, 50), qRgb(0, 0, 255));
    d.campitura = 7;
    s.imposta(d);
    EXPECT_EQ(s.grab().toImage().pixel(80, 50), qRgb(255, 255, 255));
    d.campitura = 0;  // horizontal lines: some rows blue, the rows between white
    s.imposta(d);
    QImage img = s.grab().toImage();
    int blu = 0, bianco = 0;
    // Horizontal hatching: in this band more than two rows are blue, and more rows are white than
    // blue.
    for (int y = 30; y < 70; ++y) {
        if (img.pixel(80, y) == qRgb(0, 0, 255)) ++blu;
        if (img.pixel(80, y) == qRgb(255, 255, 255)) ++bianco;
    }
    EXPECT_GT(blu, 2);
    EXPECT_GT(bianco, blu);
    // Each row is uniform along x, which shows the hatch lines are horizontal.
    for (int x = 60; x < 100; ++x)
        EXPECT_EQ(img.pixel(x, 32) == qRgb(0, 0, 255), img.pixel(60, 32) == qRgb(0, 0, 255));

    AnteprimaLinea l;
    l.resize(160, 40);
    // imposta takes the colour, the style and the thickness. Style 1 draws a solid line through
    // the middle.
    l.imposta(gdi::RGB(255, 0, 0), 1, 3);
    EXPECT_EQ(l.grab().toImage().pixel(80, 20), qRgb(255, 0, 0));
    l.imposta(gdi::RGB(255, 0, 0), 0, 3);  // "Trasparente" draws nothing
    img = l.grab().toImage();
    for (int x = 0; x < 160; ++x) EXPECT_EQ(img.pixel(x, 20), qRgb(255, 255, 255));
    // Style 2 with thickness 0 still draws dashes. Between 20 and 130 of the 140 sampled pixels
    // are red.
    l.imposta(gdi::RGB(255, 0, 0), 2, 0);  // dashed: gaps along the line
    img = l.grab().toImage();
    int pieni = 0;
    for (int x = 10; x < 150; ++x) pieni += img.pixel(x, 20) == qRgb(255, 0, 0);
    EXPECT_GT(pieni, 20);
    EXPECT_LT(pieni, 130);
}

// --- Captions
// ---------------------------------------------------------------------------------------

TEST(Captions, NothingIsCutInAnyLayout) {
    Ambiente a;
    // When this variable names a folder, each window is also saved there as a PNG. When it is
    // empty, nothing is written.
    const QString cartella = qEnvironmentVariable("VELMORA_DIALOG_SHOTS");
    // The vector owns every dialog together with the caption used for tracing and for the file
    // name.
    std::vector<std::pair<QString, std::unique_ptr<QDialog>>> finestre;
    // Builds a line dialog for the caption. An optional setup step fills extra values before
    // carica, so each layout that caption can take is shown.
    auto linea = [&](const char* c, std::function<void(ValoriLinea&)> f = {}) {
        auto d = std::make_unique<TipoLinea>(a.ctx);
        ValoriLinea v;
        v.caption = QString::fromUtf8(c);
        if (f) f(v);
        d->carica(v);
        finestre.emplace_back(v.caption, std::move(d));
    };
    auto sup = [&](const char* c, std::function<void(ValoriSuperficie&)> f = {}) {
        auto d = std::make_unique<TipoSuperficie>(a.ctx);
        ValoriSuperficie v;
        v.caption = QString::fromUtf8(c);
        if (f) f(v);
        d->carica(v);
        finestre.emplace_back(v.caption, std::move(d));
    };
    auto txt = [&](const char* c, std::function<void(ValoriTesto&)> f = {}) {
        auto d = std::make_unique<TipoTesto>(a.ctx);
        ValoriTesto v;
        v.caption = QString::fromUtf8(c);
        if (f) f(v);
        d->carica(v);
        finestre.emplace_back(v.caption, std::move(d));
    };
    linea("Caratteristiche Generali Linee, Polilinee, Archi");
    linea("Inserisci Linea");
    linea("Inserisci Arco");
    linea("Inserisci Polilinea", [](ValoriLinea& v) {
        v.verticiX = {voceVertice(10), voceVertice(30)};
        v.verticiY = {voceVertice(20), voceVertice(40)};
    });
    linea("Inserisci Impostazioni Righe", [](ValoriLinea& v) {
        v.righe = QStringLiteral("20");
        v.colore = 16711680;
        v.stile = 3;
    });
    // Every "Vari" flag is set at once, so the widest mixed-value labels are checked.
    linea("Proprietà Linee Selezionate",
          [](ValoriLinea& v) { v.coloreVari = v.spessoreVari = v.stileVari = true; });
    sup("Caratteristiche Generali Superfici, Rettangoli, Cerchi");
    sup("Inserisci Rettangolo", [](ValoriSuperficie& v) { v.campitura = 2; });
    sup("Proprietà Cerchio Selezionato", [](ValoriSuperficie& v) {
        v.verticiX = {voceVertice(10), QStringLiteral("Raggio=")};
        v.verticiY = {voceVertice(20), voceVertice(5)};
        v.campitura = 6;
        v.coloreCampitura = 65535;
    });
    sup("Inserisci Superficie", [](ValoriSuperficie& v) { v.campitura = 5; });
    txt("Caratteristiche Generali Testo");
    txt("Inserisci Testo", [](ValoriTesto& v) { v.Text1 = QStringLiteral("Fattura N."); });
    txt("Inserisci Testo Esteso",
        [](ValoriTesto& v) { v.Text9 = QStringLiteral("Prima riga\r\nSeconda riga"); });
    txt("Inserisci Data Stampa");
    txt("Inserisci Immagine");
    txt("Inserisci Campo Cliente", [](ValoriTesto& v) {
        v.suggerimento =
            QStringLiteral("Selezionare Campo Cliente da inserire ed impostare Formato carattere");
        v.etichettaCampi = QStringLiteral("Campi Cliente");
        v.elencoCombo1 = {QStringLiteral("Ragione Sociale"), QStringLiteral("Indirizzo")};
    });
    txt("Inserisci Campo SottoConti",
        [](ValoriTesto& v) { v.etichettaConti = QStringLiteral("Campi SottoConti"); });
    txt("Inserisci Riepilogo Imponibile IVA", [](ValoriTesto& v) {
        v.elencoCombo2 = {QStringLiteral("22"), QStringLiteral("10")};
    });
    txt("Inserisci Campo Colonna");
    txt("Inserisci Array Etichette");
    txt("Inserisci Identificativo Carcassa",
        [](ValoriTesto& v) { v.Text1 = QStringLiteral("1,8"); });
    {
        auto d = std::make_unique<TipoCodBarre>(a.ctx);
        ValoriCodBarre v;
        v.Combo2 = QStringLiteral("EAN13");
        v.Text1 = QStringLiteral("123456789012");
        d->carica(v);
        finestre.emplace_back(v.caption, std::move(d));
    }
    {
        // The vertex window gets a plain dialog as parent, which owns and deletes it. The titles
        // set are the longest forms it takes, and the frame must be at least as wide as its title.
        auto c = std::make_unique<QDialog>();
        auto* cv = new CoordVert(&a.prompter, c.get());
        cv->Frame1->setTitle(QStringLiteral("Inserisci Vertice dopo il N. 2"));
        cv->setWindowTitle(QStringLiteral("Coordinate Vertici Superficie"));
        cv->Command1->setText(QStringLiteral("Registra Modifica"));
        cv->show();
        EXPECT_TRUE(cv->Frame1->width() >=
                    cv->fontMetrics().horizontalAdvance(cv->Frame1->title()));
        if (!cartella.isEmpty())
            cv->grab().save(QDir(cartella).filePath(QStringLiteral("CoordVert.png")));
    }

    // Every check runs under the window's caption, so a failure names the layout.
    for (auto& [nome, w] : finestre) {
        SCOPED_TRACE(nome.toStdString());
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // Hidden labels, word-wrapping labels, empty labels and Label2 (the live preview, whose
        // text varies) are skipped. Each remaining label must fit its text.
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() ||
                l->objectName() == QLatin1String("Label2"))
                continue;
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
                << l->text().toStdString();
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->text().isEmpty()) continue;
            // A button narrower than its minimum size hint would cut its caption.
            EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->text().toStdString();
        }
        for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
            if (!g->isVisible()) continue;
            // A group box must hold its title plus 10 pixels for the frame's inset.
            EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title()) + 10)
                << g->title().toStdString();
        }
        if (!cartella.isEmpty()) {
            QString file = nome;
            // Runs of anything but ASCII letters and digits become one underscore. For example,
            // "Proprietà Cerchio Selezionato" becomes "Propriet_Cerchio_Selezionato".
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
            w->grab().save(QDir(cartella).filePath(file + QStringLiteral(".png")));
        }
    }
}

// --- The prompter's own dialogs as the designer uses them ----------------------------------------

TEST(QtPrompterForDialogs, FiltersFindLowerCaseExtensions) {
    // Each description|pattern pair becomes one Qt filter. The patterns are separated by spaces,
    // with a lower-case copy added after each upper-case one, while "(*.*)" is left as it is.
    EXPECT_EQ(platform::QtPrompter::qtFilters(QStringLiteral(
                  "File Grafico (*.BMP;*.JPG;*.WMF)|*.BMP;*.JPG;*.WMF|Tutti i file (*.*)|*.*")),
              (QStringList{QStringLiteral("File Grafico (*.BMP *.bmp *.JPG *.jpg *.WMF *.wmf)"),
                           QStringLiteral("Tutti i file (*.*)")}));
}

TEST(QtPrompterForDialogs, FontDialogKeepsFractionalSizesAndTheColour) {
    platform::QtPrompter p;
    platform::FontChoice iniziale{QStringLiteral("MW6 UES"), 10.5, false, true, false, false, 255};
    // The dialog is modal: answer it from the event loop it runs.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The size box keeps a fractional 10.5 rather than rounding it.
        EXPECT_EQ(d->findChild<QDoubleSpinBox*>(QStringLiteral("dimensione"))->value(), 10.5);
        const QString cartella = qEnvironmentVariable("VELMORA_DIALOG_SHOTS");
        if (!cartella.isEmpty())
            d->grab().save(QDir(cartella).filePath(QStringLiteral("Carattere.png")));
        d->accept();
    });
    auto f = p.chooseFont(iniziale);
    ASSERT_TRUE(f.has_value());
    // A font name missing from the dialog's list is returned unchanged, and so are the italic flag
    // and the colour.
    EXPECT_EQ(f->name, QStringLiteral("MW6 UES")) << "a name the list lacks stays";
    EXPECT_EQ(f->size, 10.5);
    EXPECT_EQ(f->color, 255u);
    EXPECT_TRUE(f->italic);

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The new size and bold flag set in the dialog come back in the returned choice.
        d->findChild<QDoubleSpinBox*>(QStringLiteral("dimensione"))->setValue(11.25);
        for (auto* c : d->findChildren<QCheckBox*>())
            if (c->text() == QStringLiteral("Grassetto")) c->setChecked(true);
        d->accept();
    });
    f = p.chooseFont(iniziale);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->size, 11.25);
    EXPECT_TRUE(f->bold);

    // Closing without accepting gives no choice.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(p.chooseFont(iniziale).has_value());
}

TEST(SurfaceWindow, FillsChosenByKeyboardAndACancelledPicture) {
    Ambiente a;
    TipoSuperficie d(a.ctx);
    ValoriSuperficie v;
    v.caption = QStringLiteral("Inserisci Superficie");
    v.campitura = 6;
    v.coloreCampitura = gdi::RGB(0, 0, 255);
    v.verticiX = {voceVertice(1), voceVertice(2), voceVertice(3)};
    v.verticiY = {voceVertice(1), voceVertice(2), voceVertice(1)};
    d.carica(v);
    mostra(d);
    // The preview's centre starts blue, from fill 6 with the blue fill colour.
    EXPECT_EQ(
        d.Anteprima->grab().toImage().pixel(d.Anteprima->width() / 2, d.Anteprima->height() / 2),
        qRgb(0, 0, 255));
    d.List2->setFocus();
    // The Down key moves to the next fill, 7, and the preview repaints white.
    QTest::keyClick(d.List2, Qt::Key_Down);  // 7 "Trasparente"
    EXPECT_EQ(d.valori().campitura, 7);
    EXPECT_EQ(
        d.Anteprima->grab().toImage().pixel(d.Anteprima->width() / 2, d.Anteprima->height() / 2),
        qRgb(255, 255, 255));
    a.prompter.answerOpenFile(std::nullopt);
    // Moving on to fill 8 opens the file dialog at once. The cancelled answer leaves no file
    // chosen.
    QTest::keyClick(d.List2, Qt::Key_Down);  // 8 "Immagine": the file dialog, cancelled
    EXPECT_EQ(a.prompter.shown().size(), 1);
    a.prompter.answerMessage();
    // OK with the picture fill and no file shows a message and records nothing.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(a.prompter.messages(),
              QStringList{QStringLiteral("Selezionare il File Immagine della Campitura.")});
    EXPECT_TRUE(a.registrati.isEmpty());
    // Back on fill 7, OK records it with the fill colour loaded at the start.
    QTest::keyClick(d.List2, Qt::Key_Up);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_EQ(a.registrati.size(), 1);
    EXPECT_TRUE(a.registrati[0].second.endsWith(QStringLiteral("|Campitura=7|ColCamp=16711680|")));
}

TEST(TextWindow, SeveralTextsShowVariUntilTheUserSetsAValue) {
    Ambiente a;
    TipoTesto d(a.ctx);
    ValoriTesto v;
    v.caption = QStringLiteral("Proprietà Testi Selezionati");
    v.carattereVari = true;
    v.sfondoVari = true;
    // Several texts show "Vari" where their values differ, and their positions are not editable.
    v.Text2 = QStringLiteral("Vari");
    d.carica(v);
    mostra(d);
    EXPECT_EQ(d.txtCar->text(), QStringLiteral("Tipo Carattere: Vari"));
    EXPECT_TRUE(d.Label8->isVisible());
    EXPECT_FALSE(d.Text3->isEnabled()) << "positions are not edited for several texts";
    // Untouched, the "Vari" flags survive OK. The result reports the properties of several Testo
    // objects.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.esito().azione, EsitoDialogo::ProprietaOggetti);
    EXPECT_EQ(d.esito().nome, QStringLiteral("Testo"));
    EXPECT_TRUE(d.valori().sfondoVari);
    EXPECT_TRUE(d.valori().carattereVari);

    // Reloading the same values resets the dialog before Check1 is clicked.
    d.carica(v);
    // Check1 sets one background for all texts. sfondoVari is cleared, opaco is set and the "Vari"
    // label hides, without opening any prompt.
    QTest::mouseClick(d.Check1, Qt::LeftButton);
    EXPECT_FALSE(d.Label8->isVisible());
    EXPECT_FALSE(d.valori().sfondoVari);
    EXPECT_TRUE(d.valori().opaco);
    EXPECT_TRUE(a.prompter.shown().isEmpty());
}

TEST(LineWindow, EnterMovesThroughTheCoordinatesToOk) {
    Ambiente a;
    TipoLinea d(a.ctx);
    ValoriLinea v;
    v.caption = QStringLiteral("Inserisci Linea");
    v.x1 = v.y1 = v.x2 = v.y2 = QStringLiteral("1");
    d.carica(v);
    mostra(d);
    // Off screen the dialog has to be made active, or focus changes would not take effect.
    QApplication::setActiveWindow(&d);
    d.Text5->setFocus();
    // Return moves focus through X1, Y1, X2 and Y2 to OK, and selects each field's text on
    // arrival.
    QWidget* ordine[] = {d.Text6, d.Text2, d.Text3, d.Command1};
    for (QWidget* atteso : ordine) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), atteso) << atteso->objectName().toStdString();
        if (auto* e = qobject_cast<QLineEdit*>(atteso)) {
            EXPECT_EQ(e->selectedText(), e->text()) << "the next field's text is selected";
        }
    }
    // Return on the focused OK accepts the line as an insertion.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.esito().azione, EsitoDialogo::Inserito);
}

TEST(TrovaVoceCombo, PrefixFromTheSecondEntryAndTheFirstLast) {
    QComboBox c;
    c.addItems({"100 %", "Adatta alla Pagina", "75 %", "10 %"});
    // Each case gives the text, the expected current index and the result. Matching is a
    // case-insensitive prefix test, tried from entry 1 onward with entry 0 last. For example, "10"
    // reaches "10 %" (entry 3) before "100 %" (entry 0), and "" matches entry 1.
    const std::tuple<const char*, int, bool> casi[] = {
        {"10", 3, true},                        // entry 0 is tried after the others
        {"100", 0, true}, {"adatta", 1, true},  // case aside
        {"5", -1, false},                       // no match: no entry current
        {"", 1, true},
    };
    for (const auto& [testo, indice, esito] : casi) {
        // The current index is reset to 2 for every case, so the no-match case shows that a miss
        // leaves no entry current.
        c.setCurrentIndex(2);
        EXPECT_EQ(velmora::TrovaVoceCombo(testo, &c), esito) << testo;
        EXPECT_EQ(c.currentIndex(), indice) << testo;
    }
    QComboBox vuota;
    // An empty combo and a null pointer both give false.
    EXPECT_FALSE(velmora::TrovaVoceCombo("1", &vuota));
    EXPECT_FALSE(velmora::TrovaVoceCombo("1", nullptr));
}
