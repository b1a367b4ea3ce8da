// Qt's own texts in Italian: standard buttons, message boxes, file dialogs.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include "QtPrompter.h"
#include "Translations.h"

namespace {

QString buttonText(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text().remove(QLatin1Char('&'));
}

}  // namespace

TEST(Translations, StandardButtonsAndDialogsReadItalian) {
    int argc = 1;
    char name[] = "translations_test";
    char* argv[] = {name, nullptr};
    ASSERT_FALSE(platform::installItalianQtTranslations());  // no application yet
    QApplication app(argc, argv);

    // Qt's own language first, so the check below can tell the difference.
    EXPECT_EQ(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));

    ASSERT_TRUE(platform::installItalianQtTranslations());
    const struct {
        QDialogButtonBox::StandardButton button;
        const char* text;
    } buttons[] = {
        {QDialogButtonBox::Cancel, "Annulla"}, {QDialogButtonBox::Yes, "Sì"},
        {QDialogButtonBox::No, "No"},          {QDialogButtonBox::Open, "Apri"},
        {QDialogButtonBox::Save, "Salva"},
    };
    for (const auto& b : buttons)
        EXPECT_EQ(buttonText(b.button), QString::fromUtf8(b.text)) << b.text;

    // A second call (the library after the program) adds nothing.
    EXPECT_TRUE(platform::installItalianQtTranslations());
    EXPECT_EQ(app.findChildren<QTranslator*>().size(), 1);

    // The question the prompter asks shows the translated buttons.
    platform::QtPrompter prompter;
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons()) shown << b->text().remove(QLatin1Char('&'));
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(prompter.message(QStringLiteral("Salvare?"), platform::vbYesNoCancel),
              platform::vbCancel);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Annulla"), QStringLiteral("No"),
                                  QString::fromUtf8("Sì")}));

    // Qt's own file dialog labels its fields in Italian.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().remove(QLatin1Char('&')), QStringLiteral("Nome del file:"));
}
