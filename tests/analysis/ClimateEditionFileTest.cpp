// The edition and place of the snow and wind loads through the window: the records after
// the last record of the file, the report, and the edition new analyses start with.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

#include "ClimateRecords.h"
#include "Prompter.h"
#include "SettingsStore.h"
#include "ShellOpen.h"
#include "sovraccarichi.h"
#include "sovrcar_neve.h"
#include "sovrcar_vento.h"

namespace {

// Reports success for every open request without starting anything, so the windows built here
// never launch another program.
class NoShell : public platform::Shell {
public:
    int open(const QString&, const QString&, int) override { return platform::SHELL_OK; }
};

// Builds one 128-byte record: byte 0 holds the text's length, byte 1 is zero, the text follows and
// zeros pad the rest, so "2018" gives 04 00 '2' '0' '1' '8' and 122 zero bytes; leftJustified does
// not cut a longer input.
QByteArray textRecord(const QByteArray& cp1252) {
    QByteArray r;
    r.append(static_cast<char>(cp1252.size()));
    r.append('\0');
    r.append(cp1252);
    return r.leftJustified(128, '\0');
}

// Every test gets a fresh temporary directory, in-memory settings and one scripted prompter shared
// by every window it builds, so settings one window writes are seen by the next.
class ClimateEditionFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(QApplication::instance(), nullptr);
        // Any prompt the test did not script is reported as a failure with its text.
        prompter.setOnUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        w = std::make_unique<sovraccarichi>(settings, prompter, shell);
        ASSERT_TRUE(dir.isValid());
        w->CheckNeve->setChecked(true);
        w->CheckVento->setChecked(true);
    }
    void TearDown() override {
        if (w) w->ModifDatiCarichi = 0;
        // Every scripted answer must have been used: one left over means a prompt the test
        // expected never came.
        EXPECT_TRUE(prompter.allAnswered());
    }
    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    static QByteArray read(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Scripts the save dialog to answer with the path, runs the "save as" command and returns the
    // bytes written, or an empty array if no file was made.
    QByteArray saved(const QString& name) {
        const QString p = path(name);
        prompter.answerSaveFile(p);
        w->aprisalv(QStringLiteral("SalvaConNome"));
        return read(p);
    }
    // Builds a second window on the same settings and prompter and reads the file into it; the
    // check does not stop the test, so the window is returned even if reading fails.
    std::unique_ptr<sovraccarichi> opened(const QString& p) {
        auto b = std::make_unique<sovraccarichi>(settings, prompter, shell);
        EXPECT_EQ(b->apriAnalisi(p), sovraccarichi::Apertura::Letta);
        return b;
    }

    QTemporaryDir dir;
    platform::MemorySettingsStore settings;
    platform::ScriptedPrompter prompter;
    NoShell shell;
    std::unique_ptr<sovraccarichi> w;
};

}  // namespace

TEST_F(ClimateEditionFile, Under2008WithoutAPlaceTheFileIsTheOlderFormatExactly) {
    const QByteArray old = saved(QStringLiteral("a.TSR"));
    ASSERT_EQ(old.size() % 128, 0);
    EXPECT_FALSE(old.contains(kClimateRecordsTag));
    // The same analysis under 2018: the same records, then six more.
    w->parNeve.norma = QStringLiteral("2018");
    const QByteArray tagged = saved(QStringLiteral("b.TSR"));
    // The tagged file keeps the older file unchanged as its prefix and adds exactly six records,
    // the tag first.
    EXPECT_EQ(tagged.left(old.size()), old);
    EXPECT_EQ(tagged.size(), old.size() + 6 * 128);
    EXPECT_EQ(tagged.mid(old.size(), 128), textRecord(kClimateRecordsTag));
    // Back to 2008 without a place, saved over it: the older file again, byte for byte.
    w->parNeve.norma = QStringLiteral("2008");
    // No save dialog is scripted, so this save must write to b.TSR without asking; the file
    // shrinks back and no record of the longer file is left behind.
    w->aprisalv(QStringLiteral("Salva"));
    EXPECT_EQ(read(path(QStringLiteral("b.TSR"))), old);
}

