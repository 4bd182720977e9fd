// SPDX-License-Identifier: MIT
// The history database: games kept and read back, the schema brought up from its first version,
// and every way the file can go wrong between two games.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "history/History.h"
#include "history/Keeper.h"
#include "support/OrdinaryUser.h"
#include "support/PipeUnblocker.h"

namespace fs = std::filesystem;
using namespace tessaron::history;
using tessaron::testing::asOrdinaryUser;

namespace {

GameRecord randomGame(int32_t score = 12) {
    GameRecord g;
    g.mode = Mode::Random;
    g.playedAt = 1'800'000'000;
    for (size_t i = 0; i < g.start.size(); ++i) g.start[i] = static_cast<int16_t>(i % 18);
    // Chains of 0, 3 and 3 collisions; the score is the game's own (戻す leaves points standing).
    g.clicks = {{3, 0}, {17, 6}, {40, 6}};
    g.score = score;
    g.finished = true;
    return g;
}

GameRecord missionGame() {
    GameRecord g = randomGame(5);
    g.mode = Mode::Mission;
    g.playedAt += 60;
    g.missionFile = "3-中級-02.tsm";
    g.boardCode = "1ABCDEF";
    g.hintUsed = true;
    g.undoUsed = true;
    g.solutionUsed = true;
    g.practice = true;
    g.finished = false;
    return g;
}

GameRecord dailyGame() {
    GameRecord g = randomGame(9);
    g.mode = Mode::Daily;
    g.playedAt += 120;
    g.dailyDate = "2026-12-21";
    g.boardCode = "1DAILY";
    g.undoUsed = true;
    return g;
}

GameRecord newPuzzleGame() {
    GameRecord g = randomGame(12);
    g.mode = Mode::New;
    g.playedAt += 180;
    g.grade = 4;
    g.target = 15;
    g.boardCode = "1NEW";
    return g;
}

std::vector<GameRecord> readAll(HistoryStore& store) {
    std::vector<GameRecord> out;
    const StoreStatus s = store.games(out);
    EXPECT_EQ(s.outcome, Outcome::Kept) << s.detail;
    return out;
}

std::string pragma(const fs::path& db, const char* sql) {
    sqlite3* c = nullptr;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string v;
    if (sqlite3_prepare_v2(c, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(c);
    return v;
}

void exec(const fs::path& db, const std::string& sql) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(c, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(c);
}

class History : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("history_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        db_ = dir_ / "Tessaron" / "history.sqlite";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path dir_, db_;
};

TEST_F(History, GamesComeBackAsTheyWereKeptInAWalDatabaseOfTheCurrentSchema) {
    HistoryStore store(db_.string());
    EXPECT_TRUE(readAll(store).empty()) << "a missing history is an empty one";
    EXPECT_FALSE(fs::exists(db_)) << "reading never makes the file";

    GameRecord a = randomGame(), b = missionGame(), c = dailyGame();
    ASSERT_EQ(store.add(a).outcome, Outcome::Kept);
    ASSERT_EQ(store.add(b).outcome, Outcome::Kept);
    ASSERT_EQ(store.add(c).outcome, Outcome::Kept);
    EXPECT_GT(b.id, a.id);

    const auto games = readAll(store);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0], a);
    EXPECT_EQ(games[1], b);
    EXPECT_EQ(games[2], c);
    EXPECT_EQ(pragma(db_, "PRAGMA user_version"), std::to_string(HistoryStore::kSchemaVersion));
    EXPECT_EQ(pragma(db_, "PRAGMA journal_mode"), "wal");
}

TEST_F(History, TextsThatLookLikeSqlAreKeptAsTheyAre) {
    HistoryStore store(db_.string());
    GameRecord g = missionGame();
    g.missionFile = "x'); DROP TABLE games; --.tsm";
    ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    const auto games = readAll(store);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].missionFile, g.missionFile);
}

