// SPDX-License-Identifier: MIT
#include "records/BestTen.h"

namespace tessaron {

int BestRank(const AppSettingRecord& setting, int32_t score) {
    for (int i = 0; i < kBestRows; ++i)
        if (score >= setting.BestScores[i]) return i;
    return kBestRows;
}

std::string BestScoreText(int32_t hundreds) { return std::to_string(hundreds) + "00"; }

BestTable::BestTable(Game& g) : g_(g) { BestShow(); }

void BestTable::BestShow() {
    auto& s = g_.AppSetting;
    const int r = BestRank(s, g_.CurScore);
    if (g_.BestEntryMode != 0 && r < kBestRows) {
        for (int i = kBestRows - 1; i > r; --i) {
            s.BestScores[i] = s.BestScores[i - 1];
            s.BestNames[i] = s.BestNames[i - 1];
        }
        s.BestNames[r].clear();
        s.BestScores[r] = g_.CurScore;
        entryRow_ = r;
        entering_ = true;
        okEnabled_ = false;
    } else {
        entering_ = false;
        okEnabled_ = true;
    }
    redRow_ = r < kBestRows ? r : -1;
}

void BestTable::TakeEntry() {
    if (entering_) return;
    BestShow();
}

std::string BestTable::nameText(int row) const { return g_.AppSetting.BestNames[row]; }

std::string BestTable::scoreText(int row) const { return BestScoreText(g_.AppSetting.BestScores[row]); }

void BestTable::EntryNameChanged(std::string_view text) {
    boxText_ = text;
    if (!entering_) return;
    // The row is the one the entry went into, not a fresh rank of CurScore: the score may
    // already belong to the next game when the entry was taken in a window opened earlier.
    g_.AppSetting.BestNames[entryRow_] = boxText_;
    okEnabled_ = !boxText_.empty();
}

bool BestTable::EntryNameEnter() {
    if (boxText_.empty()) return false;
    BestClose();
    return true;
}

void BestTable::BestClose() { redRow_ = -1; }

}  // namespace tessaron
