// SPDX-License-Identifier: MIT
// The kept results of the daily puzzle and the line that shares one.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/BoardCode.h"
#include "files/DailyResults.h"
#include "files/WholeFile.h"
#include "support/OrdinaryUser.h"
#include "support/PipeUnblocker.h"

using namespace tessaron;
using tessaron::testing::asOrdinaryUser;
namespace fs = std::filesystem;

namespace {

DailyResult result(const char* date, int32_t score, int32_t best, bool hints = false, bool undo = false) {
    DailyResult r;
    r.date = date;
    r.gradeIndex = 2;
    r.score = score;
    r.best = best;
    r.hints = hints;
    r.undo = undo;
    r.when = "2026-12-21T09:00:00";
    r.playedOn = date;
    return r;
}

class ResultsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tessaron-daily-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        path = (dir / "sub" / "daily.tsv").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Files of at most `bytes` while `work` runs, as on a disk that is full after that many: a
// write past it fails (SIGXFSZ ignored) instead of ending the process.
bool withRoomFor(rlim_t bytes, const std::function<bool()>& work) {
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    ::getrlimit(RLIMIT_FSIZE, &was);
    rlimit tight = was;
    tight.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    const bool out = work();
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);
    return out;
}

}  // namespace

TEST_F(ResultsFile, TheFirstResultOfADateIsKeptAndNeverWrittenOver) {
    EXPECT_TRUE(readDailyResults(path).empty());
    EXPECT_TRUE(keepDailyResult(path, result("2026-12-21", 20, 31, true)));
    EXPECT_TRUE(keepDailyResult(path, result("2026-12-20", 31, 31)));
    // A later game of the same date, or one after the clock was set back: the first stays.
    DailyResult later = result("2026-12-21", 31, 31);
    later.when = "2020-01-01T00:00:00";
    EXPECT_FALSE(keepDailyResult(path, later));
    const auto kept = readDailyResults(path);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.at("2026-12-21"), result("2026-12-21", 20, 31, true));
    EXPECT_EQ(kept.at("2026-12-20"), result("2026-12-20", 31, 31));
    EXPECT_FALSE(keepDailyResult(path, result("2026-02-30", 1, 2)));
}

TEST_F(ResultsFile, LinesThatDoNotReadArePassedOverAndKept) {
    fs::create_directories(dir / "sub");
    const std::string text =
        "garbage\n"
        "2026-12-19\t1\t5\t7\t0\t1\t2026-12-19T08:00:00\r\n"
        "2026-12-19\t1\t7\t7\t0\t0\t2026-12-19T09:00:00\n"
        "2026-13-01\t1\t5\t7\t0\t0\tx\n"
        "2026-12-18\t9\t5\t7\t0\t0\tx\n"
        "2026-12-17\t1\t-5\t7\t0\t0\tx\n"
        "2026-12-16\t1\t5\t7\t2\t0\tx\n"
        "2026-12-15\t1\t5\t7\t0\t0\n"
        "2026-12-14\t1\t5x\t7\t0\t0\tx";
    std::ofstream(path, std::ios::binary) << text;
    auto kept = readDailyResults(path);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.at("2026-12-19").score, 5);
    EXPECT_TRUE(kept.at("2026-12-19").undo);
    EXPECT_EQ(kept.at("2026-12-19").when, "2026-12-19T08:00:00");
    // Adding keeps every byte that was there, unreadable lines too.
    ASSERT_TRUE(keepDailyResult(path, result("2026-12-21", 3, 4)));
    std::ifstream in(path, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(now.substr(0, text.size()), text);
    EXPECT_EQ(readDailyResults(path).size(), 2u);
}