TEST_F(History, AFirstVersionHistoryIsBroughtUpToDateWithItsGames) {
    fs::create_directories(db_.parent_path());
    std::string board;
    for (int i = 0; i < 64; ++i) board += (i ? "," : "") + std::to_string(i % 18);
    exec(db_,
         "CREATE TABLE games(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, played_at INTEGER NOT NULL,"
         " board TEXT NOT NULL, score INTEGER NOT NULL, hint INTEGER NOT NULL, undo INTEGER NOT NULL,"
         " solution INTEGER NOT NULL, mission_file TEXT, finished INTEGER NOT NULL);"
         "CREATE TABLE clicks(game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
         " seq INTEGER NOT NULL, cell INTEGER NOT NULL, points INTEGER NOT NULL,"
         " PRIMARY KEY(game_id, seq)) WITHOUT ROWID;"
         "INSERT INTO games VALUES(7, 'mission', 100, '" +
             board +
             "', 3, 1, 0, 0, 'a.tsm', 1);"
             "INSERT INTO clicks VALUES(7, 0, 9, 3);"
             "PRAGMA user_version=1;");

    HistoryStore store(db_.string());
    auto old = readAll(store);
    ASSERT_EQ(old.size(), 1u) << "a first-version file reads as it is";
    GameRecord g = randomGame();
    ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    EXPECT_EQ(pragma(db_, "PRAGMA user_version"), std::to_string(HistoryStore::kSchemaVersion));
    EXPECT_EQ(pragma(db_, "PRAGMA application_id"), std::to_string(kApplicationId))
        << "and marked as the game's";

    const auto games = readAll(store);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].id, 7);
    EXPECT_EQ(games[0].mode, Mode::Mission);
    EXPECT_EQ(games[0].missionFile, "a.tsm");
    EXPECT_TRUE(games[0].hintUsed);
    EXPECT_FALSE(games[0].practice);
    EXPECT_EQ(games[0].boardCode, "");
    EXPECT_EQ(games[0].clicks, (std::vector<Click>{{9, 3}}));
    EXPECT_EQ(games[1], g);
}

TEST_F(History, ASecondVersionHistoryGainsTheDailyGamesAndKeepsItsCodes) {
    fs::create_directories(db_.parent_path());
    std::string board;
    for (int i = 0; i < 64; ++i) board += (i ? "," : "") + std::to_string(i % 18);
    exec(db_,
         "CREATE TABLE games(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, played_at INTEGER NOT NULL,"
         " board TEXT NOT NULL, score INTEGER NOT NULL, hint INTEGER NOT NULL, undo INTEGER NOT NULL,"
         " solution INTEGER NOT NULL, mission_file TEXT, finished INTEGER NOT NULL);"
         "CREATE TABLE clicks(game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
         " seq INTEGER NOT NULL, cell INTEGER NOT NULL, points INTEGER NOT NULL,"
         " PRIMARY KEY(game_id, seq)) WITHOUT ROWID;"
         "ALTER TABLE games ADD COLUMN board_code TEXT;"
         "ALTER TABLE games ADD COLUMN practice INTEGER NOT NULL DEFAULT 0;"
         "CREATE INDEX games_by_time ON games(played_at);"
         "INSERT INTO games VALUES(3, 'mission', 100, '" +
             board +
             "', 3, 0, 0, 0, NULL, 1, '1KEPT', 1);"
             "INSERT INTO clicks VALUES(3, 0, 9, 3);"
             "PRAGMA user_version=2;");

    HistoryStore store(db_.string());
    ASSERT_EQ(readAll(store).size(), 1u) << "a second-version file reads as it is";
    GameRecord g = dailyGame();
    ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    EXPECT_EQ(pragma(db_, "PRAGMA user_version"), std::to_string(HistoryStore::kSchemaVersion));
    EXPECT_EQ(pragma(db_, "SELECT daily_date FROM games WHERE mode = 'daily'"), "2026-12-21");

    const auto games = readAll(store);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].id, 3);
    EXPECT_EQ(games[0].mode, Mode::Mission);
    EXPECT_EQ(games[0].boardCode, "1KEPT");
    EXPECT_TRUE(games[0].practice);
    EXPECT_EQ(games[0].dailyDate, "");
    EXPECT_EQ(games[0].clicks, (std::vector<Click>{{9, 3}}));
    EXPECT_EQ(games[1], g);
}

