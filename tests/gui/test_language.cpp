// SPDX-License-Identifier: MIT
// The English translation on the real windows, headless: Japanese as designed by default, the
// switch in the options menu and back, the logic's words still compared as designed, the
// messages translated where they are shown, and the choice kept in the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include "app/MainMenu.h"
#include "app/QtFileUi.h"
#include "app/ShellWiring.h"
#include "files/FileCommands.h"
#include "form1_fixture.h"
#include "forms/FrmBest.h"
#include "forms/FrmEdit.h"
#include "forms/FrmEntry.h"
#include "forms/FrmFile.h"
#include "forms/HelpViewer.h"
#include "forms/Language.h"
#include "forms/Texts.h"
#include "records/GameEnd.h"
#include "shell/FileLink.h"
#include "support/MemorySettingsStore.h"
#include "support/NoTools.h"

using namespace tessaron;
using namespace tessaron::testing;

namespace {

using Texts = std::vector<std::string>;

bool hasJapanese(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef)) return true;
    }
    return false;
}

// Every text a window shows: its title, its menus and actions, labels and buttons.
QStringList shownTexts(QWidget& window) {
    QStringList out{window.windowTitle()};
    for (QAction* a : window.findChildren<QAction*>()) out << a->text();
    for (QMenu* m : window.findChildren<QMenu*>()) out << m->title();
    for (QLabel* l : window.findChildren<QLabel*>())
        out << l->text() << l->accessibleName() << l->accessibleDescription();
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) out << b->text();
    for (QWidget* w : window.findChildren<QWidget*>())
        out << w->accessibleName() << w->accessibleDescription();
    out << window.accessibleName() << window.accessibleDescription();
    return out;
}

Texts utf8(const QStringList& list) {
    Texts out;
    for (const QString& t : list) out.push_back(t.toStdString());
    return out;
}

void expectNoJapanese(QWidget& window) {
    for (const QString& t : shownTexts(window))
        EXPECT_FALSE(hasJapanese(t)) << window.metaObject()->className() << ": " << t.toStdString();
}

Texts menuTitles(Form1& f) {
    Texts out;
    for (QAction* a : f.menuBar()->actions()) out.push_back(a->text().toStdString());
    return out;
}

// The modal box a command shows, read and answered from the event loop.
std::string answerBox(std::function<void()> show) {
    QString seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = box->text();
        for (QAbstractButton* b : box->buttons()) seen += QStringLiteral("|") + b->text();
        box->reject();
    });
    show();
    return seen.toStdString();
}

// Every translatable("context", "text") of the logic's sources.
std::vector<std::pair<std::string, std::string>> markedLogicTexts() {
    namespace fs = std::filesystem;
    const std::regex mark(R"re(translatable\(\s*"([^"]*)"\s*,\s*"([^"]*)"\s*\))re");
    std::vector<std::pair<std::string, std::string>> out;
    for (const char* layer : {"engine", "game", "play", "files", "records", "shell", "editor"}) {
        const fs::path dir = fs::path(TESSARON_SOURCE_DIR) / "src" / layer;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it)
                out.emplace_back((*it)[1].str(), (*it)[2].str());
        }
    }
    return out;
}

}  // namespace

TEST(Language, JapaneseByDefaultWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Form1Fixture fx;
    EXPECT_FALSE(fx.form->english());
    EXPECT_EQ(menuTitles(*fx.form), (Texts{"ｹﾞｰﾑ", "操作", "表示", "ｵﾌﾟｼｮﾝ", "?"}));
    EXPECT_EQ(fx.form->action(MenuId::Language)->text(), QStringLiteral("English"));
    QLocale::setDefault(QLocale::c());
}