// The date a result was played on is kept with it; a line of an older game has none, and its
// finishing time, which starts with a date, tells it.
TEST_F(ResultsFile, TheDatePlayedIsKeptAndOldLinesStillRead) {
    fs::create_directories(dir / "sub");
    std::ofstream(path, std::ios::binary)
        << "2027-01-02\t1\t5\t7\t0\t0\t2027-01-03T08:00:00\n"
           "2026-12-31\t1\t5\t7\t0\t0\t2026-12-31T10:00:00\t2027-13-01\n"
           "2026-12-30\t1\t5\t7\t0\t0\t2026-12-30T10:00:00\t2026-12-30\tlater\n";
    DailyResult late = result("2027-01-03", 4, 7);
    late.when = "2027-01-04T10:00:00";
    late.playedOn = "2027-01-04";
    ASSERT_TRUE(keepDailyResult(path, late));
    const auto kept = readDailyResults(path);
    ASSERT_EQ(kept.size(), 3u) << "a played date that is no date is no line";
    EXPECT_EQ(kept.at("2027-01-03"), late);
    EXPECT_EQ(kept.at("2027-01-02").playedOn, "2027-01-03");
    EXPECT_EQ(kept.at("2026-12-30").playedOn, "2026-12-30") << "fields a later game adds are passed over";
}

// Each result keeps the board it was played on and the rules that dealt it, so a change of the
// rules never puts another board under a result; an older line has neither, and a board or rules
// that do not read cost the result nothing.
TEST_F(ResultsFile, TheBoardAndTheRulesAreKeptWithTheResult) {
    DailySession s;
    s.active = true;
    s.puzzle = makeDailyPuzzle({2026, 12, 21});
    const auto r = finishedResult(s, 5, "2026-12-21T10:00:00", {2026, 12, 21});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, encodeBoardCode(s.puzzle.cells));
    EXPECT_EQ(r->rules, kDailyRules);
    ASSERT_TRUE(keepDailyResult(path, *r));
    EXPECT_EQ(readDailyResults(path).at("2026-12-21"), *r);

    std::ofstream(path, std::ios::binary | std::ios::app)
        << "2026-12-19\t1\t5\t7\t0\t0\t2026-12-19T08:00:00\n"
           "2026-12-18\t1\t5\t7\t0\t0\t2026-12-18T08:00:00\t2026-12-18\t16WZ\tmany\n"
           "2026-12-17\t3\t5\t7\t0\t0\t2026-12-17T08:00:00\t2026-12-17\t"
        << r->code << "\t2\tlater\n";
    const auto kept = readDailyResults(path);
    ASSERT_EQ(kept.size(), 4u);
    for (const char* older : {"2026-12-19", "2026-12-18"}) {
        EXPECT_EQ(kept.at(older).code, "") << older;
        EXPECT_EQ(kept.at(older).rules, 1) << older;
        EXPECT_EQ(kept.at(older).score, 5) << older;
    }
    EXPECT_EQ(kept.at("2026-12-17").code, r->code);
    EXPECT_EQ(kept.at("2026-12-17").rules, 2);
}

// A disk that is full when a day's result comes: the result is held for the run, counts for its
// day (a later try takes nothing from it), and is written at the next try once there is room.
TEST_F(ResultsFile, AResultTheDiskHasNoRoomForIsHeldAndWrittenOnceThereIsRoom) {
    DailyResultsKeeper keeper(path);
    ASSERT_EQ(keeper.keep(result("2026-12-19", 5, 7)), DailyKeep::Kept);
    const std::string before = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }();

    // Room for no more than the file holds: the write breaks off, as on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit tight = was;
    tight.rlim_cur = before.size();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const DailyKeep full = keeper.keep(result("2026-12-20", 6, 7));
    const DailyKeep laterTry = keeper.keep(result("2026-12-20", 7, 7));
    const bool roomyYet = keeper.retry();
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(full, DailyKeep::Held);
    EXPECT_EQ(laterTry, DailyKeep::Taken) << "the day's first result is the held one";
    EXPECT_FALSE(roomyYet);
    EXPECT_EQ(readDailyResults(path).size(), 1u) << "the file is as it was";
    EXPECT_EQ(keeper.results().at("2026-12-20").score, 6) << "the held result counts for its day";

    // Room again: the next result writes the held one with it.
    EXPECT_EQ(keeper.keep(result("2026-12-21", 3, 4)), DailyKeep::Kept);
    EXPECT_TRUE(keeper.held().empty());
    const auto kept = readDailyResults(path);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.at("2026-12-20").score, 6);
    EXPECT_EQ(DailyResultsKeeper(path).results(), kept);
}

