// SPDX-License-Identifier: MIT
// The F1 help's menu tables against the menus themselves: every entry of the game, play and
// view menus has its row, with its shortcut, in the help of each language, so an entry added
// to a menu cannot be left out of the help.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include "app/MainMenu.h"
#include "app/MainWindowWiring.h"
#include "forms/Form1.h"
#include "support/SilentChannels.h"

using namespace tessaron;

namespace {

QString helpText(const char* name) {
    QFile f(QStringLiteral(TESSARON_SOURCE_DIR "/data/help/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

// "<td>caption</td><td>shortcut</td>" for each entry of the menus that have a shortcut column.
QStringList missingRows(Form1& form, const QString& help) {
    QStringList missing;
    for (MenuId id : {MenuId::Game, MenuId::Func, MenuId::Show}) {
        QMenu* menu = form.menu(id);
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            QString caption = a->text();
            caption.remove(QLatin1Char('&'));
            const QString row = QStringLiteral("<tr><td>%1</td><td>%2</td>")
                                    .arg(caption, a->shortcut().toString(QKeySequence::PortableText));
            if (!help.contains(row)) missing << row;
        }
    }
    return missing;
}

TEST(HelpPages, EveryMenuEntryHasItsRowWithItsShortcutInBothLanguages) {
    Game game;
    SilentChannels sound;
    Form1 form(game, sound);
    installMainWindow(form);
    EXPECT_EQ(missingRows(form, helpText("Tessaron.html")).join(QLatin1Char('\n')).toStdString(), "");
    form.setEnglish(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(form.menu(MenuId::Game)->title().remove(QLatin1Char('&')), QStringLiteral("Game"));
    EXPECT_EQ(missingRows(form, helpText("Tessaron_en.html")).join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
