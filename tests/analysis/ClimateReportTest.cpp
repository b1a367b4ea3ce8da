// The report and the printed page name the edition each climatic load follows.
#include <gtest/gtest.h>

#include "DatiAnalisi.h"
#include "PrintLayout.h"
#include "Report.h"

namespace {

// Both loads are active with nonzero values and formulas, so both headings appear; editions and
// places are left to each case.
DatiAnalisi withClimaticLoads() {
    DatiAnalisi d;
    d.NeveAttiva = d.VentoAttivo = 1;
    d.CaricoNeve = 140;
    d.FormulaNeve = QStringLiteral("0,80·[0,51·[1+(750/481)²]]·1,00·1,00 (daN/mq)");
    d.CaricoVento = 44.49f;
    d.FormulaVento = QStringLiteral("qb·Ce·Cp·Cd =680,63·1,63·0,40·1,00 = 444,91 N/m²");
    return d;
}

QStringList printed(const DatiAnalisi& d) {
    QStringList lines;
    // Keeps only the text of each printed line.
    for (const PrintLine& l : buildPrintLines(d)) lines << l.text;
    return lines;
}

}  // namespace

// A place alone adds a LUOGO line without naming the code; once one load is under 2018 both
// headings name their editions, 2008 included, and only wind under 2018 adds the return period.
TEST(ClimateReport, EditionsAndPlacesInTheReportAndOnThePage) {
    struct Case {
        const char *normaNeve, *luogoNeve, *normaVento, *luogoVento, *tr;
        QStringList expected, absent;
    } cases[] = {
        // Under 2008 without a place, as before: the title names the code.
        {"2008", "", "2008", "", "50", {"CARICO NEVE:", "CARICO VENTO:"}, {"LUOGO", "D.M. 17"}},
        {"2008", "Roma (RM)", "2008", "", "50", {"CARICO NEVE:", "LUOGO: Roma (RM)"}, {"D.M. 17"}},
        {"2018",
         "L'Aquila (AQ)",
         "2008",
         "",
         "50",
         {"CARICO NEVE (D.M. 17/01/2018):", "LUOGO: L'Aquila (AQ)",
          "CARICO VENTO (D.M. 14/01/2008):"},
         {"PERIODO"}},
        {"2008",
         "",
         "2018",
         "Lipari (ME)",
         "10",
         {"CARICO NEVE (D.M. 14/01/2008):", "CARICO VENTO (D.M. 17/01/2018):", "LUOGO: Lipari (ME)",
          "PERIODO DI RITORNO TR=10 anni"},
         {}},
    };
    // Each case goes through both the on-screen report and the printed lines, and each must hold
    // every expected part and none of the absent ones.
    for (const Case& c : cases) {
        DatiAnalisi d = withClimaticLoads();
        d.NormaNeve = QString::fromUtf8(c.normaNeve);
        d.LuogoNeve = QString::fromUtf8(c.luogoNeve);
        d.NormaVento = QString::fromUtf8(c.normaVento);
        d.LuogoVento = QString::fromUtf8(c.luogoVento);
        d.TrVento = QString::fromUtf8(c.tr);
        // The lines are joined so a part may be found anywhere in the text.
        const QString report = reportLines(buildReport(d)).join(QLatin1Char('\n'));
        const QString page = printed(d).join(QLatin1Char('\n'));
        for (const QString& part : c.expected) {
            EXPECT_TRUE(report.contains(part)) << part.toStdString() << "\n"
                                               << report.toStdString();
            EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n" << page.toStdString();
        }
        for (const QString& part : c.absent) {
            EXPECT_FALSE(report.contains(part)) << part.toStdString();
            EXPECT_FALSE(page.contains(part)) << part.toStdString();
        }
    }
    // A load left out names nothing: 2018 for an excluded wind load changes no heading.
    DatiAnalisi d = withClimaticLoads();
    // A zero wind load counts as left out, so its 2018 edition does not make the snow heading name
    // an edition.
    d.CaricoVento = 0;
    d.NormaVento = QStringLiteral("2018");
    EXPECT_EQ(climaticHeading(d, true), QStringLiteral("CARICO NEVE:"));
}
