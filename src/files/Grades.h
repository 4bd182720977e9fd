// SPDX-License-Identifier: MIT
#pragma once
// The four grades of puzzle: how many arrow tiles a board holds and in how small a square, how
// far its best game lies above the greedy player's (best / greedy), and how many boards the
// state-limited proof may look at. The mission pack and the daily puzzle are made to them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaron {

struct PuzzleGrade {
    const char* word;
    int tilesMin, tilesMax;
    int span;  // the tiles lie in a square of span x span cells somewhere on the board
    double ratioMin, ratioMax;
    uint64_t statesMin, statesMax;
};

inline constexpr int kGradeCount = 4;

// The grades' names, the one table every window, text and tool takes them from: the designed
// word, and the English name.
struct GradeName {
    const char* word;
    const char* english;
};
inline constexpr GradeName kGradeNames[kGradeCount] = {
    {"入門", "Beginner"},
    {"初級", "Elementary"},
    {"中級", "Intermediate"},
    {"上級", "Advanced"},
};

inline constexpr PuzzleGrade kPackGrades[kGradeCount] = {
    {kGradeNames[0].word, 7, 9, 5, 1.2, 2.0, 0, 5'000},
    {kGradeNames[1].word, 10, 12, 6, 1.4, 2.5, 100, 60'000},
    {kGradeNames[2].word, 13, 15, 7, 1.7, 3.0, 2'000, 400'000},
    {kGradeNames[3].word, 16, 19, 8, 2.0, 9.0, 20'000, 1'200'000},
};

// The grade's name in the language.
inline std::string gradeName(int gradeIndex, bool english) {
    const GradeName& g = kGradeNames[std::clamp(gradeIndex, 0, kGradeCount - 1)];
    return english ? g.english : g.word;
}

// The name in the language of a grade given by its word (as the mission pack's manifest writes
// it); a word that is no grade's is given as it is.
inline std::string gradeNameOfWord(std::string_view word, bool english) {
    for (const GradeName& g : kGradeNames)
        if (word == g.word) return english ? g.english : g.word;
    return std::string(word);
}

}  // namespace tessaron
