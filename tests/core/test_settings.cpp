// SPDX-License-Identifier: MIT
// Loading the settings record from the store, applying it, and writing it back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "play/FaceSets.h"
#include "shell/Settings.h"
#include "support/MemorySettingsStore.h"
#include "support/RecordingChannels.h"

using namespace tessaron;

namespace {

const std::string kApp = "/opt/tessaron";

// Writes down every effect in order; the face set goes through the real start-up rule so the
// menus and channels can be looked at.
class RecordingEffects final : public SettingEffects {
public:
    explicit RecordingEffects(Game& g) : g_(g) {}
    std::vector<std::string> log;
    RecordingChannels channels;
    std::optional<std::pair<double, double>> place;

    void fileLink() override { log.push_back("link"); }
    void applyFaceSet(int16_t face) override {
        log.push_back("face " + std::to_string(face));
        FaceSetAtStart(g_, channels, kApp);
    }
    void setTimerInterval(int16_t ms) override { log.push_back("interval " + std::to_string(ms)); }
    void resize(float r) override { log.push_back("resize " + settingText(r)); }
    void moveWindow(int16_t l, int16_t t) override {
        log.push_back("move " + std::to_string(l) + " " + std::to_string(t));
    }
    void prepareCommonDialog() override { log.push_back("dialog"); }
    std::optional<std::pair<double, double>> windowLeftTop() override { return place; }

private:
    Game& g_;
};

struct Loaded {
    Game g;
    MemorySettingsStore store;
    RecordingEffects fx{g};
};

void load(Loaded& l, std::map<std::string, std::string> values = {}) {
    l.store.values = std::move(values);
    SettingLoad(l.g, l.store, kApp, l.fx);
}

}  // namespace

TEST(SettingLoad, EmptyStoreGivesDefaultsAndFirstSaveWritesEveryKey) {
    Loaded l;
    load(l);
    const AppSettingRecord& s = l.g.AppSetting;

    EXPECT_EQ(l.fx.log, (std::vector<std::string>{"link", "face 1", "interval 150", "resize 1.3",
                                                  "move 660 345", "dialog"}));
    EXPECT_EQ(s.Link, 1);
    EXPECT_EQ(s.ProgramPath, kApp);
    EXPECT_EQ(s.Face, 1);
    EXPECT_EQ(l.g.menus.Face, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(l.fx.channels.fileName[2], kApp + "/SOUND/itaim.wav");
    EXPECT_EQ(s.Dialog, 0);
    EXPECT_TRUE(l.g.menus.DialogCustom);
    EXPECT_FALSE(l.g.menus.DialogCommon);
    EXPECT_EQ(s.FontSize, 9);
    EXPECT_EQ(s.Sound, 1);
    EXPECT_TRUE(l.g.menus.SoundOff);
    EXPECT_FALSE(l.g.menus.SoundOn);
    EXPECT_EQ(s.Interval, 150);
    EXPECT_TRUE(l.g.menus.SpeedNormal);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.BestNames[i], "AAAAAAAAA");
        EXPECT_EQ(s.BestScores[i], 200 - 10 * i);
    }
    EXPECT_FLOAT_EQ(s.ResizeRatio, 1.3f);
    EXPECT_EQ(s.Left, 660);
    EXPECT_EQ(s.Top, 345);

    SettingSave(l.g, l.store, l.fx);
    std::vector<std::string> order = {"Link",     "ProgramPath", "Dialog",  "Face",
                                      "FontSize", "Sound",       "Interval"};
    for (int i = 0; i < 10; ++i) order.push_back("BestName" + std::to_string(i));
    for (int i = 0; i < 10; ++i) order.push_back("BestScore" + std::to_string(i));
    for (const char* k : {"ResizeRatio", "Left", "Top", "DefaultFile0", "DefaultFile1", "DefaultFile2"})
        order.push_back(k);
    EXPECT_EQ(l.store.writes, order);

    const std::map<std::string, std::string> expect = {
        {"Link", "1"},          {"ProgramPath", kApp},      {"Dialog", "0"},
        {"Face", "1"},          {"FontSize", "9"},          {"Sound", "1"},
        {"Interval", "150"},    {"BestName9", "AAAAAAAAA"}, {"BestScore0", "200"},
        {"BestScore9", "110"},  {"ResizeRatio", "1.3"},     {"Left", "660"},
        {"Top", "345"},         {"DefaultFile0", "*.tsm"},  {"DefaultFile1", "*.tsm;*.tsk"},
        {"DefaultFile2", "*.*"}};
    for (const auto& [k, v] : expect) EXPECT_EQ(l.store.values[k], v) << k;
}

