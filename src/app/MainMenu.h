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

class MainMenu final : public QObject {
    Q_OBJECT
public:
    // Builds the bar on `form`; it lives as long as the window.
    explicit MainMenu(Form1& form);

    // The main window's menu, built on first use.
    static MainMenu& of(Form1& form);

    Form1& form() { return form_; }

    // The parts the commands reach, set by each part as it is composed.
    QPointer<FileMenu> files;
    QPointer<MissionsWiring> missions;
    Records* records = nullptr;  // lives as long as the window, when set
    QPointer<AssistWiring> assist;
    QPointer<ShellWiring> shell;
    // The entries of the history ("振り返り", "成績"), the board codes and the daily puzzle exist
    // only once their part is composed.
    void setHistory(HistoryWiring* history);
    QPointer<HistoryWiring> history;
    void addCodes();
    void setDaily(DailyMenu* daily);
    // "新しい問題" and its grades.
    void setNewPuzzles(NewPuzzleMenu* newPuzzles);
    QPointer<NewPuzzleMenu> newPuzzles;
    QPointer<DailyMenu> daily;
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
