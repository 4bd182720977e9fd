// SPDX-License-Identifier: MIT
#pragma once
// The main window's menu bar, declared once (MainMenu.cpp): every menu and entry with its
// caption, shortcut and check mark, the one handler its command runs, and the rules that enable
// and check it. The composed parts register here; an entry whose part is not composed (a window
// tested on its own) does nothing and stays enabled, as the window defines it.
#include <QObject>
#include <QPointer>
#include <functional>

namespace tessaron {

// Every menu and entry of the main window, in the order of the table in MainMenu.cpp (kMenuRows),
// where each has its row.
enum class MenuId : int {
    Bar,  // the menu bar itself: the parent of the top menus
    // clang-format off
    Game, Start, Open, Missions, Next, CopyCode, CopyGame, OpenCode, Daily, DailyCalendar, NewPuzzle, NewGrade1, NewGrade2, NewGrade3, NewGrade4, Save, OverSave, Close, End,
    Func, UndoPrevious, Undo, Hint, BestPossible, Solution, Review,
    Show, Edit, Best, Stats,
    Option, Sound, SoundOn, SoundOff, Face, FacePIM, FaceRUK, FacePoro,
    Speed, SpeedQuick, SpeedNormal, SpeedSlow, Dialog, DialogCommon, DialogCustom, Language,
    Help, HelpIndex, About,
    // clang-format on
};

class AssistWiring;
class FileMenu;
class Form1;
class DailyMenu;
class HistoryWiring;
class MissionsWiring;
class NewPuzzleMenu;
class Records;
class ShellWiring;

struct MenuRow;
// The board codes' entries, joined with no object of their own.
struct BoardCodes {};

class MainMenu final : public QObject {
    Q_OBJECT
public:
    // Builds the bar on `form`; it lives as long as the window.
    explicit MainMenu(Form1& form);

    // The main window's menu, built on first use.
    static MainMenu& of(Form1& form);

    Form1& form() { return form_; }

    // Every part of the window joins the menu one way, as it is composed: `join(part)`. From then
    // on the commands reach it, and the entries the part brings (the history's "振り返り" and
    // "成績", the board codes', the daily puzzle's, "新しい問題") are made in the table's place.
    // Which part joins first does not matter to the menu.
    void join(FileMenu* part);
    void join(MissionsWiring* part);
    void join(Records* part);
    void join(AssistWiring* part);
    void join(ShellWiring* part);
    void join(HistoryWiring* part);
    void join(DailyMenu* part);
    void join(NewPuzzleMenu* part);
    void join(BoardCodes);  // the codes' entries, which need no part object

    // The parts the commands reach, once joined.
    QPointer<FileMenu> files;
    QPointer<MissionsWiring> missions;
    Records* records = nullptr;  // lives as long as the window, when set
    QPointer<AssistWiring> assist;
    QPointer<ShellWiring> shell;
    QPointer<HistoryWiring> history;
    QPointer<DailyMenu> daily;
    QPointer<NewPuzzleMenu> newPuzzles;
    // Runs after "On" has switched the sound on (the sound notice, when composed).
    std::function<void()> afterSoundOn;

    // Every entry's enabled state and check mark from its rules.
    void refresh();

private:
    void build(const MenuRow& row);
    void buildPart(int part);

    Form1& form_;
};

}  // namespace tessaron
