// SPDX-License-Identifier: MIT
#include "files/FileCommands.h"

#include <filesystem>

#include "files/PuzzleRecord.h"
#include "game/Commands.h"

namespace tessaron {

namespace fs = std::filesystem;

namespace {

void setOverSave(Game& g, bool enabled) {
    g.menus.OverSave = enabled;
    g.textsChanged();
}

// The current path from before a chooser, to be put back as it was. A chooser may move the
// current folder; a bare or relative name would then name a file in the new folder (perhaps the
// very one just declined), so only then does it come back in full.
class PathBefore {
public:
    explicit PathBefore(const std::string& path) : text_(path) {
        std::error_code ec;
        folder_ = fs::current_path(ec);
        if (ec || UnusableName(path) || fs::path(path).is_absolute()) folder_.clear();
    }
    std::string restored() const {
        if (folder_.empty()) return text_;
        std::error_code ec;
        const fs::path now = fs::current_path(ec);
        return !ec && now == folder_ ? text_ : (folder_ / text_).string();
    }

private:
    std::string text_;
    fs::path folder_;  // empty when the text does not depend on the current folder
};

}  // namespace

std::string FileTitle(const std::string& path) {
    for (size_t i = path.size(); i-- > 1;) {
        if (path[i] == '/' || path[i] == '\\') return path.substr(i + 1);
    }
    return path;
}

std::string FileCaption(const std::string& path) { return "Tessaron - " + FileTitle(path); }

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    (void)fs::file_size(path, ec);
    return !ec;
}

bool UnusableName(const std::string& name) { return name.empty() || name[0] == '*'; }

bool ChooseFile(Game& g, FileUi& ui, DialogKind kind) {
    g.FileRequest.mode = kind;
    if (g.AppSetting.commonDialog()) {
        const std::string preset =
            g.FileRequest.path.empty() ? g.FileRequest.patterns[0] : g.FileRequest.path;
        // Both choosers start where the last one was left: the current folder.
        std::error_code ec;
        const fs::path here = fs::current_path(ec);
        const auto chosen = ui.commonDialog(kind, preset, ec ? std::string() : here.string());
        if (!chosen) return false;
        g.FileRequest.path = *chosen;
        return true;
    }
    ui.ownChooser(g);
    return true;
}

bool FileOpen(Game& g, FileUi& ui) {
    if (g.closeEditor) g.closeEditor();
    const PathBefore before(g.FileRequest.path);
    if (!ChooseFile(g, ui, DialogKind::Open)) return false;
    const std::string name = g.FileRequest.path;
    if (UnusableName(name)) {
        setOverSave(g, false);
        return false;
    }
    if (!FileExists(name)) {
        ui.message(kFileMissingMessage, MessageButtons::Ok);
        return false;
    }
    // A file that is no puzzle leaves the game as it was, and the current file with it: an
    // overwrite or a new record must not land in the foreign file.
    if (!readRecord(name, g.ReadBuffer).empty()) {
        g.FileRequest.path = before.restored();
        ui.message(kCannotReadMessage, MessageButtons::Ok);
        return false;
    }
    g.MissionBoard = g.ReadBuffer;
    g.setCaption(FileCaption(name));
    MissionMake(g);
    setOverSave(g, false);
    return true;
}

void Save(Game& g, FileUi& ui) {
    const PathBefore before(g.FileRequest.path);
    if (!ChooseFile(g, ui, DialogKind::Save)) return;
    const std::string name = g.FileRequest.path;
    if (UnusableName(name)) return;
    if (FileExists(name)) {
        // Until the player says yes, and for good after a no or a cancel, the current file stays
        // the one from before: a later "上書き保存", or the record of a game that a playing chain
        // ends while the question is open, must never write into the file the player declined.
        g.FileRequest.path = before.restored();
        if (ui.message(kOverwriteQuestion, MessageButtons::YesNoCancel) != MessageAnswer::Yes) return;
        g.FileRequest.path = name;
    }
    g.setMode(GameMode::Mission);
    setOverSave(g, true);
    g.setCaption(FileCaption(name));
    if (!writeRecord(name, g.MissionBoard).empty()) ui.message(kCannotWriteMessage, MessageButtons::Ok);
}

void OverSave(Game& g, FileUi& ui) {
    const std::string path = g.FileRequest.path;
    if (path.empty()) return;
    // A pattern accepted in the own chooser names no puzzle; it is not made into a file.
    if (UnusableName(path) || !writeRecord(path, g.MissionBoard).empty()) {
        setOverSave(g, true);
        ui.message(kCannotWriteMessage, MessageButtons::Ok);
        return;
    }
    setOverSave(g, false);
}

bool CommandOpen(Game& g, const std::string& text) {
    if (g.closeEditor) g.closeEditor();
    const bool playing = g.PlayState != PlayPhase::Ready;
    g.PlayState = PlayPhase::Wait;
    bool opened = false;
    bool touched = true;
    if (UnusableName(text)) {
        g.menus.OverSave = false;
    } else {
        std::string path = text;
        if (path[0] == '"') path = path.size() >= 2 ? path.substr(1, path.size() - 2) : std::string();
        // Read into a scratch record first: a missing or foreign file changes nothing.
        MissionRecord rec;
        if (FileExists(path) && readRecord(path, rec).empty()) {
            g.menus.OverSave = true;
            g.MissionBoard = rec;
            g.setCaption(FileCaption(path));
            MissionMake(g);
            g.FileRequest.path = path;
            opened = true;
        } else {
            touched = false;
        }
    }
    if (touched) UndoMenuOff(g);
    // So that a Ready game finds the two boards equal again.
    if (!opened && playing) g.catchUpPictures();
    g.PlayState = PlayPhase::Ready;
    g.textsChanged();
    return opened;
}

void StartupCommandOpen(Game& g, const std::string& text) {
    if (CommandOpen(g, text)) return;
    g.menus.OverSave = false;
    UndoMenuOff(g);
}

void ChooseDialog(Game& g, int16_t dialog) {
    g.AppSetting.Dialog = dialog;
    DialogMenusFollowSetting(g);
}

void DialogMenusFollowSetting(Game& g) {
    g.menus.DialogCommon = g.AppSetting.commonDialog();
    g.menus.DialogCustom = !g.menus.DialogCommon;
    g.textsChanged();
}

std::string CommonDialogFilter(const FileRequestRecord& request) {
    const std::string& puzzles = request.patterns[0];
    return "ｹﾞｰﾑﾌｧｲﾙ (" + puzzles + ")|" + puzzles + "|全てのﾌｧｲﾙ (*.*)|" + request.patterns[2];
}

}  // namespace tessaron
