/*
 * Tests the snow-load dialog sovrcar_neve as a whole, driving its widgets the way a user would and
 * reading back the texts it computes. Each test builds the dialog on a fresh DatiAnalisi record
 * and a ScriptedPrompter, so message boxes are answered from a script instead of blocking. Every
 * edit of a field recomputes the outputs straight away. Applica writes the altitude and NeveAttiva
 * into the record and fills handBack, while Annulla leaves both untouched. A test that expects a
 * message must script one answer per message before the action.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "ClimateWidgets.h"
#include "Prompter.h"
#include "sovrcar_neve.h"

namespace {

// One application for the executable's dialogs (headless).
class SnowDialog : public testing::Test {
protected:
    // Any prompt that was not scripted is reported as a test failure instead of waiting for a
    // click, so a dialog that shows a message a test did not expect fails that test.
    SnowDialog() {
        prompter.setOnUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    // Each answer scripted with answerMessage must have been used by the end of the test, so a
    // missing message fails as surely as an extra one.
    void TearDown() override { EXPECT_TRUE(prompter.allAnswered()); }

    // Shared analysis data handed to the dialog by reference; tests that need another altitude or
    // the wind flag set it before constructing the dialog, because the dialog reads it at
    // construction and writes it back on Applica.
    DatiAnalisi record;
    platform::ScriptedPrompter prompter;
};

}  // namespace

// With zone III (Option3) at 750 m, qsk is 174,99 and qs is 0,80·174,99·1,00·1,00 = 139,99…, shown
// as 140,00; the formula line carries the altitude written into it.
TEST_F(SnowDialog, LoadsWithTheStartUpValues) {
    sovrcar_neve d(record, prompter);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Carico da neve"));
    EXPECT_EQ(d.size(), QSize(560, 531));
    EXPECT_EQ(d.SSTab1->currentIndex(), 0);
    EXPECT_EQ(d.Text7->text(), QStringLiteral("750"));
    EXPECT_EQ(d.Text3->text(), QStringLiteral("1,00"));
    EXPECT_EQ(d.Text4->text(), QStringLiteral("1,00"));
    EXPECT_EQ(d.Text9->text(), QString());
    EXPECT_EQ(d.Text5->text(), QStringLiteral("0,80"));
    EXPECT_TRUE(d.Option3->isChecked());
    EXPECT_TRUE(d.Option6->isChecked());
    EXPECT_TRUE(d.Option5->isChecked());
    EXPECT_EQ(d.Text6->text(), QStringLiteral("0,51·[1+(750/481)²] (daN/mq)"));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("174,99"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("140,00"));
    EXPECT_TRUE(d.Command1->isDefault());
    EXPECT_EQ(d.Command1->text(), QStringLiteral("Applica"));
    EXPECT_EQ(d.Command2->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(d.Copertura->pitches(), 1);
}

// Zone II (Option2) uses a fixed qsk of 100,00 up to 200 m, with the formula written as "1.00"; at
// 201 m the altitude formula takes over and qsk drops to 99,84, so qs = 0,80·99,84 = 79,87.
TEST_F(SnowDialog, WorkedValuesThroughTheControls) {
    sovrcar_neve d(record, prompter);
    d.Option2->click();
    d.Text7->setText(QStringLiteral("200"));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("100,00"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("80,00"));
    EXPECT_EQ(d.Text6->text(), QStringLiteral("1.00 (daN/mq)"));
    d.Text7->setText(QStringLiteral("201"));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("99,84"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("79,87"));

    // Option1 with 1000 m gives qsk 401,27 and qs 0,80·401,27 = 321,02; Text8 nests the zone
    // formula inside the whole line mu·[qsk]·ce·ct.
    d.Option1->click();
    d.Text7->setText(QStringLiteral("1000"));
    EXPECT_EQ(d.Text6->text(), QStringLiteral("1,39·[1+(1000/728)²] (daN/mq)"));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("401,27"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("321,02"));
    EXPECT_EQ(d.Text8->text(), QStringLiteral("0,80·[1,39·[1+(1000/728)²]]·1,00·1,00 (daN/mq)"));

    // No answer is scripted here, so the fixture would fail if this value raised a message.
    d.Text3->setText(QStringLiteral("abc"));  // counts as 0, silently
    EXPECT_EQ(d.Text1->text(), QStringLiteral("0,00"));
}

// Each step acts on one control and then checks mu (Text5) and qs (Text1) against qsk 174,99. For
// example, a 45° slope without parapet gives mu 0,40 and qs 0,40·174,99 = 70,00. Judged by the
// expected values, Option4 keeps mu at 0,80 whatever the slope, while Option5 brings back the
// slope rule, under which 60° and -5° give 0. A mu typed by hand is kept as typed and used
// directly: 0,5·174,99 = 87,50.
TEST_F(SnowDialog, SlopeParapetAndRoofType) {
    sovrcar_neve d(record, prompter);
    struct Step {
        std::function<void()> act;
        const char* mu;
        const char* qs;
    } steps[] = {
        {[&] { d.Text9->setText(QStringLiteral("45")); }, "0,40", "70,00"},
        {[&] { d.Option4->click(); }, "0,80", "140,00"},
        {[&] { d.Text9->setText(QStringLiteral("60")); }, "0,80", "140,00"},
        {[&] { d.Option5->click(); }, "0,00", "0,00"},
        {[&] { d.Text9->setText(QStringLiteral("30")); }, "0,80", "140,00"},
        {[&] { d.Text9->setText(QStringLiteral("-5")); }, "0,00", "0,00"},
        {[&] { d.Option4->click(); }, "0,80", "140,00"},
        {[&] { d.Option7->click(); }, "0,80", "140,00"},
        {[&] { d.Text5->setText(QStringLiteral("0,5")); }, "0,5", "87,50"},  // by hand
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(d.Text5->text(), QString::fromUtf8(s.mu));
        EXPECT_EQ(d.Text1->text(), QString::fromUtf8(s.qs));
    }
    // After the Option7 click the roof drawing reports two pitches, against one at start-up.
    EXPECT_EQ(d.Copertura->pitches(), 2);
}

// Two answers are scripted: one for the negative altitude and one for the non-numeric one.
// Emptying the field raises no message and no beep. In all three cases qs keeps 140,00, the value
// from the last accepted altitude.
TEST_F(SnowDialog, RefusedAltitudesKeepTheOutputs) {
    sovrcar_neve d(record, prompter);
    prompter.answerMessage().answerMessage();
    d.Text7->setText(QStringLiteral("-5"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("140,00"));
    d.Text7->setText(QStringLiteral("abc"));
    EXPECT_EQ(d.Text1->text(), QStringLiteral("140,00"));
    d.Text7->setText(QString());  // emptied: nothing at all
    EXPECT_EQ(d.Text1->text(), QStringLiteral("140,00"));
    EXPECT_EQ(prompter.messages(),
              QStringList({QStringLiteral("Inserire Altezza Livello Mare : valore positivo"),
                           QStringLiteral("Inserire Altezza Livello Mare con formato numerico "
                                          "corretto.")}));
    EXPECT_EQ(prompter.beeps(), 2);
}

// Typed keys are filtered as they arrive: the altitude field keeps digits only, so "1.2,5" becomes
// 125, while the coefficient and slope fields turn a dot into the decimal comma. The slope typed
// in this way still recomputes mu, here to 0,40 for 45°.
TEST_F(SnowDialog, KeyRules) {
    sovrcar_neve d(record, prompter);
    d.Text7->clear();
    QTest::keyClicks(d.Text7, QStringLiteral("1.2,5"));
    EXPECT_EQ(d.Text7->text(), QStringLiteral("125"));
    d.Text3->clear();
    QTest::keyClicks(d.Text3, QStringLiteral("0.9"));
    EXPECT_EQ(d.Text3->text(), QStringLiteral("0,9"));
    d.Text9->clear();
    QTest::keyClicks(d.Text9, QStringLiteral("45.0"));
    EXPECT_EQ(d.Text9->text(), QStringLiteral("45,0"));
    EXPECT_EQ(d.Text5->text(), QStringLiteral("0,40"));
}

TEST_F(SnowDialog, ProvinceListsAndMapChooseZones) {
    sovrcar_neve d(record, prompter);
    // ProvinceList[i] is expected to check options[i]; the list order pairs each province list
    // with one zone option.
    QRadioButton* options[4] = {d.Option1, d.Option9, d.Option2, d.Option3};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(d.ProvinceList[i], Qt::LeftButton);
        EXPECT_TRUE(options[i]->isChecked()) << i;
    }
    // With Option9 disabled, clicking its province list changes nothing, so Option3, checked by
    // the last step of the loop, stays checked.
    d.Option9->setEnabled(false);
    QTest::mouseClick(d.ProvinceList[1], Qt::LeftButton);
    EXPECT_TRUE(d.Option3->isChecked());

    // Map areas: a region of one zone chooses it; a region of several chooses nothing.
    const auto& areas = d.Mappa->map().areas();
    ASSERT_FALSE(areas.isEmpty());
    // Indexed by an area's zone number: zones 1 and 2 both check Option1, and zone 0 marks an area
    // spanning several zones.
    QRadioButton* const byZone[5] = {d.Option1, d.Option1, d.Option9, d.Option2, d.Option3};
    for (int i = 0; i < areas.size(); ++i) {
        // Option1 is checked before every click. For a zone-0 area, the test checks that it stays
        // checked and that a province menu opened instead.
        d.Option1->click();
        QTest::mouseClick(d.Mappa, Qt::LeftButton, {}, d.Mappa->widgetPointOf(i));
        EXPECT_TRUE(byZone[areas[i].zone]->isChecked()) << areas[i].toolTip.toStdString();
        EXPECT_EQ(areas[i].zone == 0, !d.MenuProvince.isNull()) << areas[i].toolTip.toStdString();
        // The popup menu is closed and pending events are processed, so the next area click starts
        // with no menu open.
        if (d.MenuProvince) d.MenuProvince->close();
        QApplication::processEvents();
    }
}

// The record starts at 750 m with wind inactive, so no conflict check applies and the new altitude
// of 200 m is accepted. handBack carries the texts shown, the zone code "II", two pitches and the
// parapet flag, and the record takes the new altitude and NeveAttiva = 1.
TEST_F(SnowDialog, ApplicaHandsBackAndCloses) {
    record.QuotaSlm = 750;
    sovrcar_neve d(record, prompter);
    QSignalSpy accepted(&d, &QDialog::accepted);
    d.Option2->click();
    d.Text7->setText(QStringLiteral("200"));
    d.Option7->click();
    d.Option4->click();
    d.Command1->click();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(d.handBack.formula, QStringLiteral("0,80·[1.00]·1,00·1,00 (daN/mq)"));
    EXPECT_EQ(d.handBack.value, QStringLiteral("80,00"));
    EXPECT_EQ(d.handBack.hslm, QStringLiteral("200"));
    EXPECT_EQ(d.handBack.zona, QStringLiteral("II"));
    EXPECT_EQ(d.handBack.mu, QStringLiteral("0,80"));
    EXPECT_EQ(d.handBack.ce, QStringLiteral("1,00"));
    EXPECT_EQ(d.handBack.ct, QStringLiteral("1,00"));
    EXPECT_EQ(d.handBack.nFalde, 2);
    EXPECT_EQ(d.handBack.parapetto, 1);
    EXPECT_EQ(record.QuotaSlm, 200.0f);
    EXPECT_EQ(record.NeveAttiva, 1);
}

// With wind included at 800 m, Applica refuses the dialog's 750 m with a critical OK-only box. It
// selects the altitude text for correction, beeps once and leaves the record unchanged. Once the
// altitude matches 800, the same button accepts.
TEST_F(SnowDialog, ApplicaRefusesAnotherAltitudeWhileWindIsIncluded) {
    record.VentoAttivo = 1;
    record.QuotaSlm = 800;
    sovrcar_neve d(record, prompter);
    QSignalSpy accepted(&d, &QDialog::accepted);
    prompter.answerMessage();
    d.Command1->click();
    EXPECT_EQ(accepted.count(), 0);
    ASSERT_EQ(prompter.shown().size(), 1);
    const auto& shown = prompter.shown().first();
    EXPECT_EQ(shown.title, QStringLiteral("Errore Altezza Livello Mare"));
    EXPECT_EQ(shown.style, platform::vbOKOnly | platform::vbCritical);
    EXPECT_EQ(shown.text,
              QStringLiteral("Impossibile Procedere, l'Altezza sul Livello del mare indicata per "
                             "il calcolo dell'azione del vento è diversa da quella indicata per "
                             "l'azione della neve.\nHsl(vento) = 800,00"));
    EXPECT_EQ(d.Text7->selectedText(), QStringLiteral("750"));
    EXPECT_EQ(record.QuotaSlm, 800.0f);
    EXPECT_EQ(record.NeveAttiva, 0);
    EXPECT_EQ(prompter.beeps(), 1);

    d.Text7->setText(QStringLiteral("800"));
    d.Command1->click();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(record.NeveAttiva, 1);
}

// Three answers are scripted. Typing "-5" raises the first message from the field itself, and
// Applica repeats the negative-value message. After the field is emptied, which on its own raises
// nothing, Applica reports the non-numeric format.
TEST_F(SnowDialog, ApplicaRefusesAnAltitudeTheFieldRefused) {
    sovrcar_neve d(record, prompter);
    QSignalSpy accepted(&d, &QDialog::accepted);
    prompter.answerMessage().answerMessage().answerMessage();
    d.Text7->setText(QStringLiteral("-5"));
    d.Command1->click();
    d.Text7->setText(QString());
    d.Command1->click();
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(record.QuotaSlm, 750.0f);
    EXPECT_EQ(record.NeveAttiva, 0);
    EXPECT_EQ(prompter.messages().value(1),
              QStringLiteral("Inserire Altezza Livello Mare : valore positivo"));
    EXPECT_EQ(prompter.messages().value(2),
              QStringLiteral("Inserire Altezza Livello Mare con formato numerico corretto."));
}

// Annulla rejects the dialog: a changed altitude never reaches the record and handBack stays
// empty.
TEST_F(SnowDialog, AnnullaHandsNothingBack) {
    sovrcar_neve d(record, prompter);
    QSignalSpy rejected(&d, &QDialog::rejected);
    d.Text7->setText(QStringLiteral("900"));
    d.Command2->click();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(d.handBack.formula.isEmpty());
    EXPECT_EQ(record.QuotaSlm, 750.0f);
    EXPECT_EQ(record.NeveAttiva, 0);
}