// The columns as every version left them, whether the file was made now or brought up from the
// first version: the fresh file's are pinned, so a change of the list of columns shows here.
TEST_F(History, AFreshHistoryAndOneBroughtUpFromTheFirstVersionHaveTheSameColumns) {
    const char* columns =
        "SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || ifnull(dflt_value, '-') || "
        "' ' ||"
        " pk, ', ') FROM pragma_table_info('games')";
    const char* indexes =
        "SELECT group_concat(name, ', ') FROM (SELECT name FROM sqlite_master WHERE type = "
        "'index' AND sql IS NOT NULL ORDER BY name)";
    const fs::path fresh = dir_ / "fresh.sqlite";
    GameRecord g = randomGame();
    ASSERT_EQ(HistoryStore(fresh.string()).add(g).outcome, Outcome::Kept);
    EXPECT_EQ(
        pragma(fresh, columns),
        "id INTEGER 0 - 1, mode TEXT 1 - 0, played_at INTEGER 1 - 0, board TEXT 1 - 0, score INTEGER 1 - 0,"
        " hint INTEGER 1 - 0, undo INTEGER 1 - 0, solution INTEGER 1 - 0, mission_file TEXT 0 - 0,"
        " finished INTEGER 1 - 0, board_code TEXT 0 - 0, practice INTEGER 1 0 0, daily_date TEXT 0 - 0,"
        " most_points INTEGER 1 0 0, grade INTEGER 0 - 0, target INTEGER 0 - 0");
    EXPECT_EQ(pragma(fresh, indexes),
              "clicks_off_the_rules, games_by_mode, games_by_time, games_new_by_grade, games_off_the_rules");

    fs::create_directories(db_.parent_path());
    exec(db_,
         "CREATE TABLE games(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, played_at INTEGER NOT NULL,"
         " board TEXT NOT NULL, score INTEGER NOT NULL, hint INTEGER NOT NULL, undo INTEGER NOT NULL,"
         " solution INTEGER NOT NULL, mission_file TEXT, finished INTEGER NOT NULL);"
         "CREATE TABLE clicks(game_id INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,"
         " seq INTEGER NOT NULL, cell INTEGER NOT NULL, points INTEGER NOT NULL,"
         " PRIMARY KEY(game_id, seq)) WITHOUT ROWID;"
         "PRAGMA user_version=1;");
    ASSERT_EQ(HistoryStore(db_.string()).add(g).outcome, Outcome::Kept);
    EXPECT_EQ(pragma(db_, columns), pragma(fresh, columns));
    EXPECT_EQ(pragma(db_, indexes), pragma(fresh, indexes));
}

// A new puzzle's game keeps its grade and proved best; a fourth-version file, which has neither
// column and so no new puzzle's game, reads as it is and is brought up by the next game. A grade
// or a best no new puzzle can have leaves its row out, counted.
TEST_F(History, NewPuzzlesKeepTheirGradeAndBestFromAFourthVersionFileOn) {
    HistoryStore store(db_.string());
    GameRecord mission = missionGame();
    ASSERT_EQ(store.add(mission).outcome, Outcome::Kept);
    // The file as version 4 left it, its index of the rows off the rules in that version's words.
    exec(db_,
         "DROP INDEX games_new_by_grade; DROP INDEX games_off_the_rules; ALTER TABLE games DROP COLUMN "
         "grade; ALTER TABLE games DROP COLUMN target; CREATE INDEX games_off_the_rules ON games(id) WHERE "
         "NOT " +
             gameWithinRulesSql(4) +
             "; INSERT INTO games(mode, played_at, board, score, hint, undo, solution, finished, practice)"
             " SELECT 'new', played_at, board, 3, 0, 0, 0, 1, 0 FROM games WHERE id = 1;"
             " PRAGMA user_version=4;");
    std::vector<GameRecord> games;
    StoreStatus s = store.games(games);
    ASSERT_EQ(s.outcome, Outcome::Kept) << s.detail;
    EXPECT_EQ(games, std::vector<GameRecord>{mission});
    EXPECT_EQ(s.leftOut, 1) << "no new puzzle's game in a file before them";

    GameRecord fresh = newPuzzleGame(), daily = dailyGame();
    ASSERT_EQ(store.add(fresh).outcome, Outcome::Kept);
    ASSERT_EQ(store.add(daily).outcome, Outcome::Kept);
    EXPECT_EQ(pragma(db_, "PRAGMA user_version"), "5");
    EXPECT_EQ(pragma(db_, "PRAGMA application_id"), std::to_string(kApplicationId));
    EXPECT_EQ(pragma(db_, "SELECT mode || ' ' || grade || ' ' || target FROM games WHERE id = 3"),
              "new 4 15");
    EXPECT_EQ(pragma(db_, "SELECT count(*) FROM games WHERE grade IS NOT NULL OR target IS NOT NULL"), "1")
        << "other games hold neither";
    s = store.games(games);
    EXPECT_EQ(s.leftOut, 1);
    EXPECT_EQ(games, (std::vector<GameRecord>{mission, daily, fresh}));
    const std::string offTheRules =
        "SELECT count(*) FROM games INDEXED BY games_off_the_rules WHERE NOT " + gameWithinRulesSql(5);
    EXPECT_EQ(pragma(db_, offTheRules.c_str()), "1")
        << "the index of the rows off the rules is made again in the new words";

    for (const char* spoilt : {"grade = 0", "grade = 5", "grade = 'four'", "grade = NULL", "target = -1",
                               "target = 2147483648", "target = 1.5"}) {
        exec(db_, std::string("UPDATE games SET grade = 4, target = 15 WHERE id = 3; UPDATE games SET ") +
                      spoilt + " WHERE id = 3;");
        s = store.games(games);
        EXPECT_EQ(s.leftOut, 2) << spoilt;
        EXPECT_EQ(games, (std::vector<GameRecord>{mission, daily})) << spoilt;
    }
}

