// SPDX-License-Identifier: MIT
#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <iterator>

#include "app/AssistWiring.h"
#include "app/CodesWiring.h"
#include "app/DailyWiring.h"
#include "app/FileMenu.h"
#include "app/HistoryWiring.h"
#include "app/MissionsWiring.h"
#include "app/NewPuzzleWiring.h"
#include "app/ShellWiring.h"
#include "files/FileCommands.h"
#include "forms/Form1.h"
#include "forms/Texts.h"
#include "game/Commands.h"
#include "play/FaceSets.h"
#include "records/GameEnd.h"

namespace tessaron {

using Rule = bool (*)(MainMenu&);
using Command = void (*)(MainMenu&);

struct MenuRow {
    MenuId id;
    MenuId parent;
    const char* caption;  // the designed text
    Qt::Key ctrlKey = Qt::Key_unknown;
    bool checkable = false;
    Command run = nullptr;   // nothing for a menu
    Rule enabled = nullptr;  // always enabled without one
    Rule checked = nullptr;
    // A command of the game, operation or show menu: a solution being played stops first.
    bool stopsSolution = false;
    // The part that brings the entry (kHistory, kCodes, kDaily): made when the part is composed,
    // its caption in the part's own context.
    int part = 0;
    const char* objectName = nullptr;
};

namespace {

constexpr int kHistory = 1, kCodes = 2, kDaily = 3, kNewPuzzles = 4;
constexpr const char* kPartContext[] = {"Form1", "History", "Codes", "Daily", "NewPuzzle"};

Game& game(MainMenu& m) { return m.form().game(); }

void face(MainMenu& m, int16_t set) {
    Form1& f = m.form();
    FaceMenuClick(f.game(), f.sound(), f.appPath().toStdString(), set);
}

void newPuzzle(MainMenu& m, int gradeIndex) {
    if (m.newPuzzles) m.newPuzzles->deal(gradeIndex);
}

bool newPuzzleOn(MainMenu& m) { return m.newPuzzles && m.newPuzzles->on(); }

void speed(MainMenu& m, int16_t interval) {
    SpeedMenuClick(game(m), interval);
    m.form().applyInterval();
}

// The one table, in display order.
const MenuRow kMenuRows[] = {
    {MenuId::Game, MenuId::Bar, QT_TRANSLATE_NOOP("Form1", "ｹﾞｰﾑ")},
    {MenuId::Start, MenuId::Game, QT_TRANSLATE_NOOP("Form1", "ﾗﾝﾀﾞﾑ"), Qt::Key_R, false,
     [](MainMenu& m) { RandomMake(game(m)); }, nullptr, nullptr, true},
    // The choosers start in the current folder, file or no file; the missions have an entry of
    // their own.
    {MenuId::Open, MenuId::Game, QT_TRANSLATE_NOOP("Form1", "開く..."), Qt::Key_O, false,
     [](MainMenu& m) {
         if (m.files) m.files->open();
     },
     nullptr, nullptr, true},
    {MenuId::Missions, MenuId::Game, QT_TRANSLATE_NOOP("Form1", "ﾐｯｼｮﾝ..."), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.missions) m.missions->openMissions();
     },
     nullptr, nullptr, true},
    // After a new puzzle, the next of its grade; else the next file of the folder.
    {MenuId::Next, MenuId::Game, QT_TRANSLATE_NOOP("Form1", "次の問題"), Qt::Key_N, false,
     [](MainMenu& m) {
         if (newPuzzleOn(m))
             m.newPuzzles->next();
         else if (m.missions)
             m.missions->openNext();
     },
     [](MainMenu& m) { return newPuzzleOn(m) || !m.missions || m.missions->nextAvailable(); }, nullptr, true},
    // Beside the other ways of opening a puzzle, before "保存...".
    {MenuId::CopyCode, MenuId::Game, QT_TRANSLATE_NOOP("Codes", "ｺｰﾄﾞをｺﾋﾟｰ"), Qt::Key_C, false,
     [](MainMenu& m) { copyBoardCode(m.form()); }, nullptr, nullptr, true, kCodes, "MnuCopyCode"},
    {MenuId::CopyGame, MenuId::Game, QT_TRANSLATE_NOOP("Codes", "ｹﾞｰﾑをｺﾋﾟｰ"), Qt::Key_unknown, false,
     [](MainMenu& m) { copyGame(m.form()); }, nullptr, nullptr, true, kCodes, "MnuCopyGame"},
    {MenuId::OpenCode, MenuId::Game, QT_TRANSLATE_NOOP("Codes", "ｺｰﾄﾞから開く..."), Qt::Key_V, false,
     [](MainMenu& m) { openBoardCode(m.form()); }, nullptr, nullptr, true, kCodes, "MnuOpenCode"},
    {MenuId::Daily, MenuId::Game, QT_TRANSLATE_NOOP("Daily", "今日の問題"), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.daily) m.daily->openToday();
     },
     nullptr, nullptr, true, kDaily, "MnuDaily"},
    {MenuId::DailyCalendar, MenuId::Game, QT_TRANSLATE_NOOP("Daily", "過去の問題..."), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.daily) m.daily->showCalendar();
     },
     nullptr, nullptr, true, kDaily, "MnuDailyCalendar"},
    // With the other proved puzzles the game deals, the daily ones; before "保存...".
    {MenuId::NewPuzzle, MenuId::Game, QT_TRANSLATE_NOOP("NewPuzzle", "新しい問題"), Qt::Key_unknown, false,
     nullptr, nullptr, nullptr, false, kNewPuzzles, "MnuNewPuzzle"},
    {MenuId::NewGrade1, MenuId::NewPuzzle, QT_TRANSLATE_NOOP("NewPuzzle", "入門"), Qt::Key_unknown, false,
     [](MainMenu& m) { newPuzzle(m, 0); }, nullptr, nullptr, true, kNewPuzzles, "MnuNewGrade1"},
    {MenuId::NewGrade2, MenuId::NewPuzzle, QT_TRANSLATE_NOOP("NewPuzzle", "初級"), Qt::Key_unknown, false,
     [](MainMenu& m) { newPuzzle(m, 1); }, nullptr, nullptr, true, kNewPuzzles, "MnuNewGrade2"},
    {MenuId::NewGrade3, MenuId::NewPuzzle, QT_TRANSLATE_NOOP("NewPuzzle", "中級"), Qt::Key_unknown, false,
     [](MainMenu& m) { newPuzzle(m, 2); }, nullptr, nullptr, true, kNewPuzzles, "MnuNewGrade3"},
    {MenuId::NewGrade4, MenuId::NewPuzzle, QT_TRANSLATE_NOOP("NewPuzzle", "上級"), Qt::Key_unknown, false,
     [](MainMenu& m) { newPuzzle(m, 3); }, nullptr, nullptr, true, kNewPuzzles, "MnuNewGrade4"},
    {MenuId::Save, MenuId::Game, QT_TRANSLATE_NOOP("Form1", "保存..."), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.files) m.files->save();
     },
     nullptr, nullptr, true},
    {MenuId::OverSave, MenuId::Game, QT_TRANSLATE_NOOP("Form1", "上書き保存"), Qt::Key_S, false,
     [](MainMenu& m) {
         if (m.files) m.files->overSave();
     },
     [](MainMenu& m) { return game(m).menus.OverSave; }, nullptr, true},
    {MenuId::Close, MenuId::Game, QT_TRANSLATE_NOOP("Form1", "閉じる"), Qt::Key_unknown, false,
     [](MainMenu& m) { Clear(game(m)); }, nullptr, nullptr, true},
    {MenuId::End, MenuId::Game, QT_TRANSLATE_NOOP("Form1", "終了"), Qt::Key_Q, false,
     [](MainMenu& m) {
         if (m.shell) m.shell->endCommand();
     },
     nullptr, nullptr, true},

    {MenuId::Func, MenuId::Bar, QT_TRANSLATE_NOOP("Form1", "操作")},
    {MenuId::UndoPrevious, MenuId::Func, QT_TRANSLATE_NOOP("Form1", "戻す"), Qt::Key_U, false,
     [](MainMenu& m) {
         UndoMove(game(m));
         if (m.daily) m.daily->undoUsed();
     },
     [](MainMenu& m) { return game(m).menus.UndoPrevious; }, nullptr, true},
    {MenuId::Undo, MenuId::Func, QT_TRANSLATE_NOOP("Form1", "始めから"), Qt::Key_unknown, false,
     [](MainMenu& m) { Replace(game(m)); }, [](MainMenu& m) { return game(m).menus.Undo; }, nullptr, true},
    {MenuId::Hint, MenuId::Func, QT_TRANSLATE_NOOP("Form1", "ﾋﾝﾄ"), Qt::Key_H, false,
     [](MainMenu& m) {
         if (m.assist) m.assist->hint();
         if (m.daily) m.daily->hintUsed();
         if (m.history) m.history->log().hintAsked();
     },
     [](MainMenu& m) { return !m.assist || m.assist->assist().hintAvailable(); }, nullptr, true},
    {MenuId::BestPossible, MenuId::Func, QT_TRANSLATE_NOOP("Form1", "最高点"), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.assist) m.assist->bestScore();
     },
     [](MainMenu& m) { return !m.assist || m.assist->assist().bestAvailable(); }, nullptr, true},
    // The one command of these menus that leaves a solution playing: it starts one.
    {MenuId::Solution, MenuId::Func, QT_TRANSLATE_NOOP("Form1", "解答"), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.assist) m.assist->solution();
         if (m.daily) m.daily->solutionUsed();
         if (m.history) m.history->log().solutionAsked();
     },
     [](MainMenu& m) { return !m.assist || m.assist->assist().solutionAvailable(); }, nullptr, false},
    {MenuId::Review, MenuId::Func, QT_TRANSLATE_NOOP("History", "振り返り"), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.history) m.history->openReview();
     },
     [](MainMenu& m) { return m.history && m.history->reviewAvailable(); }, nullptr, true, kHistory},

    {MenuId::Show, MenuId::Bar, QT_TRANSLATE_NOOP("Form1", "表示")},
    {MenuId::Edit, MenuId::Show, QT_TRANSLATE_NOOP("Form1", "編集ｳｲﾝﾄﾞｳ"), Qt::Key_E, false,
     [](MainMenu& m) { m.form().openEditor(); }, nullptr, nullptr, true},
    {MenuId::Best, MenuId::Show, QT_TRANSLATE_NOOP("Form1", "高得点者一覧"), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.records) m.records->MnuBestClick();
     },
     nullptr, nullptr, true},
    {MenuId::Stats, MenuId::Show, QT_TRANSLATE_NOOP("History", "成績"), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.history) m.history->openStats();
     },
     nullptr, nullptr, true, kHistory},

    {MenuId::Option, MenuId::Bar, QT_TRANSLATE_NOOP("Form1", "ｵﾌﾟｼｮﾝ")},
    {MenuId::Sound, MenuId::Option, QT_TRANSLATE_NOOP("Form1", "音声")},
    {MenuId::SoundOn, MenuId::Sound, QT_TRANSLATE_NOOP("Form1", "On"), Qt::Key_unknown, true,
     [](MainMenu& m) {
         SoundMenuClick(game(m), true);
         if (m.afterSoundOn) m.afterSoundOn();
     },
     nullptr, [](MainMenu& m) { return game(m).menus.SoundOn; }},
    {MenuId::SoundOff, MenuId::Sound, QT_TRANSLATE_NOOP("Form1", "Off"), Qt::Key_unknown, true,
     [](MainMenu& m) { SoundMenuClick(game(m), false); }, nullptr,
     [](MainMenu& m) { return game(m).menus.SoundOff; }},
    {MenuId::Face, MenuId::Option, QT_TRANSLATE_NOOP("Form1", "顔")},
    {MenuId::FacePIM, MenuId::Face, QT_TRANSLATE_NOOP("Form1", "PIM"), Qt::Key_unknown, true,
     [](MainMenu& m) { face(m, 1); }, nullptr, [](MainMenu& m) { return game(m).menus.Face[1]; }},
    {MenuId::FaceRUK, MenuId::Face, QT_TRANSLATE_NOOP("Form1", "RUK"), Qt::Key_unknown, true,
     [](MainMenu& m) { face(m, 0); }, nullptr, [](MainMenu& m) { return game(m).menus.Face[0]; }},
    {MenuId::FacePoro, MenuId::Face, QT_TRANSLATE_NOOP("Form1", "ポロ先生"), Qt::Key_unknown, true,
     [](MainMenu& m) { face(m, 2); }, nullptr, [](MainMenu& m) { return game(m).menus.Face[2]; }},
    {MenuId::Speed, MenuId::Option, QT_TRANSLATE_NOOP("Form1", "ｽﾋﾟｰﾄﾞ")},
    {MenuId::SpeedQuick, MenuId::Speed, QT_TRANSLATE_NOOP("Form1", "速い"), Qt::Key_unknown, true,
     [](MainMenu& m) { speed(m, kSpeedQuick); }, nullptr,
     [](MainMenu& m) { return game(m).menus.SpeedQuick; }},
    {MenuId::SpeedNormal, MenuId::Speed, QT_TRANSLATE_NOOP("Form1", "普通"), Qt::Key_unknown, true,
     [](MainMenu& m) { speed(m, kSpeedNormal); }, nullptr,
     [](MainMenu& m) { return game(m).menus.SpeedNormal; }},
    {MenuId::SpeedSlow, MenuId::Speed, QT_TRANSLATE_NOOP("Form1", "遅い"), Qt::Key_unknown, true,
     [](MainMenu& m) { speed(m, kSpeedSlow); }, nullptr, [](MainMenu& m) { return game(m).menus.SpeedSlow; }},
    {MenuId::Dialog, MenuId::Option, QT_TRANSLATE_NOOP("Form1", "ﾌｧｲﾙ操作ﾀﾞｲｱﾛｸﾞ")},
    {MenuId::DialogCommon, MenuId::Dialog, QT_TRANSLATE_NOOP("Form1", "ｺﾓﾝﾀﾞｲｱﾛｸﾞ"), Qt::Key_unknown, true,
     [](MainMenu& m) { ChooseDialog(game(m), 1); }, nullptr,
     [](MainMenu& m) { return game(m).menus.DialogCommon; }},
    {MenuId::DialogCustom, MenuId::Dialog, QT_TRANSLATE_NOOP("Form1", "ｶｽﾀﾑﾀﾞｲｱﾛｸﾞ"), Qt::Key_unknown, true,
     [](MainMenu& m) { ChooseDialog(game(m), 0); }, nullptr,
     [](MainMenu& m) { return game(m).menus.DialogCustom; }},
    // Captioned with the language it switches to: its English translation reads "日本語".
    {MenuId::Language, MenuId::Option, QT_TRANSLATE_NOOP("Form1", "English"), Qt::Key_unknown, false,
     [](MainMenu& m) { m.form().setEnglish(!m.form().english()); }},

    {MenuId::Help, MenuId::Bar, QT_TRANSLATE_NOOP("Form1", "?")},
    {MenuId::HelpIndex, MenuId::Help, QT_TRANSLATE_NOOP("Form1", "ﾍﾙﾌﾟ"), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.shell) m.shell->showHelp();
     }},
    {MenuId::About, MenuId::Help, QT_TRANSLATE_NOOP("Form1", "ﾊﾞｰｼﾞｮﾝ情報..."), Qt::Key_unknown, false,
     [](MainMenu& m) {
         if (m.shell) m.shell->showVersion();
     }},
};

}  // namespace

