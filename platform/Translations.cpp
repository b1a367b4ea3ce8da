/*
 * Loads Qt's Italian base translations from Qt's translations directory and installs them once per
 * application, naming the translator so it can be found again.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installItalianQtTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // One per application: a library window may ask again after the program did.
    const QString name = QStringLiteral("platform-qt-translations-it");
    // A direct child with that name means they are already installed, so true is returned without
    // loading again.
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace platform
