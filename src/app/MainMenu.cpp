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
    {.id = MenuId::Game, .parent = MenuId::Bar, .caption = QT_TRANSLATE_NOOP("Form1", "ｹﾞｰﾑ")},
    {.id = MenuId::Start,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Form1", "ﾗﾝﾀﾞﾑ"),
     .ctrlKey = Qt::Key_R,
     .run = [](MainMenu& m) { RandomMake(game(m)); },
     .stopsSolution = true},
    // The choosers start in the current folder, file or no file; the missions have an entry of
    // their own.
    {.id = MenuId::Open,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Form1", "開く..."),
     .ctrlKey = Qt::Key_O,
     .run =
         [](MainMenu& m) {
             if (m.files) m.files->open();
         },
     .stopsSolution = true},
    {.id = MenuId::Missions,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Form1", "ﾐｯｼｮﾝ..."),
     .run =
         [](MainMenu& m) {
             if (m.missions) m.missions->openMissions();
         },
     .stopsSolution = true},
    // After a new puzzle, the next of its grade; else the next file of the folder.
    {.id = MenuId::Next,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Form1", "次の問題"),
     .ctrlKey = Qt::Key_N,
     .run =
         [](MainMenu& m) {
             if (newPuzzleOn(m))
                 m.newPuzzles->next();
             else if (m.missions)
                 m.missions->openNext();
         },
     .enabled = [](MainMenu& m) { return newPuzzleOn(m) || !m.missions || m.missions->nextAvailable(); },
     .stopsSolution = true},
    // Beside the other ways of opening a puzzle, before "保存...".
    {.id = MenuId::CopyCode,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Codes", "ｺｰﾄﾞをｺﾋﾟｰ"),
     .ctrlKey = Qt::Key_C,
     .run = [](MainMenu& m) { copyBoardCode(m.form()); },
     .stopsSolution = true,
     .part = kCodes,
     .objectName = "MnuCopyCode"},
    {.id = MenuId::CopyGame,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Codes", "ｹﾞｰﾑをｺﾋﾟｰ"),
     .run = [](MainMenu& m) { copyGame(m.form()); },
     .stopsSolution = true,
     .part = kCodes,
     .objectName = "MnuCopyGame"},
    {.id = MenuId::OpenCode,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Codes", "ｺｰﾄﾞから開く..."),
     .ctrlKey = Qt::Key_V,
     .run = [](MainMenu& m) { openBoardCode(m.form()); },
     .stopsSolution = true,
     .part = kCodes,
     .objectName = "MnuOpenCode"},
    {.id = MenuId::Daily,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Daily", "今日の問題"),
     .run =
         [](MainMenu& m) {
             if (m.daily) m.daily->openToday();
         },
     .stopsSolution = true,
     .part = kDaily,
     .objectName = "MnuDaily"},
    {.id = MenuId::DailyCalendar,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Daily", "過去の問題..."),
     .run =
         [](MainMenu& m) {
             if (m.daily) m.daily->showCalendar();
         },
     .stopsSolution = true,
     .part = kDaily,
     .objectName = "MnuDailyCalendar"},
    // With the other proved puzzles the game deals, the daily ones; before "保存...".
    {.id = MenuId::NewPuzzle,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("NewPuzzle", "新しい問題"),
     .part = kNewPuzzles,
     .objectName = "MnuNewPuzzle"},
    {.id = MenuId::NewGrade1,
     .parent = MenuId::NewPuzzle,
     .caption = QT_TRANSLATE_NOOP("NewPuzzle", "入門"),
     .run = [](MainMenu& m) { newPuzzle(m, 0); },
     .stopsSolution = true,
     .part = kNewPuzzles,
     .objectName = "MnuNewGrade1"},
    {.id = MenuId::NewGrade2,
     .parent = MenuId::NewPuzzle,
     .caption = QT_TRANSLATE_NOOP("NewPuzzle", "初級"),
     .run = [](MainMenu& m) { newPuzzle(m, 1); },
     .stopsSolution = true,
     .part = kNewPuzzles,
     .objectName = "MnuNewGrade2"},
    {.id = MenuId::NewGrade3,
     .parent = MenuId::NewPuzzle,
     .caption = QT_TRANSLATE_NOOP("NewPuzzle", "中級"),
     .run = [](MainMenu& m) { newPuzzle(m, 2); },
     .stopsSolution = true,
     .part = kNewPuzzles,
     .objectName = "MnuNewGrade3"},
    {.id = MenuId::NewGrade4,
     .parent = MenuId::NewPuzzle,
     .caption = QT_TRANSLATE_NOOP("NewPuzzle", "上級"),
     .run = [](MainMenu& m) { newPuzzle(m, 3); },
     .stopsSolution = true,
     .part = kNewPuzzles,
     .objectName = "MnuNewGrade4"},
    {.id = MenuId::Save,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Form1", "保存..."),
     .run =
         [](MainMenu& m) {
             if (m.files) m.files->save();
         },
     .stopsSolution = true},
    {.id = MenuId::OverSave,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Form1", "上書き保存"),
     .ctrlKey = Qt::Key_S,
     .run =
         [](MainMenu& m) {
             if (m.files) m.files->overSave();
         },
     .enabled = [](MainMenu& m) { return game(m).menus.OverSave; },
     .stopsSolution = true},
    {.id = MenuId::Close,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Form1", "閉じる"),
     .run = [](MainMenu& m) { Clear(game(m)); },
     .stopsSolution = true},
    {.id = MenuId::End,
     .parent = MenuId::Game,
     .caption = QT_TRANSLATE_NOOP("Form1", "終了"),
     .ctrlKey = Qt::Key_Q,
     .run =
         [](MainMenu& m) {
             if (m.shell) m.shell->endCommand();
         },
     .stopsSolution = true},

    {.id = MenuId::Func, .parent = MenuId::Bar, .caption = QT_TRANSLATE_NOOP("Form1", "操作")},
    {.id = MenuId::UndoPrevious,
     .parent = MenuId::Func,
     .caption = QT_TRANSLATE_NOOP("Form1", "戻す"),
     .ctrlKey = Qt::Key_U,
     .run =
         [](MainMenu& m) {
             UndoMove(game(m));
             if (m.daily) m.daily->undoUsed();
         },
     .enabled = [](MainMenu& m) { return game(m).menus.UndoPrevious; },
     .stopsSolution = true},
    {.id = MenuId::Undo,
     .parent = MenuId::Func,
     .caption = QT_TRANSLATE_NOOP("Form1", "始めから"),
     .run = [](MainMenu& m) { Replace(game(m)); },
     .enabled = [](MainMenu& m) { return game(m).menus.Undo; },
     .stopsSolution = true},
    {.id = MenuId::Hint,
     .parent = MenuId::Func,
     .caption = QT_TRANSLATE_NOOP("Form1", "ﾋﾝﾄ"),
     .ctrlKey = Qt::Key_H,
     .run =
         [](MainMenu& m) {
             if (m.assist) m.assist->hint();
             if (m.daily) m.daily->hintUsed();
             if (m.history) m.history->log().hintAsked();
         },
     .enabled = [](MainMenu& m) { return !m.assist || m.assist->assist().hintAvailable(); },
     .stopsSolution = true},
    {.id = MenuId::BestPossible,
     .parent = MenuId::Func,
     .caption = QT_TRANSLATE_NOOP("Form1", "最高点"),
     .run =
         [](MainMenu& m) {
             if (m.assist) m.assist->bestScore();
         },
     .enabled = [](MainMenu& m) { return !m.assist || m.assist->assist().bestAvailable(); },
     .stopsSolution = true},
    // The one command of these menus that leaves a solution playing: it starts one.
    {.id = MenuId::Solution,
     .parent = MenuId::Func,
     .caption = QT_TRANSLATE_NOOP("Form1", "解答"),
     .run =
         [](MainMenu& m) {
             if (m.assist) m.assist->solution();
             if (m.daily) m.daily->solutionUsed();
             if (m.history) m.history->log().solutionAsked();
         },
     .enabled = [](MainMenu& m) { return !m.assist || m.assist->assist().solutionAvailable(); }},
    {.id = MenuId::Review,
     .parent = MenuId::Func,
     .caption = QT_TRANSLATE_NOOP("History", "振り返り"),
     .run =
         [](MainMenu& m) {
             if (m.history) m.history->openReview();
         },
     .enabled = [](MainMenu& m) { return m.history && m.history->reviewAvailable(); },
     .stopsSolution = true,
     .part = kHistory},

    {.id = MenuId::Show, .parent = MenuId::Bar, .caption = QT_TRANSLATE_NOOP("Form1", "表示")},
    {.id = MenuId::Edit,
     .parent = MenuId::Show,
     .caption = QT_TRANSLATE_NOOP("Form1", "編集ｳｲﾝﾄﾞｳ"),
     .ctrlKey = Qt::Key_E,
     .run = [](MainMenu& m) { m.form().openEditor(); },
     .stopsSolution = true},
    {.id = MenuId::Best,
     .parent = MenuId::Show,
     .caption = QT_TRANSLATE_NOOP("Form1", "高得点者一覧"),
     .run =
         [](MainMenu& m) {
             if (m.records) m.records->MnuBestClick();
         },
     .stopsSolution = true},
    {.id = MenuId::Stats,
     .parent = MenuId::Show,
     .caption = QT_TRANSLATE_NOOP("History", "成績"),
     .run =
         [](MainMenu& m) {
             if (m.history) m.history->openStats();
         },
     .stopsSolution = true,
     .part = kHistory},

    {.id = MenuId::Option, .parent = MenuId::Bar, .caption = QT_TRANSLATE_NOOP("Form1", "ｵﾌﾟｼｮﾝ")},
    {.id = MenuId::Sound, .parent = MenuId::Option, .caption = QT_TRANSLATE_NOOP("Form1", "音声")},
    {.id = MenuId::SoundOn,
     .parent = MenuId::Sound,
     .caption = QT_TRANSLATE_NOOP("Form1", "On"),
     .checkable = true,
     .run =
         [](MainMenu& m) {
             SoundMenuClick(game(m), true);
             if (m.afterSoundOn) m.afterSoundOn();
         },
     .checked = [](MainMenu& m) { return game(m).menus.SoundOn; }},
    {.id = MenuId::SoundOff,
     .parent = MenuId::Sound,
     .caption = QT_TRANSLATE_NOOP("Form1", "Off"),
     .checkable = true,
     .run = [](MainMenu& m) { SoundMenuClick(game(m), false); },
     .checked = [](MainMenu& m) { return game(m).menus.SoundOff; }},
    {.id = MenuId::Face, .parent = MenuId::Option, .caption = QT_TRANSLATE_NOOP("Form1", "顔")},
    {.id = MenuId::FacePIM,
     .parent = MenuId::Face,
     .caption = QT_TRANSLATE_NOOP("Form1", "PIM"),
     .checkable = true,
     .run = [](MainMenu& m) { face(m, 1); },
     .checked = [](MainMenu& m) { return game(m).menus.Face[1]; }},
    {.id = MenuId::FaceRUK,
     .parent = MenuId::Face,
     .caption = QT_TRANSLATE_NOOP("Form1", "RUK"),
     .checkable = true,
     .run = [](MainMenu& m) { face(m, 0); },
     .checked = [](MainMenu& m) { return game(m).menus.Face[0]; }},
    {.id = MenuId::FacePoro,
     .parent = MenuId::Face,
     .caption = QT_TRANSLATE_NOOP("Form1", "ポロ先生"),
     .checkable = true,
     .run = [](MainMenu& m) { face(m, 2); },
     .checked = [](MainMenu& m) { return game(m).menus.Face[2]; }},
    {.id = MenuId::Speed, .parent = MenuId::Option, .caption = QT_TRANSLATE_NOOP("Form1", "ｽﾋﾟｰﾄﾞ")},
    {.id = MenuId::SpeedQuick,
     .parent = MenuId::Speed,
     .caption = QT_TRANSLATE_NOOP("Form1", "速い"),
     .checkable = true,
     .run = [](MainMenu& m) { speed(m, kSpeedQuick); },
     .checked = [](MainMenu& m) { return game(m).menus.SpeedQuick; }},
    {.id = MenuId::SpeedNormal,
     .parent = MenuId::Speed,
     .caption = QT_TRANSLATE_NOOP("Form1", "普通"),
     .checkable = true,
     .run = [](MainMenu& m) { speed(m, kSpeedNormal); },
     .checked = [](MainMenu& m) { return game(m).menus.SpeedNormal; }},
    {.id = MenuId::SpeedSlow,
     .parent = MenuId::Speed,
     .caption = QT_TRANSLATE_NOOP("Form1", "遅い"),
     .checkable = true,
     .run = [](MainMenu& m) { speed(m, kSpeedSlow); },
     .checked = [](MainMenu& m) { return game(m).menus.SpeedSlow; }},
    {.id = MenuId::Dialog,
     .parent = MenuId::Option,
     .caption = QT_TRANSLATE_NOOP("Form1", "ﾌｧｲﾙ操作ﾀﾞｲｱﾛｸﾞ")},
    {.id = MenuId::DialogCommon,
     .parent = MenuId::Dialog,
     .caption = QT_TRANSLATE_NOOP("Form1", "ｺﾓﾝﾀﾞｲｱﾛｸﾞ"),
     .checkable = true,
     .run = [](MainMenu& m) { ChooseDialog(game(m), 1); },
     .checked = [](MainMenu& m) { return game(m).menus.DialogCommon; }},
    {.id = MenuId::DialogCustom,
     .parent = MenuId::Dialog,
     .caption = QT_TRANSLATE_NOOP("Form1", "ｶｽﾀﾑﾀﾞｲｱﾛｸﾞ"),
     .checkable = true,
     .run = [](MainMenu& m) { ChooseDialog(game(m), 0); },
     .checked = [](MainMenu& m) { return game(m).menus.DialogCustom; }},
    // Captioned with the language it switches to: its English translation reads "日本語".
    {.id = MenuId::Language,
     .parent = MenuId::Option,
     .caption = QT_TRANSLATE_NOOP("Form1", "English"),
     .run = [](MainMenu& m) { m.form().setEnglish(!m.form().english()); }},

    {.id = MenuId::Help, .parent = MenuId::Bar, .caption = QT_TRANSLATE_NOOP("Form1", "?")},
    {.id = MenuId::HelpIndex,
     .parent = MenuId::Help,
     .caption = QT_TRANSLATE_NOOP("Form1", "ﾍﾙﾌﾟ"),
     .run =
         [](MainMenu& m) {
             if (m.shell) m.shell->showHelp();
         }},
    {.id = MenuId::About,
     .parent = MenuId::Help,
     .caption = QT_TRANSLATE_NOOP("Form1", "ﾊﾞｰｼﾞｮﾝ情報..."),
     .run =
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

void MainMenu::join(FileMenu* part) { files = part; }
void MainMenu::join(MissionsWiring* part) { missions = part; }
void MainMenu::join(Records* part) { records = part; }
void MainMenu::join(AssistWiring* part) { assist = part; }
void MainMenu::join(ShellWiring* part) { shell = part; }

void MainMenu::join(HistoryWiring* part) {
    history = part;
    buildPart(kHistory);
}

void MainMenu::join(BoardCodes) { buildPart(kCodes); }

void MainMenu::join(DailyMenu* part) {
    daily = part;
    buildPart(kDaily);
}

void MainMenu::join(NewPuzzleMenu* part) {
    newPuzzles = part;
    buildPart(kNewPuzzles);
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