TEST_F(ClimateEditionFile, EditionPlaceAndReturnPeriodSurviveSaveAndOpen) {
    w->parNeve.norma = QStringLiteral("2018");
    w->parNeve.luogo = QStringLiteral("L'Aquila (AQ)");
    w->parVento.norma = QStringLiteral("2018");
    w->parVento.luogo = QStringLiteral("Lipari (ME)");
    w->parVento.tr = QStringLiteral("10");
    w->parVento.zona = QStringLiteral("9");
    saved(QStringLiteral("c.TSR"));
    auto b = opened(path(QStringLiteral("c.TSR")));
    EXPECT_EQ(b->parNeve.norma, QStringLiteral("2018"));
    EXPECT_EQ(b->parNeve.luogo, QStringLiteral("L'Aquila (AQ)"));
    EXPECT_EQ(b->parVento.norma, QStringLiteral("2018"));
    EXPECT_EQ(b->parVento.luogo, QStringLiteral("Lipari (ME)"));
    EXPECT_EQ(b->parVento.tr, QStringLiteral("10"));
    const QString report = b->RichTextBox1->toPlainText();
    for (const char* part : {"CARICO NEVE (D.M. 17/01/2018):", "LUOGO: L'Aquila (AQ)",
                             "CARICO VENTO (D.M. 17/01/2018):", "LUOGO: Lipari (ME)", "TR=10 anni"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(part))) << part;

    // A file of the older format leaves no edition or place of the analysis before.
    w->parNeve = {};
    w->parVento = {};
    saved(QStringLiteral("d.TSR"));
    // b still holds the 2018 values read from c.TSR; reading d.TSR must reset them to 2008, no
    // place and a return period of 50 rather than keep them.
    EXPECT_EQ(b->apriAnalisi(path(QStringLiteral("d.TSR"))), sovraccarichi::Apertura::Letta);
    EXPECT_EQ(b->parNeve.norma, QStringLiteral("2008"));
    EXPECT_TRUE(b->parNeve.luogo.isEmpty());
    EXPECT_EQ(b->parVento.tr, QStringLiteral("50"));
    EXPECT_FALSE(b->RichTextBox1->toPlainText().contains(QStringLiteral("D.M. 17/01/2018")));
}

TEST_F(ClimateEditionFile, BytesAfterTheLastRecordAreReadOnlyBehindTheTag) {
    const QByteArray old = saved(QStringLiteral("e.TSR"));
    const QString p = path(QStringLiteral("f.TSR"));
    // Left by an older writer: records of a longer analysis, not the tag.
    write(p, old + textRecord("2018") + textRecord("L'Aquila (AQ)") + QByteArray(300, 'x'));
    {
        // Without the tag record, the records after the older format and the 300 loose bytes are
        // ignored.
        auto b = opened(p);
        EXPECT_EQ(b->parNeve.norma, QStringLiteral("2008"));
        EXPECT_TRUE(b->parNeve.luogo.isEmpty());
    }
    // Behind the tag, a cut record or an unknown edition is a damaged file.
    for (const QByteArray& tail :
         {textRecord(kClimateRecordsTag) + textRecord("2018").left(60),
          textRecord(kClimateRecordsTag) + textRecord("2019") + textRecord("") +
              textRecord("2008") + textRecord("") + textRecord("50")}) {
        // One tail cuts its record after 60 of its 128 bytes; the other is whole but names an
        // edition of 2019.
        write(p, old + tail);
        sovraccarichi b(settings, prompter, shell);
        // The damage message is scripted so the prompt it raises counts as expected.
        prompter.answerMessage();
        EXPECT_EQ(b.apriAnalisi(p), sovraccarichi::Apertura::Danneggiata);
        ASSERT_FALSE(prompter.messages().isEmpty());
        EXPECT_TRUE(prompter.messages().last().startsWith(QStringLiteral("File danneggiato")));
        b.ModifDatiCarichi = 0;
    }
}

TEST_F(ClimateEditionFile, TheEditionLastChosenIsTheDefaultOfNewAnalyses) {
    EXPECT_EQ(w->parNeve.norma, QStringLiteral("2008"));
    // Replaces running the dialog: the snow dialog is set to 2018 and the place, confirmed with
    // Command1, and its result returned; any other dialog returns its result untouched.
    w->showModal = [](QDialog& d) {
        if (auto* snow = dynamic_cast<sovrcar_neve*>(&d)) {
            snow->setNorm(climate::Norm::DM2018);
            snow->setPlaceText(QStringLiteral("Fermo"));
            snow->Command1->click();
        }
        return d.result();
    };
    w->Command7_Click();
    EXPECT_EQ(w->parNeve.norma, QStringLiteral("2018"));
    EXPECT_EQ(w->parNeve.luogo, QStringLiteral("Fermo (FM)"));
    // The place typed as "Fermo" comes back completed with its province, and the zone is set from
    // it.
    EXPECT_EQ(w->parNeve.zona, QStringLiteral("II"));
    EXPECT_TRUE(w->RichTextBox1->toPlainText().contains(QStringLiteral("LUOGO: Fermo (FM)")));

    // A new window on the same settings starts from 2018 for both snow and wind, though only the
    // snow edition was chosen; the place is not carried over.
    sovraccarichi next(settings, prompter, shell);
    EXPECT_EQ(next.parNeve.norma, QStringLiteral("2018"));
    EXPECT_EQ(next.parVento.norma, QStringLiteral("2018"));
    EXPECT_TRUE(next.parNeve.luogo.isEmpty());
    next.ModifDatiCarichi = 0;
}
