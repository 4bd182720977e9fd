// SPDX-License-Identifier: MIT
#include "files/NewPuzzle.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace tessaron {

namespace {

// The English names of the grades, as the windows show them in English.
constexpr const char* kCommandNames[kGradeCount] = {"beginner", "elementary", "intermediate", "advanced"};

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
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (int g = 0; g < kGradeCount; ++g) {
        if (text == kPackGrades[g].word || lower == kCommandNames[g] || lower == std::to_string(g + 1))
            return g;
    }
    return std::nullopt;
}

const char* gradeCommandName(int gradeIndex) {
    return kCommandNames[std::clamp(gradeIndex, 0, kGradeCount - 1)];
}

}  // namespace tessaron
