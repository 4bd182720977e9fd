// SPDX-License-Identifier: MIT
#pragma once
// The settings record and the one table of its keys: for each, the key it is stored under, the
// value it has before (or instead of) a stored one, the range a stored value must lie in to be
// taken, and the field of the record it fills. The record's defaults read the keys' rows; the
// loader and the saver walk the table (kSettingFields).
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace tessaron {

// Truth as the settings record keeps it.
constexpr int16_t kSettingTrue = -1;

struct IntSetting {
    const char* key;
    int32_t fallback;
    int32_t lo = std::numeric_limits<int16_t>::min();
    int32_t hi = std::numeric_limits<int16_t>::max();
};

struct RatioSetting {
    const char* key;
    float fallback;
    float lo, hi;
};

struct TextSetting {
    const char* key;
    const char* fallback;
};

// A row for each of ten ranks (or three patterns): the key is the stem followed by the index.
struct IntRows {
    const char* stem;
    constexpr int32_t fallback(int i) const { return first - step * i; }
    int32_t first, step;
};

namespace settings {

// The 16-bit fields take their whole type except where a value would break the window or the
// timer (a font of no size, a timer that never waits, a window too small to find or too big
// for 16-bit twips). The store can be edited by hand: a FontSize, Interval or ResizeRatio
// outside its range is taken as absent, so the start goes on with the default and the next save
// writes that. ProgramPath has no fixed default: it is the program's folder.
inline constexpr TextSetting ProgramPath{"ProgramPath", nullptr};  // nullptr: the program's folder
inline constexpr IntSetting Link{"Link", 0};
inline constexpr IntSetting Face{"Face", 1};
inline constexpr IntSetting Dialog{"Dialog", 0};
inline constexpr IntSetting FontSize{"FontSize", 9, 1, 72};
inline constexpr IntSetting Sound{"Sound", 1};
inline constexpr IntSetting Interval{"Interval", 150, 1};
inline constexpr TextSetting BestName{"BestName", "AAAAAAAAA"};  // BestName0 .. BestName9
inline constexpr IntRows BestScore{"BestScore", 200, 10};        // BestScore0 .. BestScore9: 200, 190 ...
inline constexpr RatioSetting ResizeRatio{"ResizeRatio", 1.3f, 0.2f, 8.0f};
inline constexpr IntSetting Left{"Left", 660};
inline constexpr IntSetting Top{"Top", 345};
inline constexpr const char* DefaultFile = "DefaultFile";  // DefaultFile0 .. 2: the file patterns
inline constexpr int kRanks = 10;                          // the best ten's rows
inline constexpr int kPatterns = 3;
// Beside the designed keys: "English", or "Japanese" (anything else, and no value at all, is
// Japanese).
inline constexpr TextSetting Language{"Language", "Japanese"};

}  // namespace settings

// The best ten before anyone has entered it.
inline constexpr const char* kDefaultBestName = settings::BestName.fallback;
constexpr int32_t defaultBestScore(int rank) { return settings::BestScore.fallback(rank); }

struct AppSettingRecord {
    int16_t FontSize = settings::FontSize.fallback;
    int16_t Sound = settings::Sound.fallback;  // on only at kSettingTrue; any other value stays as stored
    int16_t Interval = settings::Interval.fallback;  // milliseconds
    std::array<int32_t, 11> BestScores{};            // 0..9 the table, 10 a spare
    std::array<std::string, 11> BestNames;
    float ResizeRatio = settings::ResizeRatio.fallback;
    int16_t Left = settings::Left.fallback;
    int16_t Top = settings::Top.fallback;
    int16_t Face = settings::Face.fallback;
    int16_t Dialog = settings::Dialog.fallback;  // 1 = common dialog; any other value the own chooser
    int16_t Link = settings::Link.fallback;
    std::string ProgramPath;

    bool soundOn() const { return Sound == kSettingTrue; }
    void setSoundOn(bool on) { Sound = on ? kSettingTrue : 0; }
    bool commonDialog() const { return Dialog == 1; }
};

// Each kind of stored key, with the field of the record it fills.
struct TextField {
    const TextSetting* row;
    std::string AppSettingRecord::*field;
};
struct Field16 {  // a 16-bit field, in its row's range
    const IntSetting* row;
    int16_t AppSettingRecord::*field;
};
struct RatioField {
    const RatioSetting* row;
    float AppSettingRecord::*field;
};
struct NameRows {  // settings::kRanks keys, the stem followed by the rank; the spare entry is no key
    const TextSetting* row;
    std::array<std::string, 11> AppSettingRecord::*field;
};
struct ScoreRows {  // the same for the scores, each in the whole 32 bits
    const IntRows* row;
    std::array<int32_t, 11> AppSettingRecord::*field;
};
struct PatternRows {  // the file patterns: written for the record's readers, never read back
    const char* stem;
};
using SettingField = std::variant<TextField, Field16, RatioField, NameRows, ScoreRows, PatternRows>;

// Every stored key of the record once, in the saver's order (the loader takes them all before it
// applies them, in its own order). Language is not the record's: the shell keeps it beside.
// clang-format off
inline constexpr SettingField kSettingFields[] = {
    Field16{&settings::Link, &AppSettingRecord::Link},  // Link and ProgramPath first: the association's
    TextField{&settings::ProgramPath, &AppSettingRecord::ProgramPath},
    Field16{&settings::Dialog, &AppSettingRecord::Dialog},
    Field16{&settings::Face, &AppSettingRecord::Face},
    Field16{&settings::FontSize, &AppSettingRecord::FontSize},
    Field16{&settings::Sound, &AppSettingRecord::Sound},
    Field16{&settings::Interval, &AppSettingRecord::Interval},
    NameRows{&settings::BestName, &AppSettingRecord::BestNames},
    ScoreRows{&settings::BestScore, &AppSettingRecord::BestScores},
    RatioField{&settings::ResizeRatio, &AppSettingRecord::ResizeRatio},
    Field16{&settings::Left, &AppSettingRecord::Left},
    Field16{&settings::Top, &AppSettingRecord::Top},
    PatternRows{settings::DefaultFile},
};
// clang-format on
inline constexpr int kLinkFields = 2;  // the association's two keys, saved also on their own

}  // namespace tessaron
