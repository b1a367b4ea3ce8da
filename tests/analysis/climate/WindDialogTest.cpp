/*
 * Tests the wind-load dialog sovrcar_vento through its widgets and its public computation methods.
 * Until the dialog has been shown once, edits compute nothing: tests either call Calcola_P
 * directly or show the dialog first. After that, every change of zone, class or field recomputes
 * the category, the coefficient and the load. A field that is not a number stops the computation
 * with a scripted message, while CarVentoAux and FormulaVentoAux keep the last completed result.
 * Applica checks the altitude against the snow analysis before writing VentoAttivo and handBack.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "ClimateWidgets.h"
#include "Prompter.h"
#include "sovrcar_vento.h"

namespace {

class WindDialog : public testing::Test {
protected:
    // As in the snow dialog tests, any prompt that was not scripted fails the test rather than
    // blocking.
    WindDialog() {
        prompter.setOnUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    // Each scripted answer must have been used by the end of the test.
    void TearDown() override { EXPECT_TRUE(prompter.allAnswered()); }

    // As the main window fills a fresh dialog from its start-up parameter set.
    static void fillStartUp(sovrcar_vento& d) {
        d.OptZona[4]->setChecked(true);
        // OptClasse[2] is labelled "B" (indices 1 to 4 are labelled A to D), so this differs from
        // the dialog's own default, OptClasse[4].
        d.OptClasse[2]->setChecked(true);
        d.Text7->setText(QStringLiteral("750"));
        d.Text4->setText(QStringLiteral("50"));
        d.Text3->setText(QStringLiteral("6"));
        d.Text5->setText(QStringLiteral("1"));
        d.Text15->setText(QStringLiteral("1"));
        d.Text16->setText(QStringLiteral("0,4"));
    }

    DatiAnalisi record;
    platform::ScriptedPrompter prompter;
};

}  // namespace

// The constructor's own texts differ from fillStartUp, for example a height of 4,00 instead of 6.
// Before the first show, even a non-numeric Cp raises nothing and leaves Text1 and FormulaVentoAux
// empty.
TEST_F(WindDialog, LoadsWithItsInitialTextsAndComputesNothingUntilAsked) {
    sovrcar_vento d(record, prompter);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Carico da Vento"));
    EXPECT_EQ(d.size(), QSize(560, 491));
    EXPECT_EQ(d.SSTab1->currentIndex(), 0);
    EXPECT_EQ(d.Text7->text(), QStringLiteral("750"));
    EXPECT_EQ(d.Text4->text(), QStringLiteral("50,00"));
    EXPECT_EQ(d.Text3->text(), QStringLiteral("4,00"));
    EXPECT_EQ(d.Text5->text(), QStringLiteral("1,00"));
    EXPECT_EQ(d.Text15->text(), QStringLiteral("1,00"));
    EXPECT_EQ(d.Text16->text(), QStringLiteral("0,4"));
    EXPECT_TRUE(d.OptZona[4]->isChecked());
    EXPECT_TRUE(d.OptClasse[4]->isChecked());
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.OptClasse[k]->text(), QString(QChar(u'A' + k - 1)));
    EXPECT_TRUE(d.Command1->isDefault());

    fillStartUp(d);
    d.Text16->setText(QStringLiteral("x"));  // not shown yet: no computation, no message
    EXPECT_TRUE(d.Text1->text().isEmpty());
    EXPECT_TRUE(d.FormulaVentoAux.isEmpty());
    EXPECT_FALSE(d.isShownOnce());
}

// Worked start-up case: zone 4 at 750 m gives vb 33 m/s and category IV with ce 1,634212. qb =
// 0,5·1,25·33² = 680,63 N/m², shown as 68,06 daN/mq, and p = 680,63·1,634212·0,4·1 = 444,91 N/m²,
// shown as 44,49 daN/mq.
TEST_F(WindDialog, StartUpComputation) {
    sovrcar_vento d(record, prompter);
    fillStartUp(d);
    d.Calcola_P();
    EXPECT_EQ(d.Text10->text(), QStringLiteral("33"));
    EXPECT_EQ(d.Text11->text(), QStringLiteral("IV"));
    EXPECT_EQ(d.Text13->text(), QStringLiteral("1,634212"));
    EXPECT_EQ(d.Text6->text(), QStringLiteral("(1/2)·D·Vp² = 0.5·1,25·33,00² = 680,63 N/m²"));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("68,06"));
    EXPECT_EQ(d.FormulaVentoAux,
              QStringLiteral("qb·Ce·Cp·Cd =680,63·1,63·0,40·1,00 = 444,91 N/m²"));
    EXPECT_EQ(d.Text8->text(), d.FormulaVentoAux + QStringLiteral(" (daN/mq)"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("44,49"));
    EXPECT_NEAR(d.CarVentoAux, 44.4914f, 1e-4);

    // Calcola_CoefEsp alone gives the same category and coefficient.
    d.Text11->clear();
    d.Text13->clear();
    d.Calcola_CoefEsp();
    EXPECT_EQ(d.Text11->text(), QStringLiteral("IV"));
    EXPECT_EQ(d.Text13->text(), QStringLiteral("1,634212"));
}

// Once shown, each step's change recomputes at once, and the category and load are checked after
// it. Steps that leave the category unchanged can still change the load, through the height or Cp.
// The last step selects class A at distance 0, which gives no category and a load of 0,00.
TEST_F(WindDialog, OnceShownEveryChangeRecomputes) {
    sovrcar_vento d(record, prompter);
    fillStartUp(d);
    d.Calcola_P();
    d.show();
    ASSERT_TRUE(d.isShownOnce());
    struct Step {
        std::function<void()> act;
        const char* category;
        const char* p;
    } steps[] = {
        {[&] { d.OptZona[1]->click(); }, "IV", "25,53"},
        {[&] { d.OptClasse[4]->click(); }, "III", "28,39"},
        {[&] { d.Text4->setText(QStringLiteral("40")); }, "III", "28,39"},
        {[&] { d.Text3->setText(QStringLiteral("10")); }, "III", "33,40"},
        {[&] { d.Text7->setText(QStringLiteral("800")); }, "IV", "27,86"},
        {[&] { d.Text16->setText(QStringLiteral("1")); }, "IV", "69,65"},
        {[&] { d.OptZona[2]->click(); }, "III", "88,59"},
        {[&] { d.Text7->setText(QStringLiteral("500")); }, "II", "91,89"},
        {[&] { d.OptZona[1]->click(); }, "II", "91,89"},
        {[&] { d.Text4->setText(QStringLiteral("0")); }, "I", "108,46"},
        {[&] { d.OptClasse[1]->click(); }, "", "0,00"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(d.Text11->text(), QString::fromUtf8(s.category));
        EXPECT_EQ(d.Text1->text(), QString::fromUtf8(s.p));
    }
}

// An empty Cd stops the computation with its message, and the four output fields are emptied.
// Restoring Cd and then entering a non-numeric height raises the height message, selects the bad
// text for correction, and brings the total to two beeps.
TEST_F(WindDialog, AFieldThatIsNotANumberStopsWithItsMessage) {
    sovrcar_vento d(record, prompter);
    fillStartUp(d);
    d.Calcola_P();
    d.show();
    prompter.answerMessage().answerMessage();
    d.Text15->setText(QString());
    EXPECT_EQ(prompter.messages().value(0),
              QStringLiteral("Inserire Coefficiente Dinamico con formato numerico corretto"));
    EXPECT_TRUE(prompter.shown().value(0).title.isEmpty());  // the program's title
    for (QLineEdit* f : {d.Text6, d.Text2, d.Text8, d.Text1}) EXPECT_TRUE(f->text().isEmpty());
    // The public results keep the last completed computation.
    EXPECT_NEAR(d.CarVentoAux, 44.4914f, 1e-4);
    EXPECT_FALSE(d.FormulaVentoAux.isEmpty());

    d.Text15->setText(QStringLiteral("1"));
    d.Text3->setText(QStringLiteral("alto"));
    EXPECT_EQ(prompter.messages().value(1),
              QStringLiteral("Inserire Altezza Edificio con formato numerico corretto"));
    EXPECT_EQ(d.Text3->selectedText(), QStringLiteral("alto"));
    EXPECT_EQ(prompter.beeps(), 2);
}

// For every one of the 12 map areas, another zone is checked first, the area is clicked, and the
// test checks both that its zone is chosen and that the point maps back to the same area index.
TEST_F(WindDialog, MapAreasAndRegionCaptionsChooseZones) {
    sovrcar_vento d(record, prompter);
    const auto& areas = d.Mappa->map().areas();
    ASSERT_EQ(areas.size(), 12);
    for (int i = 0; i < areas.size(); ++i) {
        d.OptZona[9 - (areas[i].zone % 9)]->setChecked(true);  // another zone first
        QTest::mouseClick(d.Mappa, Qt::LeftButton, {}, d.Mappa->widgetPointOf(i));
        EXPECT_EQ(d.chosenZone(), areas[i].zone) << areas[i].toolTip.toStdString();
        EXPECT_EQ(d.Mappa->areaAtWidgetPoint(d.Mappa->widgetPointOf(i)), i);
    }
    // With OptZona[7] disabled, a click on area 6 leaves zone 1 chosen.
    d.OptZona[7]->setEnabled(false);
    d.OptZona[1]->setChecked(true);
    QTest::mouseClick(d.Mappa, Qt::LeftButton, {}, d.Mappa->widgetPointOf(6));  // Liguria
    EXPECT_EQ(d.chosenZone(), 1);
}

// The altitude field keeps digits only, so "7.5,0" becomes 750; every coefficient and length field
// turns a dot into the decimal comma.
TEST_F(WindDialog, KeyRules) {
    sovrcar_vento d(record, prompter);
    d.Text7->clear();
    QTest::keyClicks(d.Text7, QStringLiteral("7.5,0"));
    EXPECT_EQ(d.Text7->text(), QStringLiteral("750"));
    for (QLineEdit* f : {d.Text3, d.Text4, d.Text5, d.Text15, d.Text16}) {
        f->clear();
        QTest::keyClicks(f, QStringLiteral("0.5"));
        EXPECT_EQ(f->text(), QStringLiteral("0,5"));
    }
}

// The Cp button toggles the pressure-coefficient figure on the Cp tab (index 2). When shown, the
// figure sits at the page's left edge, 13 px below the bottom of Text16, in page coordinates.
TEST_F(WindDialog, StarButtonShowsThePressureCoefficientsUnderCp) {
    sovrcar_vento d(record, prompter);
    d.show();
    d.SSTab1->setCurrentIndex(2);
    EXPECT_FALSE(d.FiguraCp->isVisible());
    d.CommandCp->click();
    EXPECT_TRUE(d.FiguraCp->isVisible());
    const QWidget* page = d.FiguraCp->parentWidget();
    EXPECT_EQ(d.FiguraCp->x(), 0);
    EXPECT_EQ(d.FiguraCp->y(), d.Text16->mapTo(page, QPoint(0, d.Text16->height())).y() + 13);
    d.CommandCp->click();
    EXPECT_FALSE(d.FiguraCp->isVisible());
}

// With snow active at 800 m, Applica refuses the dialog's 750 m. It brings tab 0 forward from tab
// 2, selects the altitude text, and leaves VentoAttivo at 0.
TEST_F(WindDialog, ApplicaHandsBackTheLastComputation) {
    record.NeveAttiva = 1;
    record.QuotaSlm = 800;
    sovrcar_vento d(record, prompter);
    fillStartUp(d);
    d.Calcola_P();
    QSignalSpy accepted(&d, &QDialog::accepted);

    prompter.answerMessage();
    d.SSTab1->setCurrentIndex(2);  // the user is on another tab
    d.Command1->click();
    EXPECT_EQ(accepted.count(), 0);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].title, QStringLiteral("Errore Altezza Livello Mare"));
    // The refused altitude is shown: its tab comes forward.
    EXPECT_EQ(d.SSTab1->currentIndex(), 0);
    EXPECT_EQ(prompter.shown()[0].style, platform::vbOKOnly | platform::vbCritical);
    EXPECT_EQ(prompter.shown()[0].text,
              QStringLiteral("Impossibile Procedere, l'Altezza sul Livello del mare indicata per "
                             "il calcolo dell'azione della Neve è diversa da quella indicata per "
                             "l'azione del Vento.\nHsl(mare) = 800,00"));
    EXPECT_EQ(d.Text7->selectedText(), QStringLiteral("750"));
    EXPECT_EQ(record.VentoAttivo, 0);

    // handBack keeps the field texts as typed ("1", "0,4"), the zone as a number ("4"), the class
    // letter, and the computed vb of 34 m/s at 800 m.
    d.Text7->setText(QStringLiteral("800"));  // not shown: Applica computes it
    d.Command1->click();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(record.VentoAttivo, 1);
    EXPECT_EQ(record.QuotaSlm, 800.0f);
    const WindHandBack& h = d.handBack;
    EXPECT_EQ(h.hslm, QStringLiteral("800"));
    EXPECT_EQ(h.formula, d.FormulaVentoAux);
    EXPECT_EQ(h.value, QStringLiteral("47,23"));
    EXPECT_EQ(h.zona, QStringLiteral("4"));
    EXPECT_EQ(h.classe, QStringLiteral("B"));
    EXPECT_EQ(h.distanza, QStringLiteral("50"));
    EXPECT_EQ(h.altezza, QStringLiteral("6"));
    EXPECT_EQ(h.categoria, QStringLiteral("IV"));
    EXPECT_EQ(h.ce, QStringLiteral("1,634212"));
    EXPECT_EQ(h.ct, QStringLiteral("1"));
    EXPECT_EQ(h.cd, QStringLiteral("1"));
    EXPECT_EQ(h.cp, QStringLiteral("0,4"));
    EXPECT_EQ(h.vb, QStringLiteral("34"));
}

// Applica runs the same field checks as a live edit, so an empty Cd keeps the dialog open, raises
// its message, and writes nothing back.
TEST_F(WindDialog, ApplicaWithAFieldThatIsNotANumberStaysOpen) {
    sovrcar_vento d(record, prompter);
    fillStartUp(d);
    d.Calcola_P();
    d.Text15->setText(QString());
    QSignalSpy accepted(&d, &QDialog::accepted);
    prompter.answerMessage();
    d.Command1->click();
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(prompter.messages().value(0),
              QStringLiteral("Inserire Coefficiente Dinamico con formato numerico corretto"));
    EXPECT_EQ(record.VentoAttivo, 0);
    EXPECT_TRUE(d.handBack.formula.isEmpty());
}

// Annulla rejects the dialog, leaves handBack empty and does not set VentoAttivo.
TEST_F(WindDialog, AnnullaHandsNothingBack) {
    sovrcar_vento d(record, prompter);
    QSignalSpy rejected(&d, &QDialog::rejected);
    d.Command2->click();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(d.handBack.formula.isEmpty());
    EXPECT_EQ(record.VentoAttivo, 0);
}
