// SPDX-License-Identifier: MIT
#pragma once
// The settings record and the one table of its keys: for each, the key it is stored under, the
// value it has before (or instead of) a stored one, and the range a stored value must lie in to
// be taken. The record's defaults, the loader and the saver all read this table.
#include <array>
#include <cstdint>
#include <limits>
#include <string>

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
inline constexpr TextSetting ProgramPath{"ProgramPath", ""};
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

}  // namespace tessaron