TEST(SettingLoad, IntervalMarksTheNearestSpeedButRunsAtTheStoredValue) {
    struct Case {
        const char* text;
        bool quick, normal, slow;
    };
    const Case cases[] = {{"100", true, false, false}, {"101", false, true, false},
                          {"150", false, true, false}, {"200", false, true, false},
                          {"201", false, false, true}, {"50", true, false, false}};
    for (const Case& c : cases) {
        Loaded l;
        load(l, {{"Interval", c.text}});
        EXPECT_EQ(l.fx.log[2], std::string("interval ") + c.text);
        EXPECT_EQ(l.g.menus.SpeedQuick, c.quick) << c.text;
        EXPECT_EQ(l.g.menus.SpeedNormal, c.normal) << c.text;
        EXPECT_EQ(l.g.menus.SpeedSlow, c.slow) << c.text;
    }
}

TEST(SettingLoad, OnlyMinusOneTurnsSoundOnAndOnlyOneSelectsTheCommonDialog) {
    for (const char* v : {"1", "0", "-2", "5"}) {
        Loaded l;
        load(l, {{"Sound", v}, {"Dialog", v}});
        EXPECT_TRUE(l.g.menus.SoundOff) << v;
        EXPECT_FALSE(l.g.menus.SoundOn) << v;
        EXPECT_EQ(l.g.menus.DialogCommon, std::string(v) == "1") << v;
        EXPECT_NE(l.g.menus.DialogCustom, l.g.menus.DialogCommon);
    }
    Loaded on;
    load(on, {{"Sound", "-1"}});
    EXPECT_TRUE(on.g.menus.SoundOn);
    EXPECT_FALSE(on.g.menus.SoundOff);
}

TEST(SettingLoad, FaceOutsideTheSetsUnchecksAllButStillOpensTheVoiceChannel) {
    Loaded l;
    load(l, {{"Face", "3"}});
    EXPECT_EQ(l.g.AppSetting.Face, 3);
    EXPECT_EQ(l.g.menus.Face, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(l.fx.channels.log, (std::vector<std::string>{"2 OPEN", "2 Refresh"}));
}

TEST(SettingLoad, StoredPatternsAndTheSpareEntryAreNeverTaken) {
    Loaded l;
    l.g.FileRequest.patterns = {"x", "y", "z"};
    load(l, {{"DefaultFile0", "*.exe"},
             {"DefaultFile1", "a"},
             {"DefaultFile2", "b"},
             {"BestName10", "Z"},
             {"BestScore10", "999"}});
    EXPECT_EQ(l.g.FileRequest.patterns, (std::array<std::string, 3>{"*.tsm", "*.tsm;*.tsk", "*.*"}));
    EXPECT_EQ(l.g.AppSetting.BestScores[10], 0);
    EXPECT_EQ(l.g.AppSetting.BestNames[10], "");
    SettingSave(l.g, l.store, l.fx);
    EXPECT_EQ(l.store.values["DefaultFile0"], "*.tsm");
    EXPECT_EQ(l.store.values["BestScore10"], "999");  // not ours to write, left alone
}

TEST(SettingLoad, HandEditedValuesThatDoNotFitGiveTheDefaultAndSaveValid) {
    struct Case {
        const char* key;
        const char* text;
        const char* saved;
    };
    const Case cases[] = {
        {"Interval", "abc", "150"},
        {"Interval", "NaN", "150"},
        {"Interval", "1e9", "150"},
        {"Interval", "0", "150"},
        {"Interval", "-100", "150"},
        {"Interval", "", "150"},
        {"Interval", "0x64", "150"},
        {"Interval", "2.5", "2"},
        {"Interval", "3.5", "4"},
        {"Interval", " 120 ", "120"},
        {"Interval", "+120", "120"},
        {"Interval", "1.2e2", "120"},
        {"Interval", "++1", "150"},
        {"Left", "99999", "660"},
        {"Top", "-40000", "345"},
        {"Left", "-32768", "-32768"},
        {"Top", "inf", "345"},
        {"FontSize", "0", "9"},
        {"FontSize", "1000", "9"},
        {"Face", "one", "1"},
        {"Face", "-1", "-1"},
        {"Sound", "-0.5", "0"},
        {"Link", "x", "1"},
        {"BestScore0", "1e10", "200"},
        {"BestScore3", "12.5", "12"},
        {"BestScore3", "-7", "-7"},
        {"ResizeRatio", "NaN", "1.3"},
        {"ResizeRatio", "0", "1.3"},
        {"ResizeRatio", "-1", "1.3"},
        {"ResizeRatio", "1e9", "1.3"},
        {"ResizeRatio", "1,5", "1.3"},
        {"ResizeRatio", "2", "2"},
        {"ResizeRatio", "0.75", "0.75"},
        {"ResizeRatio", "1.2345678", "1.234568"},
        {"ResizeRatio", "3.4276607", "3.427661"},
        {"ResizeRatio", "1.23456789", "1.234568"},
    };
    for (const Case& c : cases) {
        Loaded l;
        load(l, {{c.key, c.text}});
        SettingSave(l.g, l.store, l.fx);
        EXPECT_EQ(l.store.values[c.key], c.saved) << c.key << "=" << c.text;
    }
}

// The ratio a scaling leaves is saved in at most seven significant digits, with a point; read
// back it is the nearest float to that text, which may differ from the ratio in its last bit.
TEST(SettingSave, TheRatioIsWrittenWithAtMostSevenSignificantDigits) {
    struct Case {
        float ratio;
        const char* saved;
    };
    const Case cases[] = {
        {1.9238604f, "1.92386"},
        {1.3f, "1.3"},
        {2.0f, "2"},
        {0.75f, "0.75"},
        {1.2345678f, "1.234568"},
        {1.0f / 3.0f, "0.3333333"},
        {0.2f, "0.2"},
        {8.0f, "8"},
        {7.999999f, "7.999999"},
    };
    for (const Case& c : cases) {
        Loaded l;
        load(l, {});
        l.g.AppSetting.ResizeRatio = c.ratio;
        SettingSave(l.g, l.store, l.fx);
        EXPECT_EQ(l.store.values["ResizeRatio"], c.saved) << c.ratio;
        Loaded again;
        load(again, l.store.values);
        EXPECT_NEAR(again.g.AppSetting.ResizeRatio, c.ratio, c.ratio * 1e-6f) << c.saved;
    }
}

TEST(SettingLoad, TheAssociationIsRewrittenOnlyForAFirstStartOrAnotherFolder) {
    struct Case {
        std::map<std::string, std::string> stored;
        bool writes;
        std::string savedPath;
    };
    const Case cases[] = {
        {{{"Link", "1"}, {"ProgramPath", kApp}}, false, kApp},
        {{{"Link", "1"}, {"ProgramPath", "/old/place"}}, true, kApp},
        {{{"Link", "1"}, {"ProgramPath", "/OPT/Tessaron"}}, true, kApp},
        {{{"Link", "-1"}, {"ProgramPath", "/old/place"}}, true, kApp},
        {{{"Link", "0"}, {"ProgramPath", kApp}}, true, kApp},
    };
    for (const Case& c : cases) {
        Loaded l;
        load(l, c.stored);
        EXPECT_EQ(!l.fx.log.empty() && l.fx.log.front() == "link", c.writes) << c.stored.at("ProgramPath");
        SettingSave(l.g, l.store, l.fx);
        EXPECT_EQ(l.store.values["ProgramPath"], c.savedPath);
        EXPECT_NE(l.store.values["Link"], "0");
    }
}

TEST(SettingSave, WindowEdgesRoundHalvesToEvenAndStayInSixteenBits) {
    struct Case {
        double left, top;
        const char* l;
        const char* t;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{1234.5, 1235.5, "1234", "1236"},
                          {-0.5, 2.5, "0", "2"},
                          {1e6, -1e6, "32767", "-32768"},
                          {nan, 15, "660", "15"}};
    for (const Case& c : cases) {
        Loaded l;
        load(l);
        l.fx.place = std::make_pair(c.left, c.top);
        SettingSave(l.g, l.store, l.fx);
        EXPECT_EQ(l.store.values["Left"], c.l) << c.left;
        EXPECT_EQ(l.store.values["Top"], c.t) << c.top;
    }
}

TEST(SettingText, RatiosTakeSevenDigitsAtMostAndIntegersTheirDigits) {
    EXPECT_EQ(settingText(1.3f), "1.3");
    EXPECT_EQ(settingText(3.4276607f), "3.427661");
    EXPECT_EQ(settingText(std::nextafter(1.3f, 2.0f)), "1.3");
    EXPECT_EQ(settingText(1.0f), "1");
    EXPECT_EQ(settingText(0.8333333f), "0.8333333");
    EXPECT_EQ(settingText(int32_t{-42}), "-42");
    EXPECT_EQ(roundHalfEven(-1.5), -2);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(0.49999999), 0);
}

