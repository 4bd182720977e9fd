// SPDX-License-Identifier: MIT
#include "app/MissionsWiring.h"

#include <QStandardPaths>
#include <QWidget>

#include "files/MissionPack.h"
#include "files/MissionTargets.h"

namespace tessaron {

QString playerMissionsFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    return base + QStringLiteral("/Tessaron/missions");
}

MissionsWiring::MissionsWiring(Game& g, QWidget* window, std::function<QString()> dataFolder)
    : QObject(window), g_(g), ui_(window), dataFolder_(std::move(dataFolder)) {}

void MissionsWiring::openMissions() {
    const QString folder = preparedFolder();
    if (folder.isEmpty()) return;
    OpenFromFolder(g_, ui_, folder.toStdString());
}

void MissionsWiring::openNext() {
    if (lastMission())
        ui_.message(kPackDoneMessage, MessageButtons::Ok);
    else
        OpenNextPuzzle(g_, ui_);
    checked_ = false;
}

QString MissionsWiring::preparedFolder() {
    const QString player = playerMissionsFolder();
    if (player.isEmpty()) return {};
    const QString shipped = dataFolder_ ? dataFolder_() + QStringLiteral("/missions") : QString();
    const MissionCopy copy = CopyMissingMissions(shipped.toStdString(), player.toStdString());
    // One message for the whole pack, however many of its files found no room; what did get
    // copied is there to play, and the next use fills the gaps.
    if (copy.failed > 0) ui_.message(kCannotWriteMessage, MessageButtons::Ok);
    if (!copy.folderReady) return {};
    return player;
}

bool MissionsWiring::nextAvailable() {
    // The shortcut needs the entry's state to be right without the menu ever opening.
    if (checked_ && checkedPath_ == g_.FileRequest.path) return next_;
    checked_ = true;
    checkedPath_ = g_.FileRequest.path;
    next_ = NextPuzzleFile(checkedPath_).has_value() || lastMission();
    return next_;
}

// After the pack's last puzzle the entry stays, to say the pack is done.
bool MissionsWiring::lastMission() const {
    const std::string& path = g_.FileRequest.path;
    if (path.empty() || NextPuzzleFile(path)) return false;
    const QString shipped = dataFolder_ ? dataFolder_() + QStringLiteral("/missions") : QString();
    return IsInFolder(path, playerMissionsFolder().toStdString()) || IsInFolder(path, shipped.toStdString());
}

MissionsWiring* installMissions(Game& game, QWidget* window, std::function<QString()> dataFolder) {
    return new MissionsWiring(game, window, std::move(dataFolder));
}

}  // namespace tessaron