TEST(Language, TheOptionsEntrySwitchesAtOnceAndBack) {
    Form1Fixture fx;
    const Texts designed = utf8(shownTexts(*fx.form));
    RandomMake(fx.game);

    fx.form->action(MenuId::Language)->trigger();
    ASSERT_TRUE(fx.form->english());
    EXPECT_EQ(menuTitles(*fx.form), (Texts{"Game", "Play", "View", "Options", "?"}));
    EXPECT_EQ(fx.form->action(MenuId::Start)->text(), "Random");
    EXPECT_EQ(fx.form->action(MenuId::OverSave)->text(), "Save");
    EXPECT_EQ(fx.form->action(MenuId::FacePoro)->text(), "Prof. Poro");
    EXPECT_EQ(fx.form->action(MenuId::Language)->text(), QStringLiteral("日本語"));
    EXPECT_EQ(fx.form->windowTitle(), "Tessaron - (Untitled)");
    EXPECT_EQ(fx.form->modeLabel()->text(), "Random");
    EXPECT_EQ(fx.game.Mode, GameMode::Random);
    EXPECT_EQ(fx.game.Caption, kUntitledCaption) << "the logic keeps its own words";
    for (const QString& t : shownTexts(*fx.form)) {
        if (t == QStringLiteral("日本語")) continue;
        EXPECT_FALSE(hasJapanese(t)) << t.toStdString();
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fx.form->board())->text(QAccessible::Name), "Board");

    // Windows that open now open in English, and the words the logic tests still work.
    fx.form->openEditor();
    FrmEdit* ed = fx.form->editor();
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->windowTitle(), "Editor");
    EXPECT_EQ(fx.game.Mode, GameMode::Edit);
    ed->clickPaletteCell(13);
    fx.click(20);
    EXPECT_EQ(fx.game.MissionBoard.cells[20], 13) << "a press paints in edit mode";
    ed->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fx.game.Mode, GameMode::Mission);
    EXPECT_EQ(fx.form->modeLabel()->text(), "Mission");

    fx.form->action(MenuId::Language)->trigger();
    EXPECT_FALSE(fx.form->english());
    fx.game.setCaption("Tessaron");
    fx.game.setMode(GameMode::None);
    EXPECT_EQ(utf8(shownTexts(*fx.form)), designed) << "back to exactly the designed texts";
}

