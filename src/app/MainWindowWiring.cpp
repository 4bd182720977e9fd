// SPDX-License-Identifier: MIT
#include "app/MainWindowWiring.h"

#include <QPointer>

#include "app/AssistWiring.h"
#include "app/CodesWiring.h"
#include "app/DailyWiring.h"
#include "app/FileMenu.h"
#include "app/HistoryWiring.h"
#include "app/MainMenu.h"
#include "app/MissionTarget.h"
#include "app/MissionsWiring.h"
#include "app/NewPuzzleWiring.h"
#include "app/RecordsWiring.h"
#include "forms/Form1.h"

#include <utility>

namespace tessaron {

void installMainWindow(Form1& form) { installMainWindow(form, localToday); }

void installMainWindow(Form1& form, std::function<CivilDate()> today) {
    MainMenu& menu = MainMenu::of(form);
    menu.join(installRecords(form.game(), &form, nullptr));
    menu.join(installMissions(form.game(), &form, [&form] { return form.appPath(); }));
    auto* target = new MissionTarget(form, [&form] { return form.appPath() + QStringLiteral("/missions"); });
    // Before the daily puzzle, whose board it makes too.
    NewPuzzleMenu* puzzles = installNewPuzzles(form);
    target->followNewPuzzles(*puzzles);
    installAssist(form);
    installCodes(form);
    // After the records: a daily game's end goes to its own result box.
    DailyMenu* daily = installDaily(form, std::move(today));
    target->followDaily(*daily);
    menu.join(installFileMenu(form.game(), &form));
    // Last: it stands between the game and the window, which the others have hooked by then.
    HistoryWiring* history = installHistory(form);
    history->followDaily(*daily);
    history->followNewPuzzles(*puzzles);
    target->followPractice([h = QPointer<HistoryWiring>(history)] { return h && h->practice().active(); });
    menu.refresh();
}

}  // namespace tessaron