TEST_F(History, AFilterTakesTheGamesFromItsTimeAndTheLatestFewStillOldestFirst) {
    HistoryStore store(db_.string());
    std::vector<GameRecord> kept;
    for (int i = 0; i < 4; ++i) {
        GameRecord g = randomGame(i);
        g.playedAt = 1'800'000'000 + 100 * i;
        ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
        kept.push_back(g);
    }
    const auto ids = [&](const GameFilter& filter) {
        std::vector<GameRecord> out;
        EXPECT_EQ(store.games(out, filter).outcome, Outcome::Kept);
        std::vector<int64_t> v;
        for (const GameRecord& g : out) v.push_back(g.id);
        return v;
    };
    EXPECT_EQ(ids({}), (std::vector<int64_t>{kept[0].id, kept[1].id, kept[2].id, kept[3].id}));
    EXPECT_EQ(ids({1'800'000'100, -1}), (std::vector<int64_t>{kept[1].id, kept[2].id, kept[3].id}));
    EXPECT_EQ(ids({1'800'000'000, 2}), (std::vector<int64_t>{kept[2].id, kept[3].id}));
    EXPECT_EQ(ids({1'800'000'250, 2}), (std::vector<int64_t>{kept[3].id}));
    EXPECT_TRUE(ids({1'800'000'000, 0}).empty());
}

TEST_F(History, ANewerProgramsHistoryIsLeftAlone) {
    HistoryStore store(db_.string());
    GameRecord g = randomGame();
    ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    exec(db_, "PRAGMA user_version=99");
    GameRecord h = randomGame();
    EXPECT_EQ(store.add(h).outcome, Outcome::Failed);
    std::vector<GameRecord> out;
    EXPECT_EQ(store.games(out).outcome, Outcome::Failed);
    EXPECT_EQ(pragma(db_, "SELECT count(*) FROM games"), "1");
}

TEST_F(History, RowsAHandEditSpoiltAreLeftOutOfTheList) {
    HistoryStore store(db_.string());
    for (int i = 0; i < 3; ++i) {
        GameRecord g = randomGame(10 + i);
        ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    }
    exec(db_,
         "UPDATE games SET board = '1,2,x' WHERE id = 1; UPDATE games SET mode = 'chess' WHERE id = 2;"
         "INSERT INTO clicks VALUES(3, 9, 400, 1);");
    const auto games = readAll(store);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].score, 12);
    EXPECT_EQ(games[0].clicks.size(), 3u) << "a click off the board is dropped";
}

// A click read back is on the board, whatever a hand edit stored: the cells at either edge come
// back, and none just past them (nor far past) is ever let through.
TEST_F(History, EveryClickReadBackIsOnTheBoard) {
    HistoryStore store(db_.string());
    GameRecord edges = randomGame();
    edges.clicks = {{0, 0}, {63, 6}, {31, 6}};
    ASSERT_EQ(store.add(edges).outcome, Outcome::Kept);
    GameRecord edited = randomGame(20);
    ASSERT_EQ(store.add(edited).outcome, Outcome::Kept);
    int seq = 10;
    for (const char* cell : {"-1", "64", "65", "-64", "1000", "-2147483648", "2147483647"})
        exec(db_, "INSERT INTO clicks VALUES(" + std::to_string(edited.id) + ", " + std::to_string(seq++) +
                      ", " + cell + ", 0);");
    const auto games = readAll(store);
    ASSERT_FALSE(games.empty());
    EXPECT_EQ(games.front(), edges);
    for (const GameRecord& g : games)
        for (const Click& c : g.clicks) {
            EXPECT_GE(c.cell, 0) << "game " << g.id;
            EXPECT_LE(c.cell, 63) << "game " << g.id;
        }
}

// The mark that asks for a check stays until a check has passed: a damaged file that could not
// be set aside (every name for it taken) is still checked at the next open, and set aside then,
// never written into.
TEST_F(History, TheCheckMarkStaysUntilACheckHasPassed) {
    HistoryStore store(db_.string(), 50);
    for (int i = 0; i < 40; ++i) {
        GameRecord g = randomGame();
        ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    }
    const std::string mark = db_.string() + "-check";
    std::ofstream(mark) << "x";
    {
        std::fstream f(db_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 + 200);
        const std::string junk(4096 * 2, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    // Every name a damaged file may be set aside under, for the next seconds.
    std::vector<fs::path> names;
    for (std::time_t t = std::time(nullptr), end = t + 30; t < end; ++t) {
        std::tm tm{};
        gmtime_r(&t, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        const std::string base = db_.string() + ".damaged-" + stamp;
        names.push_back(base);
        for (int n = 2; n <= 99; ++n) names.push_back(base + "-" + std::to_string(n));
    }
    for (const fs::path& n : names) std::ofstream(n) << "";
    GameRecord g = randomGame(30);
    const StoreStatus s = store.add(g);
    EXPECT_NE(s.outcome, Outcome::Kept) << s.detail;
    EXPECT_NE(s.outcome, Outcome::SetAside) << s.detail;
    EXPECT_TRUE(fs::exists(mark)) << "the check failed: the next open checks again";
    for (const fs::path& n : names) fs::remove(n);

    const StoreStatus again = store.add(g);
    EXPECT_EQ(again.outcome, Outcome::SetAside) << again.detail;
    EXPECT_EQ(readAll(store), std::vector<GameRecord>{g});
    EXPECT_FALSE(fs::exists(mark));
}

TEST_F(History, ADamagedFileIsSetAsideAndANewHistoryBegun) {
    fs::create_directories(db_.parent_path());
    std::ofstream(db_) << std::string(8192, 'x');
    HistoryStore store(db_.string());
    GameRecord g = randomGame();
    const StoreStatus s = store.add(g);
    EXPECT_EQ(s.outcome, Outcome::SetAside);
    ASSERT_TRUE(fs::exists(s.asidePath));
    EXPECT_EQ(fs::file_size(s.asidePath), 8192u) << "the damaged file is kept for the player";
    EXPECT_EQ(readAll(store), std::vector<GameRecord>{g});
}

TEST_F(History, ABusyHistoryIsReportedThenCheckedAndUsedOnceItIsFree) {
    HistoryStore store(db_.string(), 50);
    GameRecord first = randomGame();
    ASSERT_EQ(store.add(first).outcome, Outcome::Kept);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    GameRecord second = randomGame(20);
    EXPECT_EQ(store.add(second).outcome, Outcome::Busy);
    EXPECT_TRUE(fs::exists(db_.string() + "-check")) << "the next open checks the file";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(store.add(second).outcome, Outcome::Kept);
    EXPECT_FALSE(fs::exists(db_.string() + "-check"));
    EXPECT_EQ(readAll(store).size(), 2u);
}

TEST_F(History, DamageAfterAFailedOpenIsFoundByTheIntegrityCheck) {
    HistoryStore store(db_.string(), 50);
    for (int i = 0; i < 40; ++i) {
        GameRecord g = randomGame();
        ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    }
    // A failed open leaves the mark that asks for a check.
    std::ofstream(db_.string() + "-check") << "x";
    // Scribble over the pages past the first, where the games are; the header stays readable.
    {
        std::fstream f(db_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 + 200);
        const std::string junk(4096 * 2, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    GameRecord g = randomGame(30);
    const StoreStatus s = store.add(g);
    EXPECT_EQ(s.outcome, Outcome::SetAside) << s.detail;
    EXPECT_TRUE(fs::exists(s.asidePath));
    EXPECT_EQ(readAll(store), std::vector<GameRecord>{g});
}

TEST_F(History, AHistoryDeletedBetweenGamesIsMadeAgain) {
    HistoryStore store(db_.string());
    GameRecord a = randomGame();
    ASSERT_EQ(store.add(a).outcome, Outcome::Kept);
    fs::remove_all(db_.parent_path());
    GameRecord b = randomGame(14);
    ASSERT_EQ(store.add(b).outcome, Outcome::Kept);
    EXPECT_EQ(readAll(store), std::vector<GameRecord>{b});
}

TEST_F(History, ALinkInTheHistorysPlaceIsNotFollowed) {
    fs::create_directories(db_.parent_path());
    const fs::path target = dir_ / "elsewhere";
    std::ofstream(target) << "";
    fs::create_symlink(target, db_);
    HistoryStore store(db_.string());
    GameRecord g = randomGame();
    EXPECT_NE(store.add(g).outcome, Outcome::Kept);
    EXPECT_EQ(fs::file_size(target), 0u);
}

TEST_F(History, AReadOnlyHistoryIsReportedAndLeftAsItWas) {
    HistoryStore store(db_.string());
    GameRecord a = randomGame();
    ASSERT_EQ(store.add(a).outcome, Outcome::Kept);
    const auto before = fs::file_size(db_);
    fs::permissions(dir_, fs::perms(0755));
    fs::permissions(db_.parent_path(), fs::perms(0555));
    fs::permissions(db_, fs::perms(0444));
    const int outcome = asOrdinaryUser([&] {
        GameRecord b = randomGame(20);
        return static_cast<int>(HistoryStore(db_.string(), 50).add(b).outcome);
    });
    EXPECT_EQ(outcome, static_cast<int>(Outcome::ReadOnly));
    fs::permissions(db_.parent_path(), fs::perms(0755));
    EXPECT_EQ(fs::file_size(db_), before);
    EXPECT_EQ(readAll(store).size(), 1u);
}

TEST_F(History, TwoCopiesWritingAtOnceLoseNothingAndDamageNothing) {
    constexpr int kEach = 40;
    std::vector<pid_t> children;
    for (int copy = 0; copy < 2; ++copy) {
        const pid_t pid = fork();
        if (pid == 0) {
            HistoryStore store(db_.string(), 10000);
            for (int i = 0; i < kEach; ++i) {
                GameRecord g = randomGame(copy * 1000 + i);
                const StoreStatus s = store.add(g);
                if (s.outcome != Outcome::Kept) {
                    std::fprintf(stderr, "copy %d game %d: %d %s\n", copy, i, static_cast<int>(s.outcome),
                                 s.detail.c_str());
                    _exit(1);
                }
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int st = 0;
        waitpid(pid, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    }
    HistoryStore store(db_.string());
    EXPECT_EQ(readAll(store).size(), 2u * kEach);
    EXPECT_EQ(pragma(db_, "PRAGMA integrity_check"), "ok");
}

// Another program holds the whole file (a write lock, as BEGIN EXCLUSIVE takes it) while games
// end: they wait in order, the trouble says the file is busy, and they are written once it is free.
TEST_F(History, GamesFinishedWhileAnotherProgramHoldsTheFileAreWrittenOnceItIsFree) {
    std::mutex m;
    std::vector<StoreStatus> told;
    HistoryKeeper keeper(
        db_.string(),
        [&](const StoreStatus& s) {
            std::lock_guard lock(m);
            told.push_back(s);
        },
        30);
    keeper.keep(randomGame(1));
    keeper.flush();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int32_t score = 2; score <= 5; ++score) keeper.keep(randomGame(score));
    keeper.flush();
    {
        std::lock_guard lock(m);
        ASSERT_EQ(told.size(), 1u) << "said once, not once a game";
        EXPECT_EQ(told[0].outcome, Outcome::Busy);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    keeper.keep(randomGame(6));  // the next game's end finds the file free
    keeper.flush();
    HistoryStore store(db_.string());
    const auto games = readAll(store);
    ASSERT_EQ(games.size(), 6u);
    for (size_t i = 0; i < games.size(); ++i)
        EXPECT_EQ(games[i].score, static_cast<int32_t>(i) + 1) << "in order";
}

// With no game ending after the file comes free, the keeper tries again by itself; and whatever
// still waits when the keeper goes gets one last try.
TEST_F(History, WaitingGamesAreTriedAgainByTheKeeperAndAtTheEnd) {
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd);
        fs::remove_all(db_.parent_path());
        {
            HistoryKeeper keeper(db_.string(), {}, 30, atTheEnd ? 3600 * 1000 : 20);
            keeper.keep(randomGame(1));
            keeper.flush();
            sqlite3* other = nullptr;
            ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            keeper.keep(randomGame(2));
            keeper.keep(randomGame(3));
            keeper.flush();
            EXPECT_EQ(keeper.waiting(), 2u);
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            if (!atTheEnd) {
                EXPECT_TRUE(keeper.waitWritten(60 * 1000));
            }
        }
        HistoryStore store(db_.string());
        EXPECT_EQ(readAll(store).size(), 3u);
    }
}

TEST_F(History, APipeInTheHistorysPlaceOrBesideItIsRefusedWithoutWaiting) {
    // SQLite would wait on a pipe in an open or a read for good, and the window with it.
    const std::vector<std::vector<std::string>> cases = {
        {""}, {"-wal"}, {"-shm"}, {"-journal"}, {"", "-check"}};
    for (const auto& pipes : cases) {
        SCOPED_TRACE(pipes.back().empty() ? "the file itself" : pipes.back());
        fs::remove_all(db_.parent_path());
        HistoryStore store(db_.string(), 50);
        GameRecord first = randomGame();
        if (!pipes[0].empty()) {
            ASSERT_EQ(store.add(first).outcome, Outcome::Kept);
        }
        fs::create_directories(db_.parent_path());
        std::vector<fs::path> made;
        for (const auto& suffix : pipes) {
            const fs::path p = db_.string() + suffix;
            fs::remove(p);
            ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
            made.push_back(p);
        }
        {
            tessaron::testing::PipeUnblocker unblock(made);
            GameRecord g = randomGame(20);
            const StoreStatus added = store.add(g);
            EXPECT_EQ(added.outcome, Outcome::Failed) << added.detail;
            EXPECT_NE(added.detail.find("not a regular file"), std::string::npos) << added.detail;
            std::vector<GameRecord> out;
            EXPECT_EQ(store.games(out).outcome, Outcome::Failed);
        }
        for (const auto& p : made) EXPECT_TRUE(fs::is_fifo(fs::symlink_status(p))) << p;
        for (const auto& p : made) fs::remove(p);
        if (!pipes[0].empty()) {
            EXPECT_EQ(readAll(store), std::vector<GameRecord>{first});
        }
    }
}

TEST_F(History, TheKeeperTellsOfEveryFileItSetsAside) {
    std::vector<Outcome> told;
    std::mutex m;
    {
        HistoryKeeper keeper(db_.string(), [&](const StoreStatus& s) {
            std::lock_guard lock(m);
            told.push_back(s.outcome);
        });
        fs::create_directories(db_.parent_path());
        for (int round = 0; round < 2; ++round) {
            std::ofstream(db_, std::ios::trunc) << std::string(8192, 'x');
            fs::remove(db_.string() + "-wal");
            keeper.keep(randomGame());
            keeper.flush();
        }
    }
    EXPECT_EQ(told, (std::vector<Outcome>{Outcome::SetAside, Outcome::SetAside}));
    int aside = 0;
    for (const auto& e : fs::directory_iterator(db_.parent_path()))
        aside += e.path().filename().string().find(".damaged-") != std::string::npos &&
                 e.path().string().back() != 'l' && e.path().string().back() != 'm';
    EXPECT_GE(aside, 2);
}

TEST_F(History, QuittingWaitsOnlySoLongForAHistoryThatIsHeld) {
    HistoryStore store(db_.string());
    GameRecord first = randomGame();
    ASSERT_EQ(store.add(first).outcome, Outcome::Kept);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto release = [&] {
        if (!other) return;
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
    };

    // The keeper would wait ten minutes for the lock; the end waits only its own while.
    auto keeper = std::make_unique<HistoryKeeper>(db_.string(), nullptr, 600'000);
    keeper->keep(randomGame(30));
    EXPECT_FALSE(keeper->flushFor(std::chrono::milliseconds(100))) << "the game cannot be written yet";
    auto ended = std::async(std::launch::async, [&] { keeper.reset(); });
    const bool endedInTime = ended.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    EXPECT_TRUE(endedInTime) << "the keeper's end waited on the held history";
    release();  // a keeper that does wait is let go here, so the suite goes on
    ended.wait();

    // The work left behind goes on safely on its own and keeps the game once the file is free.
    std::vector<GameRecord> games;
    for (int i = 0; i < 600 && games.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        store.games(games);
    }
    EXPECT_EQ(games.size(), 2u);
}

TEST_F(History, ValuesNoGameCanHaveAreLeftOutAndCounted) {
    HistoryStore store(db_.string());
    GameRecord ok = randomGame();
    GameRecord undone = randomGame();
    undone.undoUsed = true;
    ASSERT_EQ(store.add(ok).outcome, Outcome::Kept);
    ASSERT_EQ(store.add(undone).outcome, Outcome::Kept);
    // A chain of n collisions scores n(n+1)/2, and 64 tiles make at most 63 collisions: 2016 in a
    // click, and in a game unless 戻す let chains be played again.
    exec(db_,
         "INSERT INTO clicks VALUES(1, 10, 5, 2016), (1, 11, 6, 2000000000), (1, 12, 7, 5), (1, 13, 8, 2080),"
         " (1, 14, 9, -1), (1, 15, 10, 'six'), (1, 16, 4294967302, 6), (1, 17, -1, 6);"
         "INSERT INTO games(mode, played_at, board, score, hint, undo, solution, finished, practice)"
         " SELECT mode, played_at, board, 2147483647, 0, 0, 0, 1, 0 FROM games WHERE id = 1;"
         "INSERT INTO games(mode, played_at, board, score, hint, undo, solution, finished, practice)"
         " SELECT mode, played_at, board, 2017, 0, 0, 0, 1, 0 FROM games WHERE id = 1;"
         "INSERT INTO games(mode, played_at, board, score, hint, undo, solution, finished, practice)"
         " SELECT mode, played_at, board, -1, 0, 1, 0, 1, 0 FROM games WHERE id = 1;"
         "INSERT INTO games(mode, played_at, board, score, hint, undo, solution, finished, practice)"
         " SELECT mode, played_at, board, 4294967308, 0, 1, 0, 1, 0 FROM games WHERE id = 1;"
         "INSERT INTO games(mode, played_at, board, score, hint, undo, solution, finished, practice)"
         " SELECT mode, played_at, board, '12', 0, 1, 0, 1, 0 FROM games WHERE id = 1;"
         "INSERT INTO games(mode, played_at, board, score, hint, undo, solution, finished, practice)"
         " SELECT mode, -5, board, 12, 0, 0, 0, 1, 0 FROM games WHERE id = 1;"
         "UPDATE games SET score = 2147483647 WHERE id = 2;");
    std::vector<GameRecord> games;
    const StoreStatus s = store.games(games);
    ASSERT_EQ(s.outcome, Outcome::Kept) << s.detail;
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].clicks.size(), 4u) << "the 2016 of a 63-collision chain is a chain's";
    EXPECT_EQ(games[0].clicks.back(), (Click{5, 2016}));
    EXPECT_EQ(games[1].score, INT32_MAX) << "after 戻す a score can grow past one board's";
    EXPECT_EQ(games[2].score, 12) << "a number typed as text reads as the number";
    EXPECT_EQ(s.leftOut, 12);
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(History, OnlyAnEmptyFileOrTheGamesOwnBecomesAHistory) {
    fs::create_directories(db_.parent_path());
    // Another program's files, schema version 0 among them: none gains the game's tables.
    const std::vector<std::string> foreign = {
        "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine');",
        "CREATE TABLE games(x); CREATE TABLE clicks(y); PRAGMA application_id=1234; PRAGMA user_version=3;",
        "CREATE TABLE games(x); CREATE TABLE clicks(y);",
        "PRAGMA user_version=2; CREATE TABLE games(x);",
    };
    for (const auto& sql : foreign) {
        SCOPED_TRACE(sql);
        fs::remove(db_);
        exec(db_, sql);
        const std::string before = bytesOf(db_);
        HistoryStore store(db_.string());
        GameRecord g = randomGame();
        const StoreStatus s = store.add(g);
        EXPECT_EQ(s.outcome, Outcome::Failed);
        EXPECT_NE(s.detail.find("not a Tessaron history"), std::string::npos) << s.detail;
        std::vector<GameRecord> out;
        EXPECT_EQ(store.games(out).outcome, Outcome::Failed);
        EXPECT_EQ(bytesOf(db_), before) << "the file is left exactly as it was";
        EXPECT_FALSE(fs::exists(db_.string() + "-wal"));
        fs::remove(db_.string() + "-check");
    }
    // An empty file is the game's to make a history of, marked as its own.
    fs::remove(db_);
    std::ofstream(db_).close();
    HistoryStore store(db_.string());
    GameRecord g = randomGame();
    ASSERT_EQ(store.add(g).outcome, Outcome::Kept);
    EXPECT_EQ(pragma(db_, "PRAGMA application_id"), std::to_string(kApplicationId));
    EXPECT_EQ(readAll(store), std::vector<GameRecord>{g});
}

TEST_F(History, AHistoryReadsWithoutWriteAccessToItsFolderOrItsIndex) {
    HistoryStore store(db_.string());
    GameRecord a = randomGame();
    ASSERT_EQ(store.add(a).outcome, Outcome::Kept);
    fs::permissions(dir_, fs::perms(0755));
    const fs::path shm = db_.string() + "-shm";
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "a read-only folder" : "an index nobody may open");
        if (!folder) {
            std::ofstream(shm) << std::string(32768, '\0');
            fs::permissions(shm, fs::perms::none);
        }
        fs::permissions(db_.parent_path(), folder ? fs::perms(0555) : fs::perms(0755));
        const int outcome = asOrdinaryUser([&] {
            std::vector<GameRecord> out;
            const StoreStatus s = HistoryStore(db_.string(), 50).games(out);
            if (s.outcome != Outcome::Kept) std::fprintf(stderr, "%s\n", s.detail.c_str());
            return s.outcome == Outcome::Kept && out == std::vector<GameRecord>{a} ? 0 : 1;
        });
        EXPECT_EQ(outcome, 0);
        fs::permissions(db_.parent_path(), fs::perms(0755));
        fs::remove(shm);
    }
    EXPECT_EQ(readAll(store), std::vector<GameRecord>{a});
}

}  // namespace
