// SPDX-License-Identifier: MIT
#include "shell/Settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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
    // The shortest text that reads back as the same float: a hand-edited ratio saves unchanged.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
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

int16_t readInt16(SettingsStore& store, const std::string& key, int16_t def,
                  int32_t lo = std::numeric_limits<int16_t>::min(),
                  int32_t hi = std::numeric_limits<int16_t>::max()) {
    auto v = parseSettingInteger(WorkGetSetting(store, key, settingText(int32_t{def})), lo, hi);
    return v ? static_cast<int16_t>(*v) : def;
}

int32_t readInt32(SettingsStore& store, const std::string& key, int32_t def) {
    auto v = parseSettingInteger(WorkGetSetting(store, key, settingText(def)),
                                 std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max());
    return v ? *v : def;
}

}  // namespace

std::optional<int32_t> parseSettingInteger(std::string_view text, int32_t lo, int32_t hi) {
    auto v = parseNumber(text);
    if (!v) return std::nullopt;
    const double r = roundHalfEven(*v);
    if (r < lo || r > hi) return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<float> parseSettingRatio(std::string_view text) {
    auto v = parseNumber(text);
    if (!v || *v < kRatioMin || *v > kRatioMax) return std::nullopt;
    return static_cast<float>(*v);
}

int16_t edgeToField(double twips, int16_t fallback) {
    if (!std::isfinite(twips)) return fallback;
    const double r = std::clamp(roundHalfEven(twips), double{std::numeric_limits<int16_t>::min()},
                                double{std::numeric_limits<int16_t>::max()});
    return static_cast<int16_t>(r);
}

void SettingLoad(Game& g, SettingsStore& store, const std::string& appPath, SettingEffects& fx) {
    AppSettingRecord& s = g.AppSetting;

    s.ProgramPath = WorkGetSetting(store, "ProgramPath", appPath);
    s.Link = readInt16(store, "Link", 0);
    ApplyLinkRule(s, appPath, [&fx] { fx.fileLink(); });

    s.Face = readInt16(store, "Face", 1);

    s.Dialog = readInt16(store, "Dialog", 0);
    DialogMenusFollowSetting(g);

    fx.applyFaceSet(s.Face);

    s.FontSize = readInt16(store, "FontSize", 9, kFontSizeMin, kFontSizeMax);

    s.Sound = readInt16(store, "Sound", 1);
    SoundMenusAtStart(g);

    s.Interval = readInt16(store, "Interval", 150, kIntervalMin);
    fx.setTimerInterval(s.Interval);
    SpeedAtStart(g);

    for (int i = 0; i < 10; ++i)
        s.BestNames[i] = WorkGetSetting(store, "BestName" + std::to_string(i), kDefaultBestName);
    for (int i = 0; i < 10; ++i)
        s.BestScores[i] = readInt32(store, "BestScore" + std::to_string(i), defaultBestScore(i));
    s.BestNames[10].clear();
    s.BestScores[10] = 0;

    s.ResizeRatio = parseSettingRatio(WorkGetSetting(store, "ResizeRatio", "1.3")).value_or(1.3f);
    s.Left = readInt16(store, "Left", 660);
    s.Top = readInt16(store, "Top", 345);

    fx.resize(s.ResizeRatio);
    fx.moveWindow(s.Left, s.Top);

    // Whatever a hand-edited store says, the patterns are the program's own.
    g.FileRequest.patterns = FileRequestRecord{}.patterns;

    fx.prepareCommonDialog();
}

void SettingSave(Game& g, SettingsStore& store, SettingEffects& fx) {
    AppSettingRecord& s = g.AppSetting;

    WorkSaveSetting(store, "Link", int32_t{s.Link});
    WorkSaveSetting(store, "ProgramPath", s.ProgramPath);
    WorkSaveSetting(store, "Dialog", int32_t{s.Dialog});
    WorkSaveSetting(store, "Face", int32_t{s.Face});
    WorkSaveSetting(store, "FontSize", int32_t{s.FontSize});
    WorkSaveSetting(store, "Sound", int32_t{s.Sound});
    WorkSaveSetting(store, "Interval", int32_t{s.Interval});

    for (int i = 0; i < 10; ++i) WorkSaveSetting(store, "BestName" + std::to_string(i), s.BestNames[i]);
    for (int i = 0; i < 10; ++i) WorkSaveSetting(store, "BestScore" + std::to_string(i), s.BestScores[i]);

    if (auto place = fx.windowLeftTop()) {
        s.Top = edgeToField(place->second, s.Top);
        s.Left = edgeToField(place->first, s.Left);
    }

    WorkSaveSetting(store, "ResizeRatio", s.ResizeRatio);
    WorkSaveSetting(store, "Left", int32_t{s.Left});
    WorkSaveSetting(store, "Top", int32_t{s.Top});

    for (int i = 0; i < 3; ++i)
        WorkSaveSetting(store, "DefaultFile" + std::to_string(i), g.FileRequest.patterns[i]);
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
        const long long area =
            static_cast<long long>(overlap(x, x + width, s.x, s.x + s.width)) *
            overlap(y, y + height, s.y, s.y + s.height);
        if (area > bestArea) bestArea = area, best = &s;
    }
    const int nx = std::max(best->x, std::min(x, best->x + best->width - width));
    const int ny = std::max(best->y, std::min(y, best->y + best->height - height));
    return {nx, ny};
}

}  // namespace tessaron
