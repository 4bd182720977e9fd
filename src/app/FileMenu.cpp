// SPDX-License-Identifier: MIT
#include "app/FileMenu.h"

#include <QAction>
#include <functional>
#include <QWidget>

#include "app/QtFileUi.h"
#include "files/FileCommands.h"

namespace tessaron {

namespace {

// Owned by the main window, so the dialogs' parent outlives what opens them.
class FileUiHolder final : public QObject {
public:
    explicit FileUiHolder(QWidget* window) : QObject(window), ui(window) {}
    QtFileUi ui;
};

}  // namespace

void installFileMenu(Game& game, QWidget* window, const FileMenuActions& actions) {
    auto* holder = new FileUiHolder(window);
    const auto on = [holder](QAction* action, std::function<void()> run) {
        if (action) QObject::connect(action, &QAction::triggered, holder, std::move(run));
    };
    on(actions.open, [&game, holder] { FileOpen(game, holder->ui); });
    on(actions.save, [&game, holder] {
        if (game.closeEditor) game.closeEditor();
        Save(game, holder->ui);
    });
    on(actions.overSave, [&game, holder] { OverSave(game, holder->ui); });
    on(actions.dialogCommon, [&game] { ChooseDialog(game, 1); });
    on(actions.dialogCustom, [&game] { ChooseDialog(game, 0); });
}

}  // namespace tessaron
