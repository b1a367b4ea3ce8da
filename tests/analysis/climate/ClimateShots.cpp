// Saves a picture of each tab of both calculators in both editions, to look at the layout:
// climate_dialog_shots OUT_DIR
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>

#include "ClimateWidgets.h"
#include "Prompter.h"
#include "sovrcar_neve.h"
#include "sovrcar_vento.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Pictures go to the directory given as the first argument, or to the current directory when
    // none is given.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    DatiAnalisi record;
    platform::ScriptedPrompter prompter;
    // Steps through every tab of the dialog and grabs only the dialog's own widget; files are
    // named NAME-tabN.png, counting tabs from 1.
    auto shoot = [&](QDialog& d, QTabWidget* tabs, const QString& name) {
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            // Lets the newly current tab be laid out and painted before the grab, so the picture
            // shows that tab and not the previous one.
            QApplication::processEvents();
            d.grab().save(QStringLiteral("%1/%2-tab%3.png").arg(dir, name).arg(t + 1));
        }
    };
    // Each edition gets fresh dialogs, built in inner scopes so each one is destroyed before the
    // next is made; record and prompter are shared by all of them.
    for (const climate::Norm norm : {climate::Norm::DM2008, climate::Norm::DM2018}) {
        const QString edition = climate::normCode(norm);
        {
            sovrcar_neve d(record, prompter);
            d.setNorm(norm);
            d.show();
            shoot(d, d.SSTab1, QStringLiteral("snow-") + edition);
            // A region of several zones offers its provinces.
            const auto& areas = d.Mappa->map().areas();
            for (int i = 0; i < areas.size(); ++i)
                if (areas[i].region == QLatin1String("Veneto")) {
                    d.SSTab1->setCurrentIndex(0);
                    // The menu is offered at the area's widget point mapped to screen coordinates,
                    // as a click would place it.
                    d.offerProvinces(i, d.Mappa->mapToGlobal(d.Mappa->widgetPointOf(i)));
                    QApplication::processEvents();
                    // The whole screen is grabbed because the province menu is a popup outside the
                    // dialog, and it is closed afterwards so it does not cover later shots.
                    if (QScreen* screen = d.screen())
                        screen->grabWindow(0).save(
                            QStringLiteral("%1/snow-menu-%2.png").arg(dir, edition));
                    if (d.MenuProvince) d.MenuProvince->close();
                }
            // The place field's completions.
            d.TxtLuogo->setFocus();
            // Typing a partial name opens the completer popup, which also lies outside the dialog;
            // it is hidden again before the filled-in shots.
            d.TxtLuogo->showMatches(QStringLiteral("reggio"));
            QApplication::processEvents();
            if (QScreen* screen = d.screen())
                screen->grabWindow(0).save(
                    QStringLiteral("%1/snow-completion-%2.png").arg(dir, edition));
            d.TxtLuogo->placeCompleter()->popup()->hide();
            // With a place set and Text7 filled in, every tab is shot again under a separate name,
            // next to the empty ones.
            d.setPlaceText(QStringLiteral("L'Aquila (AQ)"));
            d.Text7->setText(QStringLiteral("1600"));
            shoot(d, d.SSTab1, QStringLiteral("snow-place-") + edition);
        }
        {
            sovrcar_vento d(record, prompter);
            d.setNorm(norm);
            d.show();
            d.Calcola_P();
            shoot(d, d.SSTab1, QStringLiteral("wind-") + edition);
            d.setPlaceText(QStringLiteral("Lipari (ME)"));
            d.Text7->setText(QStringLiteral("1600"));
            shoot(d, d.SSTab1, QStringLiteral("wind-place-") + edition);
        }
    }
    // Returns without entering the event loop, so the program ends once every picture is saved.
    return 0;
}
