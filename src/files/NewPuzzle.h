// SPDX-License-Identifier: MIT
#pragma once
// Endless puzzles: a fresh board of a chosen grade for every game, proved as the daily's is, so
// that a player who finished the pack never runs out. A number (the seed) deals the same board
// on every machine, build and thread count.
//
// The deal is the daily's with another seed text: SplitMix64 started at the FNV-1a 64 hash of
// "new G N" (G the grade, 1 for 入門 to 4 for 上級; N the seed in decimal), candidates dealt to the
// grade's shape until one is proved within the daily grade's limits. There is no budget: every
// seed gives a board, a rare one after a few seconds.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/BoardMaker.h"
#include "files/DailyPuzzle.h"
#include "game/Game.h"

namespace tessaron {

// The text the deal of grade `gradeIndex` (0 to 3) and `seed` starts from: "new 4 17" for 上級, 17.
std::string newPuzzleSeedText(int gradeIndex, uint64_t seed);

// The proved puzzle of the grade and seed; nothing only when `cancel` was set meanwhile.
std::optional<DailyPuzzle> dealNewPuzzle(int gradeIndex, uint64_t seed,
                                         const std::atomic<bool>* cancel = nullptr);

// A grade named on a command line: its word (上級), its English name in any case (advanced) or
// its number (1 to 4). Nothing for anything else.
std::optional<int> parseGradeName(std::string_view text);
// The grade's English name (files/Grades.h) as the command line takes it, in lower case: "advanced".
std::string gradeCommandName(int gradeIndex);

// The new puzzle being played, from its opening to the next board: its grade and seed are what a
// history or a tally of the grades keeps of it.
struct NewPuzzleSession {
    bool active = false;
    MadePuzzle made;
    std::string caption;
    int gradeIndex() const { return made.puzzle.gradeIndex; }
};

// The caption of a new puzzle: "Tessaron - 新しい問題 上級" ("Tessaron - New puzzle Advanced").
std::string newPuzzleCaption(int gradeIndex, bool english);

// Opens the board as an untitled Mission puzzle whose best is the proved best (shown as the high
// score, as the day's is), captioned with its grade, and starts the session.
void OpenNewPuzzle(Game& g, NewPuzzleSession& s, const MadePuzzle& made, bool english);
// The session's board is still the one on screen (no other puzzle was opened since).
bool NewPuzzleOn(const Game& g, const NewPuzzleSession& s);

}  // namespace tessaron
