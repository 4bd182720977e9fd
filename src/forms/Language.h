// SPDX-License-Identifier: MIT
#pragma once
// The language the windows speak: Japanese as designed, or English from the translation built
// into the program. A switch takes effect at once: every window hears QEvent::LanguageChange and
// shows its texts again.
#include <QTranslator>

#include <optional>
#include <string>

namespace tessaron {

// The texts of the Language setting (see game/AppSetting.h): "English", or "Japanese" (anything
// else, and no value at all, is Japanese).
bool englishFromSetting(const std::optional<std::string>& text);
std::string settingOfLanguage(bool english);

class Language {
public:
    Language() = default;
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
    ~Language();

    bool english() const { return english_; }
    // Whether the windows speak English now, for texts made outside any window's reach (a
    // table's names, a cell's place).
    static bool englishNow();
    // False when the English translation cannot be loaded; the windows then stay Japanese.
    bool setEnglish(bool on);
    // Qt's own Japanese texts (dialog buttons, context menus): set aside while English is on, so
    // Qt's words follow the choice too.
    void setQtJapanese(QTranslator* qt);

private:
    QTranslator translator_;
    QTranslator* qtJapanese_ = nullptr;
    bool english_ = false;
};

// The help page for the language: the Japanese one, or the English one beside it when there is.
QString helpFileForLanguage(const QString& japaneseHelp, bool english);

}  // namespace tessaron
