/*
 * Exercises the snow and wind dialogs and the place field under the two code editions. A fixture
 * holds one DatiAnalisi record and a ScriptedPrompter. The prompter turns any unexpected prompt
 * into a test failure, and at teardown every scripted answer must have been used. A test must
 * therefore queue an answer with `answerMessage` before the step that shows a message, and must
 * not queue one that is never asked for. Tests drive widgets directly (text edits, button clicks,
 * mouse clicks on the zone map, province menu actions), then check radio buttons, labels, and the
 * `handBack` values set on accept. `areaOf` finds a map area by its region name so that clicks can
 * be aimed at it.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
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
#include "sovrcar_vento.h"

using climate::Norm;

namespace {

class EditionDialogs : public testing::Test {
protected:
    EditionDialogs() {
        // Any prompt the test did not script is reported through ADD_FAILURE, so the test goes on
        // but fails.
        prompter.setOnUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    // A queued answer that was never consumed means an expected message did not appear.
    void TearDown() override { EXPECT_TRUE(prompter.allAnswered()); }

    // Gives the wind dialog a full set of 2008 inputs (zone button 4, class button 2 and the text
    // fields). From these, `Calcola_P` yields the Text2 of "68,06" that the wind test expects.
    static void fillStartUp(sovrcar_vento& d) {
        d.OptZona[4]->setChecked(true);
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

// Linear search over the map's areas. It returns -1 when no area carries the region name, and
// callers turn that into an ASSERT saying the map was not built in.
int areaOf(const climate::ZoneMapWidget* map, const char* region) {
    const auto& areas = map->map().areas();
    for (int i = 0; i < areas.size(); ++i)
        if (areas[i].region == QLatin1String(region)) return i;
    return -1;
}

}  // namespace

// Veneto holds provinces of different zones, so clicking it leaves zone III checked and opens a
// menu of its provinces instead. Picking Belluno at 500 m sets Option1, names the province in
// TxtLuogo and gives Text2 "204,57".
TEST_F(EditionDialogs, ClickingAMixedRegionOffersItsProvinces) {
    sovrcar_neve d(record, prompter);
    d.show();
    d.Text7->setText(QStringLiteral("500"));
    const int veneto = areaOf(d.Mappa, "Veneto");
    ASSERT_GE(veneto, 0) << "the map of Italy was not built in";
    QTest::mouseClick(d.Mappa, Qt::LeftButton, {}, d.Mappa->widgetPointOf(veneto));
    // No zone is chosen by the region: zone III stays until a province is picked.
    EXPECT_TRUE(d.Option3->isChecked());
    ASSERT_FALSE(d.MenuProvince.isNull());
    QAction* belluno = nullptr;
    int provinces = 0;
    for (QAction* a : d.MenuProvince->actions()) {
        // Separators and entries without data are skipped, so only province entries count toward
        // the 7.
        if (a->isSeparator() || !a->data().isValid()) continue;
        ++provinces;
        if (a->data().toString() == QLatin1String("BL")) belluno = a;
    }
    EXPECT_EQ(provinces, 7);
    ASSERT_NE(belluno, nullptr);
    EXPECT_TRUE(belluno->text().contains(QStringLiteral("Alpina")))
        << belluno->text().toStdString();
    belluno->trigger();
    EXPECT_TRUE(d.Option1->isChecked());
    EXPECT_EQ(d.TxtLuogo->text(), QStringLiteral("Provincia di Belluno (BL)"));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("204,57"));
}

// The default edition is 2008, where L'Aquila at 700 m falls under Option3 with "159,01".
// Switching to 2018 moves the same place to Option2 and recomputes Text2 to "265,02", the same
// values as the CLI cases.
TEST_F(EditionDialogs, SnowPlaceChoosesTheZoneOfTheEdition) {
    sovrcar_neve d(record, prompter);
    d.Text7->setText(QStringLiteral("700"));
    EXPECT_EQ(d.norm(), Norm::DM2008);
    // Lowercase input is accepted, and TxtLuogo is rewritten to the canonical "L'Aquila (AQ)".
    EXPECT_TRUE(d.setPlaceText(QStringLiteral("l'aquila")));
    EXPECT_EQ(d.TxtLuogo->text(), QStringLiteral("L'Aquila (AQ)"));
    EXPECT_TRUE(d.Option3->isChecked());
    EXPECT_EQ(d.Text2->text(), QStringLiteral("159,01"));
    EXPECT_TRUE(d.ProvinceList[3]->text().contains(QStringLiteral("L'Aquila")));

    d.setNorm(Norm::DM2018);
    EXPECT_TRUE(d.Option2->isChecked());
    EXPECT_EQ(d.Text2->text(), QStringLiteral("265,02"));
    EXPECT_TRUE(d.LblLuogo->text().contains(QStringLiteral("D.M. 17/01/2018")));
    // The lists follow the 2018 code: L'Aquila is now in zone II, new provinces are named.
    EXPECT_TRUE(d.ProvinceList[2]->text().contains(QStringLiteral("L'Aquila")));
    EXPECT_FALSE(d.ProvinceList[3]->text().contains(QStringLiteral("L'Aquila")));
    EXPECT_TRUE(d.ProvinceList[1]->text().contains(QStringLiteral("Monza-Brianza")));
    EXPECT_TRUE(d.ProvinceList[2]->text().contains(QStringLiteral("Barletta-Andria-Trani")));

    // A zone chosen by hand lets go of the place.
    d.Option3->click();
    EXPECT_TRUE(d.TxtLuogo->text().isEmpty());
    EXPECT_FALSE(d.place().isValid());

    // A shared name asks for the province; the zone stays as it was.
    EXPECT_FALSE(d.setPlaceText(QStringLiteral("Peglio")));
    EXPECT_TRUE(d.LblLuogo->text().contains(QStringLiteral("CO, PU")));
    EXPECT_TRUE(d.Option3->isChecked());
    EXPECT_TRUE(d.setPlaceText(QStringLiteral("Peglio (PU)")));
    EXPECT_TRUE(d.Option9->isChecked());  // Pesaro e Urbino: I-Mediterranea

    // Above 1500 m the note says the code asks for local data.
    EXPECT_FALSE(d.LblQuota->isVisibleTo(&d));
    // The LblQuota note is hidden at 700 m and appears once the altitude passes 1500 m.
    d.Text7->setText(QStringLiteral("1600"));
    EXPECT_TRUE(d.LblQuota->isVisibleTo(&d));
    EXPECT_TRUE(d.LblQuota->text().contains(QStringLiteral("1500 m")));

    QSignalSpy accepted(&d, &QDialog::accepted);
    d.Text7->setText(QStringLiteral("700"));
    d.Command1->click();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(d.handBack.norma, QStringLiteral("2018"));
    EXPECT_EQ(d.handBack.luogo, QStringLiteral("Peglio (PU)"));
    // The Option9 zone is handed back as "Im", with the edition as "2018" and the place text as it
    // was entered.
    EXPECT_EQ(d.handBack.zona, QStringLiteral("Im"));
}

// Each case builds a fresh dialog and queues one answer before `setPlaceText`, because that call
// asks the question about Capo Teulada. Yes gives zone 5, No gives 6, and Cancel leaves zone 4
// checked.
TEST_F(EditionDialogs, SardiniaAsksForTheSideOfTheLine) {
    struct Case {
        int answer;
        int zone;
    } cases[] = {{platform::vbYes, 5}, {platform::vbNo, 6}, {platform::vbCancel, 4}};
    for (const Case& c : cases) {
        sovrcar_vento d(record, prompter);
        prompter.answerMessage(c.answer);
        EXPECT_TRUE(d.setPlaceText(QStringLiteral("Nuoro")));
        EXPECT_TRUE(d.OptZona[c.zone]->isChecked()) << c.answer;
        EXPECT_TRUE(prompter.shown().last().text.contains(QStringLiteral("Capo Teulada")));
    }
    // Loading a saved place does not ask: the zone 5 or 6 it was saved with stays.
    sovrcar_vento d(record, prompter);
    d.OptZona[6]->setChecked(true);
    // The false argument suppresses the question, so no answer is queued and the zone 6 set by
    // hand survives.
    EXPECT_TRUE(d.setPlaceText(QStringLiteral("Nuoro (NU)"), false));
    EXPECT_TRUE(d.OptZona[6]->isChecked());
    // Places of one zone choose it; a minor island is zone 9.
    EXPECT_TRUE(d.setPlaceText(QStringLiteral("Lipari")));
    EXPECT_TRUE(d.OptZona[9]->isChecked());
    // A bare province code is accepted as a place: "TS" selects zone 8.
    EXPECT_TRUE(d.setPlaceText(QStringLiteral("TS")));
    EXPECT_TRUE(d.OptZona[8]->isChecked());
    // Clicking a zone by hand drops the place, as in the snow dialog.
    d.OptZona[1]->click();
    EXPECT_FALSE(d.place().isValid());
}

TEST_F(EditionDialogs, WindUnder2018ShowsTheReturnPeriodAndNamesQr) {
    sovrcar_vento d(record, prompter);
    fillStartUp(d);
    d.show();
    // Under 2008 the return-period field Text17 stays hidden, and the dialog computes with the
    // inputs from `fillStartUp`.
    d.Calcola_P();
    EXPECT_TRUE(d.Text17->isHidden());
    EXPECT_EQ(d.Text2->text(), QStringLiteral("68,06"));
    EXPECT_TRUE(d.LblZona->text().contains(QStringLiteral("k<sub>a</sub> = 0,020")));
    // Switching to 2018 updates the zone label, shows Text17 and recomputes Text10 and Text2.
    // Text18 starts at "1" until a return period is typed.
    d.setNorm(Norm::DM2018);
    EXPECT_TRUE(d.LblZona->text().contains(QStringLiteral("k<sub>s</sub> = 0,36")));
    EXPECT_TRUE(d.LblZona->text().contains(QStringLiteral("= 1,18")));
    EXPECT_FALSE(d.Text17->isHidden());
    EXPECT_TRUE(d.Text17->isEnabled());
    EXPECT_EQ(d.Text10->text(), QStringLiteral("33,04"));
    EXPECT_EQ(d.Text18->text(), QStringLiteral("1"));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("68,23"));
    EXPECT_TRUE(d.Text6->text().startsWith(QStringLiteral("(1/2)·ρ·vr²")));
    // A return period of 10 gives the same 0,9031425 and 55,65 as the CLI, with Text19 rounded to
    // 29,83983.
    d.Text17->setText(QStringLiteral("10"));
    EXPECT_EQ(d.Text18->text(), QStringLiteral("0,9031425"));
    EXPECT_EQ(d.Text19->text(), QStringLiteral("29,83983"));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("55,65"));

    // A return period the formula cannot take: its message, and its tab comes forward.
    d.SSTab1->setCurrentIndex(0);
    prompter.answerMessage();
    d.Text17->setText(QStringLiteral("1"));
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_TRUE(prompter.shown().last().text.contains(QStringLiteral("Periodo di Ritorno")));
    EXPECT_EQ(d.SSTab1->currentIndex(), 2);

    // The value is set back to a valid 10 before accepting, and that value is handed back as `tr`.
    d.Text17->setText(QStringLiteral("10"));
    QSignalSpy accepted(&d, &QDialog::accepted);
    d.Command1->click();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(d.handBack.norma, QStringLiteral("2018"));
    EXPECT_EQ(d.handBack.tr, QStringLiteral("10"));
    EXPECT_TRUE(d.handBack.formula.startsWith(QStringLiteral("qr·Ce·Cp·Cd =")));
}

// The completer matches regardless of case and folds accents and apostrophes: "forli" finds
// "Forlì", and "laquila" finds "L'Aquila". Municipalities and "Provincia di …" entries share one
// list, capped at 60 rows. A single letter offers nothing.
TEST_F(EditionDialogs, PlaceFieldCompletesWithAccentsAndApostrophesFolded) {
    climate::PlaceEdit field;
    QCompleter* completer = field.placeCompleter();
    ASSERT_NE(completer, nullptr);
    // Refills the completer for `typed` and reads column 0 of every completion row in order.
    auto offered = [&](const char* typed) {
        field.showMatches(QString::fromUtf8(typed));
        QStringList texts;
        QAbstractItemModel* m = completer->completionModel();
        for (int r = 0; r < m->rowCount(); ++r) texts << m->index(r, 0).data().toString();
        return texts;
    };
    struct Case {
        const char* typed;
        QStringList first;  // the list begins with these, in this order
        QStringList also;
    } cases[] = {
        {"forli", {"Forlì (FC)"}, {"Forlì del Sannio (IS)", "Provincia di Forlì-Cesena (FC)"}},
        {"FORLÌ", {"Forlì (FC)"}, {}},
        {"reggio",
         {},
         {"Reggio nell'Emilia (RE)", "Reggio di Calabria (RC)", "Reggiolo (RE)",
          "Provincia di Reggio Emilia (RE)"}},
        {"reggio emilia", {"Provincia di Reggio Emilia (RE)"}, {}},
        {"laquila", {"L'Aquila (AQ)", "Provincia di L'Aquila (AQ)"}, {}},
        {"sant'antioco", {"Sant'Antioco (SU)"}, {}},
        {"peglio", {"Peglio (CO)", "Peglio (PU)"}, {}},
        {"bozen", {"Bolzano/Bozen (BZ)"}, {}},
        {"roma", {"Roma (RM)", "Provincia di Roma (RM)"}, {"Romagnano Sesia (NO)"}},
    };
    for (const Case& c : cases) {
        const QStringList texts = offered(c.typed);
        // Only the leading rows are compared in order. An empty `first` sets no order, and `also`
        // entries may appear anywhere.
        EXPECT_EQ(texts.mid(0, c.first.size()), c.first) << c.typed;
        for (const QString& e : c.also)
            EXPECT_TRUE(texts.contains(e)) << c.typed << ": " << e.toStdString();
        EXPECT_LE(texts.size(), 60);
    }
    EXPECT_TRUE(offered("atlantide").isEmpty());
    EXPECT_TRUE(offered("r").isEmpty());  // one letter would list thousands
    // Names that begin with the text come before names that only hold it.
    const QStringList reggio = offered("reggio");
    EXPECT_LT(reggio.indexOf(QStringLiteral("Reggio nell'Emilia (RE)")),
              reggio.indexOf(QStringLiteral("Correggio (RE)")));
    // Enter on the list without a row picked keeps what was typed.
    {
        sovrcar_neve d(record, prompter);
        d.show();
        d.TxtLuogo->setFocus();
        // Typing "Peglio" opens the popup. Enter with no row selected keeps the ambiguous text, so
        // no place is set and LblLuogo lists CO and PU.
        QTest::keyClicks(d.TxtLuogo, QStringLiteral("Peglio"));
        ASSERT_TRUE(d.TxtLuogo->placeCompleter()->popup()->isVisible());
        QTest::keyClick(d.TxtLuogo->placeCompleter()->popup(), Qt::Key_Return);
        EXPECT_FALSE(d.place().isValid());
        EXPECT_TRUE(d.LblLuogo->text().contains(QStringLiteral("CO, PU")));
        // Typing on while the list is open goes on into the field.
        d.TxtLuogo->setText(QStringLiteral("Pegl"));
        d.TxtLuogo->showMatches(QStringLiteral("Pegl"));
        // Keys typed while the popup has focus go on into the field, with the text kept as typed,
        // e.g. "(pu" stays lowercase.
        QTest::keyClicks(d.TxtLuogo->placeCompleter()->popup(), QStringLiteral("io (pu"));
        EXPECT_EQ(d.TxtLuogo->text(), QStringLiteral("Peglio (pu"));
        d.TxtLuogo->clear();
        // Down, then Enter, picks the first row.
        d.TxtLuogo->showMatches(QStringLiteral("Peglio"));
        // Down selects the first row ("Peglio (CO)"), and Enter then commits it as a valid place.
        QTest::keyClick(d.TxtLuogo->placeCompleter()->popup(), Qt::Key_Down);
        QTest::keyClick(d.TxtLuogo->placeCompleter()->popup(), Qt::Key_Return);
        EXPECT_EQ(d.TxtLuogo->text(), QStringLiteral("Peglio (CO)"));
        EXPECT_TRUE(d.place().isValid());
    }
    // The completion chosen goes into the field as shown, and names a place.
    QSignalSpy committed(&field, &climate::PlaceEdit::placeCommitted);
    offered("peglio");
    // Row 1 of the "peglio" list is "Peglio (PU)", by the order in the case table. Activating it
    // must write that text and emit `placeCommitted` once.
    emit completer->activated(completer->completionModel()->index(1, 0).data().toString());
    EXPECT_EQ(field.text(), QStringLiteral("Peglio (PU)"));
    EXPECT_EQ(committed.count(), 1);
    EXPECT_TRUE(climate::lookupPlaceText(field.text()).place.isValid());
}

TEST_F(EditionDialogs, EveryProvinceReachesItsZoneByClickingTheMap) {
    for (const Norm norm : {Norm::DM2008, Norm::DM2018}) {
        sovrcar_neve d(record, prompter);
        d.setNorm(norm);
        d.show();
        // `byZone` is indexed by the snow zone number, from 1 to 4. Slot 0 is unused.
        QRadioButton* const byZone[5] = {nullptr, d.Option1, d.Option9, d.Option2, d.Option3};
        for (const climate::ProvinceInfo& p : climate::provinces()) {
            SCOPED_TRACE(std::string(p.code) + " " + climate::normCode(norm).toStdString());
            const int area = areaOf(d.Mappa, p.region);
            ASSERT_GE(area, 0) << "the map of Italy was not built in";
            // Start from a zone the province is not in, so the click must change it.
            const int zone = static_cast<int>(climate::provinceSnowZone(p, norm));
            (zone == 4 ? d.Option1 : d.Option3)->click();
            QTest::mouseClick(d.Mappa, Qt::LeftButton, {}, d.Mappa->widgetPointOf(area));
            // A region that opens a province menu gets its province's own entry triggered.
            // Otherwise the click alone must have set the zone.
            if (d.MenuProvince) {
                QAction* pick = nullptr;
                for (QAction* a : d.MenuProvince->actions())
                    if (a->data().toString() == QLatin1String(p.code)) pick = a;
                ASSERT_NE(pick, nullptr);
                pick->trigger();
                // The menu is closed and pending events processed, so it is gone before the next
                // province is clicked.
                d.MenuProvince->close();
                QApplication::processEvents();
            }
            EXPECT_TRUE(byZone[zone]->isChecked());
        }
        d.hide();
    }
}