MainMenu::MainMenu(Form1& form) : QObject(&form), form_(form) {
    for (const MenuRow& row : kMenuRows) {
        if (row.part) continue;
        if (!row.run) {
            QMenu* menu = form_.addMenu(row.id, row.parent, row.caption);
            // A check mark is the game's to set: whatever a click toggled, the menu shows
            // Game::menus whenever it opens. The folder of "次の問題" is looked at again too:
            // files come and go while the game runs.
            connect(menu, &QMenu::aboutToShow, this, [this] {
                if (missions) missions->lookAgain();
                form_.textsChanged();
            });
            continue;
        }
        build(row);
    }
    connect(&form_, &Form1::textsShown, this, &MainMenu::refresh);
    refresh();
}

void MainMenu::build(const MenuRow& row) {
    // In front of the next entry of the same menu that exists already, so the order is the table's.
    QAction* before = nullptr;
    for (const MenuRow* r = &row + 1; r != std::end(kMenuRows) && !before; ++r)
        if (r->parent == row.parent) before = form_.action(r->id);
    if (!row.run) {
        // A submenu of a part, in its place among the entries.
        QMenu* menu = form_.addMenu(row.id, row.parent, row.caption, before);
        texts::setText(menu, kPartContext[row.part], row.caption);
        if (row.objectName) menu->setObjectName(QString::fromLatin1(row.objectName));
        return;
    }
    const QKeySequence shortcut =
        row.ctrlKey == Qt::Key_unknown ? QKeySequence() : QKeySequence(Qt::CTRL | row.ctrlKey);
    QAction* action = form_.addAction(row.id, row.parent, row.caption, shortcut, row.checkable, before);
    if (row.part) texts::setText(action, kPartContext[row.part], row.caption);
    if (row.objectName) action->setObjectName(QString::fromLatin1(row.objectName));
    connect(action, &QAction::triggered, this, [this, &row] {
        if (row.stopsSolution && assist) assist->stopSolution();
        row.run(*this);
    });
}

void MainMenu::buildPart(int part) {
    for (const MenuRow& row : kMenuRows)
        if (row.part == part && !form_.action(row.id)) build(row);
    refresh();
}

void MainMenu::setHistory(HistoryWiring* part) {
    history = part;
    buildPart(kHistory);
}

void MainMenu::addCodes() { buildPart(kCodes); }

void MainMenu::setNewPuzzles(NewPuzzleMenu* part) {
    newPuzzles = part;
    buildPart(kNewPuzzles);
}

void MainMenu::setDaily(DailyMenu* part) {
    daily = part;
    buildPart(kDaily);
}

MainMenu& MainMenu::of(Form1& form) {
    if (auto* m = form.findChild<MainMenu*>(QString(), Qt::FindDirectChildrenOnly)) return *m;
    return *new MainMenu(form);
}

void MainMenu::refresh() {
    for (const MenuRow& row : kMenuRows) {
        QAction* action = form_.action(row.id);
        if (!action) continue;
        if (row.enabled) action->setEnabled(row.enabled(*this));
        if (row.checked) action->setChecked(row.checked(*this));
    }
}

}  // namespace tessaron
