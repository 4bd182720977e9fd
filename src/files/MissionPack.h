// SPDX-License-Identifier: MIT
#pragma once
// The missions that ship with the game, and moving from one puzzle file to the next.
//
// The shipped pack is read-only where it is installed, while a finished game writes its record
// into the puzzle file; so the player plays a copy in a folder of their own, made on first use.
#include <optional>
#include <string>

#include "files/FileCommands.h"
#include "game/Game.h"

namespace tessaron {

struct MissionCopy {
    bool folderReady = false;  // the player's folder exists
    int failed = 0;            // shipped puzzles that could not be copied (a full disk, a quota)
};

// Copies every puzzle of `shipped` that `player` lacks into `player` (made when missing), so a
// copy that holds a puzzle, with the records it holds, is never written over; neither is a
// link, a folder or a file that cannot be read. A file of a shipped name that is no puzzle
// record (the empty or cut-short leftover of a copy that ran out of room) is a gap and is
// filled again. Each copy is written beside and moved into place: it appears whole or not at
// all. The copies can be written by their owner.
MissionCopy CopyMissingMissions(const std::string& shipped, const std::string& player);

// The puzzle file (".tsm", any case) that follows `current` in the folder of `current`, in the
// order the choosers list names; nothing when there is none.
std::optional<std::string> NextPuzzleFile(const std::string& current);

// "次の問題": opens the next puzzle file like "開く..." opens a chosen one. False (and nothing
// changed) when there is none; a file that is no puzzle says so and changes nothing.
bool OpenNextPuzzle(Game& g, FileUi& ui);

// The missions entry: the open command with its chooser starting in `folder`. A chooser left
// without opening anything keeps the current file as it was.
bool OpenFromFolder(Game& g, FileUi& ui, const std::string& folder);

}  // namespace tessaron