TEST_F(ResultsFile, AResultWrittenBeforeItsDateIsNoResult) {
    fs::create_directories(dir / "sub");
    // Typed ahead of the day, or with no readable time: neither takes the day's place.
    std::ofstream(path, std::ios::binary) << "2026-12-25\t2\t31\t31\t0\t0\t2026-12-21T09:00:00+09:00\n"
                                          << "2026-12-24\t2\t31\t31\t0\t0\tChristmas Eve\n"
                                          << "2026-12-23\t2\t31\t31\t0\t0\t2026-12-23T00:00:00\n";
    auto kept = readDailyResults(path);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.count("2026-12-23"), 1u) << "written on its own date";
    DailyResult played = result("2026-12-25", 12, 31);
    played.when = "2026-12-25T20:00:00+09:00";
    EXPECT_TRUE(keepDailyResult(path, played));
    EXPECT_EQ(readDailyResults(path).at("2026-12-25"), played);
    DailyResult early = result("2026-12-27", 12, 31);
    EXPECT_FALSE(keepDailyResult(path, early)) << "written on the 21st";
    EXPECT_EQ(readDailyResults(path).size(), 2u);
}

TEST_F(ResultsFile, AFolderInTheWayIsNoResultAndNoCrash) {
    fs::create_directories(path);
    EXPECT_FALSE(keepDailyResult(path, result("2026-12-21", 3, 4)));
    EXPECT_TRUE(readDailyResults(path).empty());
}

TEST(DailyShareText, OneLineWithTheMarks) {
    const struct {
        DailyResult r;
        const char* japanese;
        const char* english;
    } cases[] = {
        {result("2026-12-21", 31, 31), "Tessaron 2026-12-21 中級 3100 / 3100 ★",
         "Tessaron 2026-12-21 Intermediate 3100 / 3100 ★"},
        {result("2026-12-21", 26, 31, true, true), "Tessaron 2026-12-21 中級 2600 / 3100 ﾋﾝﾄ 戻す",
         "Tessaron 2026-12-21 Intermediate 2600 / 3100 hint undo"},
        {result("2026-12-21", 12345, 12345), "Tessaron 2026-12-21 中級 1234500 / 1234500 ★",
         "Tessaron 2026-12-21 Intermediate 1234500 / 1234500 ★"},
        {result("2027-01-03", 0, 9, false, true), "Tessaron 2027-01-03 中級 0 / 900 戻す",
         "Tessaron 2027-01-03 Intermediate 0 / 900 undo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dailyShareText(c.r, false), c.japanese);
        EXPECT_EQ(dailyShareText(c.r, true), c.english);
    }
}

// One name for each grade wherever the game shows it: the share text, the calendar, the
// progress window and the caption all take it from the one table.
TEST(GradeNames, OneEnglishNamePerGrade) {
    const char* const english[] = {"Beginner", "Elementary", "Intermediate", "Advanced"};
    for (int g = 0; g < kGradeCount; ++g) {
        EXPECT_EQ(gradeName(g, true), english[g]);
        EXPECT_EQ(gradeName(g, false), kPackGrades[g].word);
        EXPECT_EQ(gradeNameOfWord(kPackGrades[g].word, true), english[g]);
    }
    EXPECT_EQ(gradeNameOfWord("特級", true), "特級");
    const struct {
        const char* caption;
        const char* english;
    } captions[] = {
        {"Tessaron - 2027-01-04 入門", "Tessaron - 2027-01-04 Beginner"},
        {"Tessaron - 2027-01-06 上級", "Tessaron - 2027-01-06 Advanced"},
        // A file's own name is never translated, whatever words it holds.
        {"Tessaron - 1-入門-01.tsm", "Tessaron - 1-入門-01.tsm"},
        {"Tessaron - 2027-02-30 入門", "Tessaron - 2027-02-30 入門"},
        {"Tessaron - 2027-01-04 入門.tsm", "Tessaron - 2027-01-04 入門.tsm"},
        {"Tessaron", "Tessaron"},
    };
    for (const auto& c : captions) {
        EXPECT_EQ(shownCaption(c.caption, true), c.english);
        EXPECT_EQ(shownCaption(c.caption, false), c.caption);
    }
}

TEST(DailySession, TheSolutionMakesNoResult) {
    DailySession s;
    EXPECT_FALSE(finishedResult(s, 5, "t", {2026, 12, 22}));
    s.active = true;
    s.puzzle.date = {2026, 12, 21};
    s.puzzle.best = 9;
    s.hints = true;
    const auto r = finishedResult(s, 5, "t", {2026, 12, 22});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, "2026-12-21");
    EXPECT_EQ(r->best, 9);
    EXPECT_TRUE(r->hints);
    EXPECT_FALSE(r->undo);
    EXPECT_EQ(r->playedOn, "2026-12-22") << "the date it was played on, not the puzzle's";
    s.solution = true;
    EXPECT_FALSE(finishedResult(s, 9, "t", {2026, 12, 21}));
    EXPECT_EQ(dailyCaption(s.puzzle, true), "Tessaron - 2026-12-21 入門");
}

