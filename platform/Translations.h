#pragma once

// The programs speak Italian whatever the system's language: Qt's own texts
// (standard buttons, file dialogs, its messages) are loaded in Italian too.

namespace platform {

// Installs Qt's Italian translations into the running application, once;
// later calls do nothing. False when there is no application yet or the
// translations are not installed (the texts stay Qt's own).
bool installItalianQtTranslations();

}  // namespace platform