TEST(Language, ModelessWindowsFollowTheSwitch) {
    Form1Fixture fx;
    fx.form->openEditor();
    FrmEdit* ed = fx.form->editor();
    ASSERT_NE(ed, nullptr);
    HelpViewer help;
    int reloads = 0;
    help.onLanguageChange = [&] { ++reloads; };
    help.show();
    fx.form->setEnglish(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(ed->windowTitle(), "Editor");
    EXPECT_EQ(ed->CmdExit->text(), "Done");
    EXPECT_EQ(help.windowTitle(), "Tessaron Help");
    EXPECT_EQ(reloads, 1);
    fx.form->setEnglish(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("編集ｳｲﾝﾄﾞｳ"));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Tessaron ヘルプ"));
    ed->close();
}

// The logic marks its texts where it defines them; every one of them, wherever it is, has its
// English in the program.
TEST(Language, EveryTextTheLogicMakesHasItsEnglish) {
    const std::vector<std::pair<std::string, std::string>> made = markedLogicTexts();
    // The error messages, the records' words, the chooser's captions, the mode words and the
    // best-score pieces at the least.
    ASSERT_GE(made.size(), 25u);
    EXPECT_NE(std::find(made.begin(), made.end(),
                        std::pair<std::string, std::string>("Records", std::string(kNoRecordText))),
              made.end());
    Form1Fixture fx;
    fx.form->setEnglish(true);
    for (const auto& [context, source] : made) {
        const QString english = texts::tx(context.c_str(), source);
        // The mode words are English as designed.
        if (hasJapanese(QString::fromStdString(source))) {
            EXPECT_NE(english, QString::fromStdString(source)) << source;
        }
        EXPECT_FALSE(hasJapanese(english)) << source;
    }
    fx.form->setEnglish(false);
}

TEST(Language, MessageBoxesAndDialogsSpeakTheChosenLanguage) {
    Form1Fixture fx;
    QtFileUi ui(fx.form.get());
    const auto missing = [&] { ui.message(kFileMissingMessage, MessageButtons::Ok); };
    const auto overwrite = [&] { ui.message(kOverwriteQuestion, MessageButtons::YesNoCancel); };
    EXPECT_EQ(answerBox(missing), "ﾌｧｲﾙが見つかりません|OK");

    fx.form->setEnglish(true);
    EXPECT_EQ(answerBox(missing), "File not found|OK");
    EXPECT_EQ(answerBox(overwrite), "A file with the same name exists. Overwrite it?|Cancel|&Yes|&No");

    fx.game.FileRequest.mode = DialogKind::Open;
    FrmFile file(fx.game, fx.form.get());
    expectNoJapanese(file);
    EXPECT_EQ(file.windowTitle(), "Open Game");
    fx.game.BestEntryMode = -1;
    FrmBest best(fx.game, fx.form.get());
    best.takeEntry();
    expectNoJapanese(best);
    FrmEntry entry(fx.game, fx.form.get());
    expectNoJapanese(entry);
    EXPECT_EQ(commonDialogNameFilters(CommonDialogFilter(FileRequestRecord{})),
              (QStringList{"Game files (*.tsm)", "All files (*.*)"}));
    fx.form->setEnglish(false);
    EXPECT_EQ(commonDialogNameFilters(CommonDialogFilter(FileRequestRecord{})).value(0),
              QStringLiteral("ｹﾞｰﾑﾌｧｲﾙ (*.tsm)"));
}

TEST(Language, HelpPageFollowsTheLanguage) {
    const QString ja = QStringLiteral(TESSARON_SOURCE_DIR "/data/help/Tessaron.html");
    EXPECT_EQ(helpFileForLanguage(ja, false), ja);
    EXPECT_EQ(helpFileForLanguage(ja, true),
              QStringLiteral(TESSARON_SOURCE_DIR "/data/help/Tessaron_en.html"));
    QTemporaryDir dir;
    const QString lone = dir.path() + "/Tessaron.html";
    EXPECT_EQ(helpFileForLanguage(lone, true), lone) << "no English page: the Japanese one";
}

TEST(LanguageSetting, StoredBesideTheDesignedKeysAndUnknownValuesMeanJapanese) {
    EXPECT_TRUE(englishFromSetting(std::string("English")));
    for (const char* other : {"Japanese", "english", "", "ENGLISH ", "Deutsch"})
        EXPECT_FALSE(englishFromSetting(std::string(other))) << other;
    EXPECT_FALSE(englishFromSetting(std::nullopt));

    struct Run {
        std::optional<std::string> stored;
        bool english;
        bool toggle;
        std::string saved;
    };
    const Run runs[] = {
        {std::nullopt, false, false, "Japanese"}, {"English", true, false, "English"},
        {"Klingon", false, false, "Japanese"},    {"Japanese", false, true, "English"},
        {"English", true, true, "Japanese"},
    };
    for (const Run& run : runs) {
        QTemporaryDir tmp;
        Game game;
        RecordingChannels sound;
        MemorySettingsStore store;
        if (run.stored) store.values[settings::Language.key] = *run.stored;
        NoTools tools;
        Form1 form(game, sound);
        ShellPlaces places;
        places.appPath = tmp.path();
        places.dataFolder = tmp.path();
        places.helpFile = tmp.path() + "/Tessaron.html";
        ShellWiring shell(form, store, tools, places);
        shell.desktopPlaces = [&] {
            return DesktopPlaces{(tmp.path() + "/share").toStdString(),
                                 (tmp.path() + "/config").toStdString()};
        };
        shell.endProgram = [] {};
        shell.progInit("");
        EXPECT_EQ(form.english(), run.english) << run.stored.value_or("(none)");
        EXPECT_EQ(form.menu(MenuId::Game)->title(),
                  run.english ? QStringLiteral("Game") : QStringLiteral("ｹﾞｰﾑ"));
        if (run.toggle) form.action(MenuId::Language)->trigger();
        form.action(MenuId::End)->trigger();
        EXPECT_EQ(store.values[settings::Language.key], run.saved) << run.stored.value_or("(none)");
        EXPECT_EQ(store.values.count("Sound"), 1u) << "the designed keys are saved as before";
        form.setEnglish(false);
    }
}

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
