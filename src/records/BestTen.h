// SPDX-License-Identifier: MIT
#pragma once
// The random-mode best ten: ranking, entering a finished game at its rank, and what the table
// window shows. The table itself lives in AppSetting; this is the window's logic over it.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/Game.h"

namespace tessaron {

constexpr int kBestRows = 10;

// The smallest index i (0..10) with score >= BestScores[i]; a tie ranks above the entry it
// ties with. 10 means below all ten.
int BestRank(const AppSettingRecord& setting, int32_t score);

// A score in the table: its digits followed by "00", 0 included ("000").
std::string BestScoreText(int32_t hundreds);

// The state of one showing of FrmBest, from load to close.
class BestTable {
public:
    // Load: BestShow, reading BestEntryMode and CurScore of `g`.
    explicit BestTable(Game& g);

    // Ranks CurScore and, when the window takes an entry and the score ranks, inserts it with
    // an empty name (the entries below move down one, the tenth drops out).
    void BestShow();

    // The window was opened for viewing and the game behind it has just ended: take the entry
    // now instead of opening a second table. Does nothing when already entering.
    void TakeEntry();

    bool entering() const { return entering_; }
    bool okEnabled() const { return okEnabled_; }
    // The row whose score shows red, or -1 for none.
    int redRow() const { return redRow_; }
    std::string nameText(int row) const;
    std::string scoreText(int row) const;

    // The name box changed: the new entry's name follows at once.
    void EntryNameChanged(std::string_view text);
    // Enter in the name box; true when the window is to close (BestClose has run).
    bool EntryNameEnter();
    // OK clicked; BestClose runs.
    void BtnOkClick() { BestClose(); }
    // Colours back to black; the window closes.
    void BestClose();

private:
    Game& g_;
    int entryRow_ = -1;  // the row the entry went into while entering
    bool entering_ = false;
    bool okEnabled_ = true;
    int redRow_ = -1;
    std::string boxText_;
};

}  // namespace tessaron
