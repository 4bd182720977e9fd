// SPDX-License-Identifier: MIT
// Qt's own words in Japanese: the name boxes' context menu and the common file dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "forms/Language.h"
#include "platform/QtTexts.h"

using namespace tessaron;

namespace {

bool ascii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 0x7f) return false;
    return true;
}

// The texts of a name box's context menu, as Qt words them now.
QStringList contextMenuTexts() {
    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text();
    return texts;
}

}  // namespace

TEST(QtTexts, ContextMenusAndTheFileDialogSpeakJapanese) {
    ASSERT_TRUE(installQtJapanese(*qApp)) << "Qt's Japanese translation is not installed";

    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    int entries = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        ++entries;
        EXPECT_FALSE(ascii(a->text())) << a->text().toStdString();
    }
    EXPECT_GE(entries, 5);

    QFileDialog dlg;
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    for (QPushButton* b : dlg.findChildren<QDialogButtonBox*>().value(0)->findChildren<QPushButton*>())
        EXPECT_FALSE(ascii(b->text().remove(QLatin1Char('&')))) << b->text().toStdString();
    for (QLabel* l : dlg.findChildren<QLabel*>())
        if (!l->text().isEmpty()) {
            EXPECT_FALSE(ascii(l->text())) << l->text().toStdString();
        }
}

// With the game in English, Qt's own words are English too, and Japanese again on the way back.
TEST(QtTexts, FollowTheGamesLanguage) {
    static QTranslator* qt = installQtJapanese(*qApp);
    ASSERT_TRUE(qt);
    Language language;
    language.setQtJapanese(qt);
    ASSERT_TRUE(language.setEnglish(true));
    for (const QString& t : contextMenuTexts()) EXPECT_TRUE(ascii(t)) << t.toStdString();
    language.setEnglish(false);
    for (const QString& t : contextMenuTexts()) EXPECT_FALSE(ascii(t)) << t.toStdString();
}

int main(int argc, char** argv) {
    // No screen needed; test discovery runs this without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