TEST(DailyTally, TheStreakRunsUpToTodayOrYesterday) {
    struct Case {
        const char* what;
        std::vector<const char*> dates;
        const char* today;
        int streak, played;
    } cases[] = {
        {"nothing kept", {}, "2026-12-21", 0, 0},
        {"today alone", {"2026-12-21"}, "2026-12-21", 1, 1},
        {"up to today", {"2026-12-19", "2026-12-20", "2026-12-21"}, "2026-12-21", 3, 3},
        {"today not played yet", {"2026-12-19", "2026-12-20"}, "2026-12-21", 2, 2},
        {"yesterday missed", {"2026-12-18", "2026-12-19"}, "2026-12-21", 0, 2},
        {"a gap ends it", {"2026-12-15", "2026-12-17", "2026-12-18", "2026-12-21"}, "2026-12-21", 1, 4},
        {"over a month and a year",
         {"2026-12-31", "2027-01-01", "2027-03-01", "2027-02-28"},
         "2027-03-01",
         2,
         4},
        {"over a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-02", 3, 3},
        {"a clock set back: later dates are played, not a streak",
         {"2026-12-21", "2026-12-22"},
         "2026-12-20",
         0,
         2},
        {"the first day there is", {"0001-01-01", "0001-01-02"}, "0001-01-02", 2, 2},
        // A day counts for the streak only when played on its own date; late, it is a day played.
        {"yesterday played today from the calendar",
         {"2027-01-03@2027-01-04", "2027-01-04"},
         "2027-01-04",
         1,
         2},
        {"a past day filled in later breaks the run",
         {"2027-01-01", "2027-01-02@2027-01-04", "2027-01-03"},
         "2027-01-03",
         1,
         3},
        {"only late days", {"2027-01-02@2027-01-04", "2027-01-03@2027-01-04"}, "2027-01-04", 0, 2},
        {"yesterday late, today not played yet", {"2027-01-02", "2027-01-03@2027-01-04"}, "2027-01-04", 0, 2},
        {"played before its date (a clock set forward)", {"2027-01-04@2027-01-02"}, "2027-01-04", 0, 1},
        {"a result that does not say when it was played counts as on time",
         {"2027-01-03@", "2027-01-04"},
         "2027-01-04",
         2,
         2},
    };
    for (const Case& c : cases) {
        std::map<std::string, DailyResult> kept;
        for (const std::string d : c.dates) {
            // "DATE@PLAYED": played on another date ("DATE@": not known).
            const size_t at = d.find('@');
            const std::string date = d.substr(0, at);
            kept[date] = result(date.c_str(), 5, 7);
            if (at != std::string::npos) kept[date].playedOn = d.substr(at + 1);
        }
        const auto today = parseCivilDate(c.today);
        ASSERT_TRUE(today) << c.what;
        const DailyTally p = dailyTally(kept, *today);
        EXPECT_EQ(p.streak, c.streak) << c.what;
        EXPECT_EQ(p.played, c.played) << c.what;
    }
}

