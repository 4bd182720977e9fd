// SPDX-License-Identifier: MIT
#pragma once
// The program's own file chooser without its window: the name box, the listed folder and
// pattern, the accept and cancel rules and the preview, as data the window shows.
#include <array>
#include <string>
#include <vector>

#include "game/Game.h"

namespace tessaron {

// One line of the folder list: the folders from the root down to the listed one, then the
// listed folder's own subfolders one level deeper.
struct FolderEntry {
    std::string path;   // full path
    std::string label;  // what the line shows: "/" for the root, else the folder's name
    int depth = 0;
    bool current = false;  // the listed folder itself
};

struct PreviewState {
    BoardCells codes;   // the code whose picture each preview cell shows
    std::string score;  // screen form, or "" when nothing is previewed
    std::string name;
    PreviewState() { codes.fill(TileEmpty); }
};

class Chooser {
public:
    enum class Outcome { Running, Accepted, Cancelled };

    // Starts at the process's current folder (the home folder when that has gone away).
    explicit Chooser(Game& g);

    // The load steps: name box from the current path, pattern, captions by mode, empty preview.
    void load();

    const std::string& windowCaption() const { return windowCaption_; }
    const std::string& execCaption() const { return execCaption_; }

    // The name box. Any change of its text enables the exec button.
    const std::string& nameText() const { return name_; }
    void nameChanged(const std::string& text);
    bool execEnabled() const { return execEnabled_; }

    // The file-type box: one or more patterns separated by ";", letter case ignored;
    // "*.*" lists every file, dotted or not.
    const std::string& pattern() const { return pattern_; }
    void setPattern(const std::string& text) { pattern_ = text; }

    // The listed folder, which is also the process's current folder once the player has moved
    // or accepted.
    const std::string& folder() const { return folder_; }
    // Lists `path` and makes it the current folder; false, changing nothing, when it cannot.
    bool enterFolder(const std::string& path);
    std::vector<FolderEntry> folderEntries() const;
    std::vector<std::string> fileEntries() const;  // names without folder, sorted

    // A file of the list was picked: into the name box, and previewed.
    void fileClicked(const std::string& entry);
    void FilePreview(const std::string& path);
    const PreviewState& preview() const { return preview_; }

    // Accept the name box: trimmed, ".tsm" added when it holds no ".", handed back as it stands.
    void FileExec();
    // The current path becomes empty.
    void FileCancel();
    Outcome outcome() const { return outcome_; }

private:
    bool listFolder(const std::string& path);

    Game& g_;
    std::string windowCaption_;
    std::string execCaption_ = "実行";
    std::string name_ = "*.*";
    bool execEnabled_ = false;
    std::string pattern_;
    std::string folder_;
    MissionRecord previewRecord_;
    PreviewState preview_;
    Outcome outcome_ = Outcome::Running;
};

// Whether a mounted volume is offered in the drive list: "/" always; otherwise a volume on a
// device (a disk, a partition, a stick, a card) or a network or user file system, never the
// system's own pseudo and memory file systems (/proc, /sys, /dev, /run, cgroups, tmpfs ...)
// nor read-only package images. Whatever is left out stays reachable through the folders.
bool IsDriveVolume(const std::string& root, const std::string& fsType, const std::string& device);

// Whether a file name matches a pattern list of the file-type box (see Chooser::pattern).
bool MatchesPatterns(const std::string& name, const std::string& patterns);

}  // namespace tessaron
