// SPDX-License-Identifier: MIT
#include "forms/Language.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tessaron {

namespace {

const QString kEnglishTranslation = QStringLiteral(":/i18n/tessaron_en.qm");

// The translators are the application's: English is on while one Language has it on.
int englishOn = 0;

}  // namespace

bool englishFromSetting(const std::optional<std::string>& text) { return text && *text == "English"; }

std::string settingOfLanguage(bool english) { return english ? "English" : "Japanese"; }

Language::~Language() {
    if (english_) {
        QCoreApplication::removeTranslator(&translator_);
        --englishOn;
    }
}

bool Language::englishNow() { return englishOn > 0; }

bool Language::setEnglish(bool on) {
    if (on == english_) return true;
    if (!on) {
        QCoreApplication::removeTranslator(&translator_);
        if (qtJapanese_) QCoreApplication::installTranslator(qtJapanese_);
        english_ = false;
        --englishOn;
        return true;
    }
    if (translator_.isEmpty() && !translator_.load(kEnglishTranslation)) return false;
    english_ = QCoreApplication::installTranslator(&translator_);
    if (english_) ++englishOn;
    if (english_ && qtJapanese_) QCoreApplication::removeTranslator(qtJapanese_);
    return english_;
}

void Language::setQtJapanese(QTranslator* qt) {
    qtJapanese_ = qt;
    if (english_ && qtJapanese_) QCoreApplication::removeTranslator(qtJapanese_);
}

QString helpFileForLanguage(const QString& japaneseHelp, bool english) {
    if (!english) return japaneseHelp;
    QString path = japaneseHelp;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    path.insert(dot < 0 ? path.size() : dot, QStringLiteral("_en"));
    return QFileInfo(path).isFile() ? path : japaneseHelp;
}

}  // namespace tessaron
