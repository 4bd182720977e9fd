// SPDX-License-Identifier: MIT
#pragma once
// Qt's own texts (the common file dialog, the standard buttons, the name boxes' context menus)
// in Japanese, like every other word on screen.
class QCoreApplication;
class QTranslator;

namespace tessaron {

// Installs Qt's Japanese translation from the system's Qt translations folder and returns it
// (owned by `app`); null when the folder has none (the texts then stay Qt's English).
QTranslator* installQtJapanese(QCoreApplication& app);

}  // namespace tessaron