TEST(ReachablePlace, KeepsAPlaceOnTheScreensAndBringsBackOneThatHangsOff) {
    const std::vector<ScreenRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        int x, y;
        std::pair<int, int> want;
    };
    const Case cases[] = {
        {44, 23, {44, 23}},                      // the default place
        {2000, 100, {2000, 100}},                // on the second screen
        {-150, 100, {0, 100}},                   // half off the left edge
        {-4, -4, {0, 0}},                        // a maximised window's frame
        {1800, 500, {1800, 500}},                // across both screens
        {1800, 900, {1670, 780}},                // across, but below the smaller screen's bottom
        {-2000, 100, {0, 100}},                  // wholly off to the left
        {100, -30, {100, 0}},                    // title bar above the top
        {100, 1070, {100, 1080 - 300}},          // only a sliver at the bottom
        {5000, 5000, {1920 - 250, 1080 - 300}},  // on no screen: the first one takes it
    };
    for (const Case& c : cases)
        EXPECT_EQ(reachablePlace(c.x, c.y, 250, 300, two), c.want) << c.x << "," << c.y;
    // A window larger than the screen starts at its top-left corner.
    EXPECT_EQ(reachablePlace(-3000, -3000, 4000, 4000, two), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(reachablePlace(7, 8, 100, 100, {}), (std::pair<int, int>{7, 8}));
}
