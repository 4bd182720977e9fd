// SPDX-License-Identifier: MIT
// The settings loader on any stored texts, as a hand-edited store may hold.
// The input is lines of "key=text"; keys that the game knows are stored as given.
// Asserts:
//  - no crash, no sanitizer report, and start-up always gets a usable record: values inside
//    the ranges the window and the timer need, the spare best-ten entry empty;
//  - the saved store round-trips: loading it again gives the same record (a first start's
//    foreign ProgramPath aside, which the next start replaces, and the ratio's last bit, which
//    seven digits need not keep), and saving that writes the same texts.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "shell/Settings.h"
#include "support/MemorySettingsStore.h"

using namespace tessaron;

namespace {

// Keeps the window where the record says, so the save writes the loaded place back.
class Effects final : public SettingEffects {
public:
    explicit Effects(const Game& g) : g_(g) {}
    std::optional<std::pair<double, double>> windowLeftTop() override {
        return std::make_pair(static_cast<double>(g_.AppSetting.Left),
                              static_cast<double>(g_.AppSetting.Top));
    }

private:
    const Game& g_;
};

bool sameRecord(const AppSettingRecord& a, const AppSettingRecord& b) {
    return a.FontSize == b.FontSize && a.Sound == b.Sound && a.Interval == b.Interval &&
           a.BestScores == b.BestScores && a.BestNames == b.BestNames && a.ResizeRatio == b.ResizeRatio &&
           a.Left == b.Left && a.Top == b.Top && a.Face == b.Face && a.Dialog == b.Dialog &&
           a.Link == b.Link && a.ProgramPath == b.ProgramPath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    MemorySettingsStore store;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        store.values[std::string(line.substr(0, eq))] = std::string(line.substr(eq + 1));
    }

    Game g;
    Effects fx(g);
    SettingLoad(g, store, "/app", fx);
    const AppSettingRecord& s = g.AppSetting;
    FUZZ_CHECK(s.FontSize >= settings::FontSize.lo && s.FontSize <= settings::FontSize.hi);
    FUZZ_CHECK(s.Interval >= settings::Interval.lo);
    FUZZ_CHECK(s.ResizeRatio >= settings::ResizeRatio.lo && s.ResizeRatio <= settings::ResizeRatio.hi);
    FUZZ_CHECK(s.BestScores[10] == 0 && s.BestNames[10].empty());
    FUZZ_CHECK(s.Link != 0);

    // Saved, loaded and saved again. A first start keeps a foreign ProgramPath for one more
    // start (the association is written either way), so the record settles on the second load.
    SettingSave(g, store, fx);
    Game second;
    Effects fx2(second);
    SettingLoad(second, store, "/app", fx2);
    FUZZ_CHECK(second.AppSetting.ProgramPath == "/app");
    AppSettingRecord firstButPath = g.AppSetting;
    firstButPath.ProgramPath = "/app";
    // The ratio is saved in seven digits: read back it may differ in its last bit, no more.
    FUZZ_CHECK(std::fabs(second.AppSetting.ResizeRatio - s.ResizeRatio) <= s.ResizeRatio * 1e-6f);
    firstButPath.ResizeRatio = second.AppSetting.ResizeRatio;
    FUZZ_CHECK(sameRecord(second.AppSetting, firstButPath));
    SettingSave(second, store, fx2);
    const auto texts = store.values;
    Game third;
    Effects fx3(third);
    SettingLoad(third, store, "/app", fx3);
    FUZZ_CHECK(sameRecord(third.AppSetting, second.AppSetting));
    SettingSave(third, store, fx3);
    FUZZ_CHECK(store.values == texts);
    return 0;
}
