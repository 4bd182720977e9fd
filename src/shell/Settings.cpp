// SPDX-License-Identifier: MIT
#include "shell/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <variant>

#include "files/FileCommands.h"
#include "play/FaceSets.h"
#include "shell/FileLink.h"

namespace tessaron {

std::string WorkGetSetting(SettingsStore& store, const std::string& key, const std::string& fallback) {
    auto text = store.get(key);
    return text ? *text : fallback;
}

void WorkSaveSetting(SettingsStore& store, const std::string& key, const std::string& text) {
    store.set(key, text);
}

void WorkSaveSetting(SettingsStore& store, const std::string& key, int32_t value) {
    store.set(key, settingText(value));
}

void WorkSaveSetting(SettingsStore& store, const std::string& key, float value) {
    store.set(key, settingText(value));
}

std::string settingText(int32_t value) { return std::to_string(value); }

std::string settingText(float value) {
    char buf[48];
    // Seven significant digits at most, no trailing zeros, "." whatever the locale: what a float
    // holds for sure. Read back, the text gives the nearest float, which may differ from this one
    // in its last bit; saved again it gives the same text.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, res.ptr);
}

double roundHalfEven(double x) {
    const double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

namespace {

// A finite decimal number filling the whole text, blanks around it aside.
std::optional<double> parseNumber(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::string rowKey(const char* stem, int i) { return stem + std::to_string(i); }

template <class... Ways>
struct Each : Ways... {
    using Ways::operator()...;
};
template <class... Ways>
Each(Ways...) -> Each<Ways...>;

// Takes a stored value into its field; one the row does not take gives the row's default.
void loadField(SettingsStore& store, AppSettingRecord& s, const std::string& appPath,
               const SettingField& field) {
    std::visit(
        Each{[&](const TextField& f) {
                 s.*f.field = WorkGetSetting(store, f.row->key, f.row->fallback ? f.row->fallback : appPath);
             },
             [&](const Field16& f) {
                 const IntSetting& row = *f.row;
                 auto v = parseSettingInteger(WorkGetSetting(store, row.key, settingText(row.fallback)),
                                              row.lo, row.hi);
                 s.*f.field = static_cast<int16_t>(v ? *v : row.fallback);  // the range lies within the type
             },
             [&](const RatioField& f) {
                 const RatioSetting& row = *f.row;
                 s.*f.field =
                     parseSettingRatio(WorkGetSetting(store, row.key, settingText(row.fallback)), row)
                         .value_or(row.fallback);
             },
             [&](const NameRows& f) {
                 auto& names = s.*f.field;
                 for (int i = 0; i < settings::kRanks; ++i)
                     names[i] = WorkGetSetting(store, rowKey(f.row->key, i), f.row->fallback);
                 names[settings::kRanks].clear();
             },
             [&](const ScoreRows& f) {
                 auto& scores = s.*f.field;
                 for (int i = 0; i < settings::kRanks; ++i) {
                     const int32_t fallback = f.row->fallback(i);
                     auto v = parseSettingInteger(
                         WorkGetSetting(store, rowKey(f.row->stem, i), settingText(fallback)),
                         std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
                     scores[i] = v ? *v : fallback;
                 }
                 scores[settings::kRanks] = 0;
             },
             [](const PatternRows&) {
                 // Never read back: the loader puts the program's own in their place.
             }},
        field);
}

void saveField(SettingsStore& store, const AppSettingRecord& s, const std::array<std::string, 3>& patterns,
               const SettingField& field) {
    std::visit(Each{[&](const TextField& f) { WorkSaveSetting(store, f.row->key, s.*f.field); },
                    [&](const Field16& f) { WorkSaveSetting(store, f.row->key, int32_t{s.*f.field}); },
                    [&](const RatioField& f) { WorkSaveSetting(store, f.row->key, s.*f.field); },
                    [&](const NameRows& f) {
                        for (int i = 0; i < settings::kRanks; ++i)
                            WorkSaveSetting(store, rowKey(f.row->key, i), (s.*f.field)[i]);
                    },
                    [&](const ScoreRows& f) {
                        for (int i = 0; i < settings::kRanks; ++i)
                            WorkSaveSetting(store, rowKey(f.row->stem, i), (s.*f.field)[i]);
                    },
                    [&](const PatternRows& f) {
                        for (int i = 0; i < settings::kPatterns; ++i)
                            WorkSaveSetting(store, rowKey(f.stem, i), patterns[i]);
                    }},
               field);
}

}  // namespace

std::optional<int32_t> parseSettingInteger(std::string_view text, int32_t lo, int32_t hi) {
    auto v = parseNumber(text);
    if (!v) return std::nullopt;
    const double r = roundHalfEven(*v);
    if (r < lo || r > hi) return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<float> parseSettingRatio(std::string_view text, const RatioSetting& row) {
    auto v = parseNumber(text);
    // Compared as the float it becomes: "0.2", the text of the lowest ratio, lies just below it.
    if (!v || std::fabs(*v) > 1e30) return std::nullopt;
    const float f = static_cast<float>(*v);
    if (f < row.lo || f > row.hi) return std::nullopt;
    return f;
}

int16_t edgeToField(double twips, int16_t fallback) {
    if (!std::isfinite(twips)) return fallback;
    const double r = std::clamp(roundHalfEven(twips), double{std::numeric_limits<int16_t>::min()},
                                double{std::numeric_limits<int16_t>::max()});
    return static_cast<int16_t>(r);
}

void SettingLoad(Game& g, SettingsStore& store, const std::string& appPath, SettingEffects& fx) {
    AppSettingRecord& s = g.AppSetting;
    for (const SettingField& field : kSettingFields) loadField(store, s, appPath, field);

    // Applied in the loader's designed order.
    ApplyLinkRule(s, appPath, [&fx] { fx.fileLink(); });
    DialogMenusFollowSetting(g);
    fx.applyFaceSet(s.Face);
    SoundMenusAtStart(g);
    fx.setTimerInterval(s.Interval);
    SpeedAtStart(g);
    fx.resize(s.ResizeRatio);
    fx.moveWindow(s.Left, s.Top);
    // Whatever a hand-edited store says, the patterns are the program's own.
    g.FileRequest.patterns = FileRequestRecord{}.patterns;
    fx.prepareCommonDialog();
}

static_assert(std::get<Field16>(kSettingFields[0]).row == &settings::Link &&
              std::get<TextField>(kSettingFields[1]).row == &settings::ProgramPath);

void SaveLinkSettings(const AppSettingRecord& s, SettingsStore& store) {
    const std::array<std::string, 3> none;  // the association's keys hold no patterns
    for (int i = 0; i < kLinkFields; ++i) saveField(store, s, none, kSettingFields[i]);
}

void SettingSave(Game& g, SettingsStore& store, SettingEffects& fx) {
    AppSettingRecord& s = g.AppSetting;
    if (auto place = fx.windowLeftTop()) {
        s.Top = edgeToField(place->second, s.Top);
        s.Left = edgeToField(place->first, s.Left);
    }
    for (const SettingField& field : kSettingFields) saveField(store, s, g.FileRequest.patterns, field);
    store.flush();
}

namespace {

int overlap(int a0, int a1, int b0, int b1) { return std::max(0, std::min(a1, b1) - std::max(a0, b0)); }

}  // namespace

std::pair<int, int> reachablePlace(int x, int y, int width, int height,
                                   const std::vector<ScreenRect>& screens) {
    if (screens.empty()) return {x, y};
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The stored place stands when every corner of the window is on a screen: a window may
    // span two screens, but none of it hangs off the desktop (a maximised window's place is
    // off the edges by its frame, and a stored ratio may have been another screen's).
    const auto onAScreen = [&](long long px, long long py) {
        for (const ScreenRect& s : screens)
            if (px >= s.x && px < s.x + s.width && py >= s.y && py < s.y + s.height) return true;
        return false;
    };
    const long long x1 = static_cast<long long>(x) + width - 1, y1 = static_cast<long long>(y) + height - 1;
    if (onAScreen(x, y) && onAScreen(x1, y) && onAScreen(x, y1) && onAScreen(x1, y1)) return {x, y};
    const ScreenRect* best = &screens.front();
    long long bestArea = 0;
    for (const ScreenRect& s : screens) {
        const long long area = static_cast<long long>(overlap(x, x + width, s.x, s.x + s.width)) *
                               overlap(y, y + height, s.y, s.y + s.height);
        if (area > bestArea) bestArea = area, best = &s;
    }
    const int nx = std::max(best->x, std::min(x, best->x + best->width - width));
    const int ny = std::max(best->y, std::min(y, best->y + best->height - height));
    return {nx, ny};
}

}  // namespace tessaron
