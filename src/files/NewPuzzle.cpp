// SPDX-License-Identifier: MIT
#include "files/NewPuzzle.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "files/BoardLinks.h"
#include "files/DailyResults.h"

namespace tessaron {

namespace {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string newPuzzleSeedText(int gradeIndex, uint64_t seed) {
    return "new " + std::to_string(std::clamp(gradeIndex, 0, kGradeCount - 1) + 1) + " " +
           std::to_string(seed);
}

std::optional<DailyPuzzle> dealNewPuzzle(int gradeIndex, uint64_t seed, const std::atomic<bool>* cancel) {
    return dealToGrade(newPuzzleSeedText(gradeIndex, seed), gradeIndex, std::numeric_limits<uint64_t>::max(),
                       cancel);
}

std::optional<int> parseGradeName(std::string_view text) {
    const std::string lower = lowerCase(text);
    for (int g = 0; g < kGradeCount; ++g) {
        if (text == kGradeNames[g].word || lower == lowerCase(kGradeNames[g].english) ||
            lower == std::to_string(g + 1))
            return g;
    }
    return std::nullopt;
}

std::string gradeCommandName(int gradeIndex) {
    return lowerCase(kGradeNames[std::clamp(gradeIndex, 0, kGradeCount - 1)].english);
}

std::string newPuzzleCaption(int gradeIndex, bool english) {
    return std::string("Tessaron - ") + (english ? "New puzzle " : "新しい問題 ") +
           gradeName(gradeIndex, english);
}

void OpenNewPuzzle(Game& g, NewPuzzleSession& s, const MadePuzzle& made, bool english) {
    OpenBoardCells(g, made.puzzle.cells);
    g.MissionBoard.best = made.puzzle.best;
    g.GameHigh = made.puzzle.best;
    g.setScoreTexts("0", screenScore(made.puzzle.best));
    s = NewPuzzleSession{};
    s.active = true;
    s.made = made;
    s.caption = newPuzzleCaption(made.puzzle.gradeIndex, english);
    g.setCaption(s.caption);
    g.textsChanged();
}

bool NewPuzzleOn(const Game& g, const NewPuzzleSession& s) {
    return s.active && g.Mode == GameMode::Mission && g.FileRequest.path.empty() &&
           g.MissionBoard.cells == s.made.puzzle.cells && g.Caption == s.caption;
}

}  // namespace tessaron
