// SPDX-License-Identifier: MIT
#pragma once
// The settings record's persistent form: one text per key under application "Tessaron",
// section "Settings". Loaded once at start-up and applied, written back once at exit.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Game.h"

namespace tessaron {

// The per-user store: a text under a key, or nothing.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual void set(const std::string& key, const std::string& text) = 0;
    // Puts what was set where it lasts (the end of a save).
    virtual void flush() {}
};

// The text under `key`, or `fallback` when the store has none.
std::string WorkGetSetting(SettingsStore& store, const std::string& key, const std::string& fallback);
void WorkSaveSetting(SettingsStore& store, const std::string& key, const std::string& text);
void WorkSaveSetting(SettingsStore& store, const std::string& key, int32_t value);
void WorkSaveSetting(SettingsStore& store, const std::string& key, float value);

// --- text forms ---
std::string settingText(int32_t value);  // decimal digits, "-" when negative
std::string settingText(float value);    // at most seven significant digits, "." as the point
// A decimal number (optional sign, fraction and exponent; blanks around it are allowed) rounded
// to the nearest integer, halves to even; nothing when the text is no finite number or the
// result lies outside lo..hi.
std::optional<int32_t> parseSettingInteger(std::string_view text, int32_t lo, int32_t hi);
std::optional<float> parseSettingRatio(std::string_view text,
                                       const RatioSetting& row = settings::ResizeRatio);
double roundHalfEven(double x);

// The keys, their defaults and the ranges a stored value must lie in are the table of
// game/AppSetting.h; a value outside its range gives the key's default.

// What the loaded values govern outside the state object. Every call is optional; the calls
// come in the order of the loader's steps.
class SettingEffects {
public:
    virtual ~SettingEffects() = default;
    virtual void fileLink() {}                      // writes the file-type association
    virtual void applyFaceSet(int16_t /*face*/) {}  // check marks, face pictures, voice channel
    virtual void setTimerInterval(int16_t /*ms*/) {}
    virtual void resize(float /*ratio*/) {}
    virtual void moveWindow(int16_t /*left*/, int16_t /*top*/) {}  // twips
    virtual void prepareCommonDialog() {}
    // The main window's top-left corner in twips at save time; nothing keeps the loaded place.
    virtual std::optional<std::pair<double, double>> windowLeftTop() { return std::nullopt; }
};

// Fills g.AppSetting from the store and applies every value, in the loader's fixed order.
void SettingLoad(Game& g, SettingsStore& store, const std::string& appPath, SettingEffects& fx);
// Link and ProgramPath, the association's two keys, in the saver's order (no flush).
void SaveLinkSettings(const AppSettingRecord& s, SettingsStore& store);
// Writes the whole record back, in the saver's fixed order, and flushes the store.
void SettingSave(Game& g, SettingsStore& store, SettingEffects& fx);

// A window edge in twips as the 16-bit field holds it: nearest integer, halves to even, held
// to the field's range (the window is brought back on screen at the next start anyway).
int16_t edgeToField(double twips, int16_t fallback);

// --- keeping the window reachable ---
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where to put a window of `width` x `height` whose stored top-left corner is (x, y), all in
// pixels: the stored place when the whole window lies on the screens (it may span two),
// otherwise the nearest place wholly on the screen it overlaps most (the first screen when it
// overlaps none). With no screens the stored place stands.
std::pair<int, int> reachablePlace(int x, int y, int width, int height,
                                   const std::vector<ScreenRect>& screens);

}  // namespace tessaron
