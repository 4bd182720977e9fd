// SPDX-License-Identifier: MIT
#pragma once
// The missions entry and "次の問題" on the main window.
#include <QObject>
#include <QString>
#include <functional>

#include "app/QtFileUi.h"
#include "game/Game.h"

class QWidget;

namespace tessaron {

// The player's copy of the pack: the missions folder under the per-user data folder
// (XDG data home), e.g. ~/.local/share/Tessaron/missions.
QString playerMissionsFolder();

class MissionsWiring final : public QObject {
public:
    MissionsWiring(Game& g, QWidget* window, std::function<QString()> dataFolder);

    // "ﾐｯｼｮﾝ...": the chooser in the player's missions folder.
    void openMissions();
    // "次の問題": the next puzzle file of the current file's folder, or after the pack's last
    // puzzle the message that the pack is done.
    void openNext();
    // "次の問題" follows the current file: available when its folder has a puzzle after it, or
    // when it is the last of the missions, where it says the pack is done. The folder is looked
    // at again only when the current file changes, or after lookAgain().
    bool nextAvailable();
    void lookAgain() { checked_ = false; }
    // The player's missions folder with every shipped puzzle it lacked; empty when it cannot be made.
    QString preparedFolder();

private:
    bool lastMission() const;

    Game& g_;
    QtFileUi ui_;
    std::function<QString()> dataFolder_;
    std::string checkedPath_;
    bool checked_ = false;
    bool next_ = false;
};

// `dataFolder` gives the folder of the program's data, which holds the shipped "missions".
MissionsWiring* installMissions(Game& game, QWidget* window, std::function<QString()> dataFolder);

}  // namespace tessaron