TEST_F(ResultsFile, APipeInTheFilesPlaceIsNeitherWaitedOnNorReplaced) {
    fs::create_directories(dir / "sub");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    {
        tessaron::testing::PipeUnblocker unblock({path});
        EXPECT_TRUE(readDailyResults(path).empty());
        EXPECT_FALSE(keepDailyResult(path, result("2026-12-21", 3, 4)));
    }
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
}

// A write that breaks off (a full disk) leaves the old file whole and says so; the new text
// appears only whole, and no temporary file stays beside it.
TEST_F(ResultsFile, AWriteThatRunsOutOfRoomKeepsTheOldFileAndSaysSo) {
    const fs::path file = dir / "sub" / "whole.txt";
    ASSERT_TRUE(writeWhole(file, "old text\n"));
    const std::string big(4096, 'n');
    EXPECT_FALSE(withRoomFor(1000, [&] { return writeWhole(file, big); }));
    EXPECT_EQ(bytesOf(file), "old text\n");
    EXPECT_FALSE(withRoomFor(1000, [&] { return writeWhole(dir / "sub" / "new.txt", big); }));
    EXPECT_FALSE(fs::exists(dir / "sub" / "new.txt")) << "nothing half-written appears under the name";
    for (const auto& e : fs::directory_iterator(dir / "sub"))
        EXPECT_TRUE(e.path().filename() == "whole.txt") << "left beside it: " << e.path();
    EXPECT_TRUE(writeWhole(file, big));
    EXPECT_EQ(bytesOf(file), big);

    // Through the daily results: the results kept so far stay, and the day is still free.
    ASSERT_TRUE(keepDailyResult(path, result("2026-12-20", 31, 31)));
    const std::string before = bytesOf(path);
    DailyResult wordy = result("2026-12-21", 20, 31);
    wordy.when = "2026-12-21 " + std::string(2000, 'w');
    EXPECT_FALSE(withRoomFor(before.size() + 100, [&] { return keepDailyResult(path, wordy); }));
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_TRUE(keepDailyResult(path, wordy)) << "a failed write took the day's place";
    EXPECT_EQ(readDailyResults(path).size(), 2u);
}

// A results file that is there but cannot be read (left by a run as another user, a socket in
// its place) is never replaced: the results in it would all be lost.
TEST_F(ResultsFile, AResultsFileThatCannotBeReadIsNeverReplaced) {
    ASSERT_TRUE(keepDailyResult(path, result("2026-12-19", 5, 7)));
    ASSERT_TRUE(keepDailyResult(path, result("2026-12-20", 31, 31)));
    const std::string before = bytesOf(path);
    fs::permissions(dir, fs::perms(0777));
    fs::permissions(dir / "sub", fs::perms(0777));  // the folder is the player's to write in
    fs::permissions(path, fs::perms::none);
    const int kept =
        asOrdinaryUser([&] { return keepDailyResult(path, result("2026-12-21", 3, 4)) ? 1 : 0; });
    EXPECT_EQ(kept, 0);
    fs::permissions(path, fs::perms(0644));
    EXPECT_EQ(bytesOf(path), before);

    const fs::path socketPlace = dir / "sub" / "socket.tsv";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPlace.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_FALSE(keepDailyResult(socketPlace.string(), result("2026-12-21", 3, 4)));
    EXPECT_EQ(fs::status(socketPlace).type(), fs::file_type::socket);
    ::close(fd);
}
