// SPDX-License-Identifier: MIT
// The shipped mission pack, re-solved; the player's copy of it; the order "次の問題" follows.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/BoardCode.h"
#include "engine/Chain.h"
#include "files/Chooser.h"
#include "files/MissionPack.h"
#include "files/PuzzleRecord.h"
#include "game/Commands.h"
#include "solver/Solver.h"

using namespace tessaron;
namespace fs = std::filesystem;

namespace {

const fs::path kPack = fs::path(TESSARON_SOURCE_DIR) / "data" / "missions";

struct Entry {
    std::string file, grade;
    int32_t best = 0, greedy = 0;
};

std::vector<Entry> manifest() {
    std::vector<Entry> out;
    std::ifstream in(kPack / "manifest.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        Entry e;
        std::getline(row, e.file, '\t');
        std::getline(row, e.grade, '\t');
        row >> e.best >> e.greedy;
        out.push_back(e);
    }
    return out;
}

class PackPuzzle : public ::testing::TestWithParam<Entry> {};

}  // namespace

// Each puzzle: a clean record nobody has played, its best proved and beyond the greedy player.
TEST_P(PackPuzzle, IsExactAndBeatsGreedy) {
    const Entry& e = GetParam();
    const fs::path path = kPack / e.file;
    ASSERT_EQ(fs::file_size(path), static_cast<uintmax_t>(kRecordSize));
    MissionRecord rec;
    ASSERT_EQ(readRecord(path.string(), rec), "");
    EXPECT_EQ(rec.best, 0);
    EXPECT_EQ(rec.holderName(), "無し");
    EXPECT_EQ(std::count(rec.cells.begin(), rec.cells.end(), TileFace), 1);

    solver::SolveOptions o;
    o.seconds = 20.0;
    const solver::SolveResult r = solver::solve(rec.cells, o);
    EXPECT_TRUE(r.exact) << e.file;
    EXPECT_EQ(r.best, e.best) << e.file;
    const GreedyGame g = PlayGreedy(rec.cells);
    EXPECT_EQ(g.total, e.greedy) << e.file;
    EXPECT_GT(r.best, g.total) << e.file;

    // The proved game replays to its score.
    BoardCells cells = rec.cells;
    int32_t total = 0;
    for (int m : r.moves) {
        const ClickResult c = ResolveClick(cells, m);
        ASSERT_TRUE(c.launched());
        total += c.points;
        cells = c.cells;
    }
    EXPECT_EQ(total, r.best);
    EXPECT_TRUE(TestClear(cells));
}

INSTANTIATE_TEST_SUITE_P(Shipped, PackPuzzle, ::testing::ValuesIn(manifest()),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             return "P" + std::to_string(info.index);
                         });

// Every shipped board has a code that gives it back whole, and no two share one.
TEST(MissionPack, EveryBoardRoundTripsThroughItsCode) {
    std::set<std::string> codes;
    for (const Entry& e : manifest()) {
        MissionRecord rec;
        ASSERT_EQ(readRecord((kPack / e.file).string(), rec), "");
        CodeProblem p;
        const std::string code = encodeBoardCode(rec.cells, &p);
        ASSERT_FALSE(p) << e.file;
        std::array<int16_t, kCellCount> back{};
        EXPECT_FALSE(decodeBoardCode(code, back)) << e.file;
        EXPECT_EQ(back, rec.cells) << e.file;
        EXPECT_TRUE(codes.insert(code).second) << e.file;
    }
    EXPECT_EQ(codes.size(), manifest().size());
}

TEST(MissionPack, GradesInOrderWithTheGapAtTheMedian) {
    const std::vector<Entry> all = manifest();
    ASSERT_GE(all.size(), 40u);
    const std::vector<std::string> grades{"入門", "初級", "中級", "上級"};
    std::map<std::string, int> count;
    std::vector<double> ratios;
    size_t lastGrade = 0;
    for (const Entry& e : all) {
        const auto at = std::find(grades.begin(), grades.end(), e.grade);
        ASSERT_NE(at, grades.end()) << e.grade;
        const size_t g = static_cast<size_t>(at - grades.begin());
        EXPECT_GE(g, lastGrade) << e.file;
        lastGrade = g;
        ++count[e.grade];
        ASSERT_GT(e.greedy, 0);
        ratios.push_back(double(e.best) / e.greedy);
    }
    for (const auto& g : grades) EXPECT_GE(count[g], 10) << g;
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    EXPECT_GE(median, 1.3);

    // The folder holds exactly the listed puzzles, and "次の問題" walks them in the listed order.
    size_t files = 0;
    for (const auto& f : fs::directory_iterator(kPack)) files += f.path().extension() == ".tsm";
    EXPECT_EQ(files, all.size());
    for (size_t i = 0; i + 1 < all.size(); ++i)
        EXPECT_EQ(NextPuzzleFile((kPack / all[i].file).string()), (kPack / all[i + 1].file).string());
    EXPECT_EQ(NextPuzzleFile((kPack / all.back().file).string()), std::nullopt);
}

TEST(PlayGreedy, GreedyBreaksTiesByTilesLeftThenLowestCell) {
    // BoardCells 8 and 22 each score one collision. After 8 the tile of 9 rests in 10; after 22 the
    // tile of 23 leaves the board: fewer tiles left beats the lower cell.
    BoardCells cells;
    cells.fill(TileEmpty);
    cells[56] = TileFace;
    cells[8] = cells[9] = cells[22] = cells[23] = 1;  // right, reach 1
    ASSERT_EQ(ResolveClick(cells, 8).points, 1);
    ASSERT_EQ(ResolveClick(cells, 22).points, 1);
    const GreedyGame g = PlayGreedy(cells);
    EXPECT_EQ(g.clicks, (std::vector<int>{22, 8}));
    EXPECT_EQ(g.total, 2);

    // Equal points and equal tiles left: the lowest cell.
    BoardCells twin = cells;
    twin[23] = TileEmpty;
    twin[24] = 1;
    twin[25] = 1;  // cell 24 plays like cell 8
    EXPECT_EQ(PlayGreedy(twin).clicks.front(), 8);
}

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("tessaron-pack-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
};

void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The common dialog answers at once; the own chooser is the real one without its window, so it
// starts where it would, and moves where the player goes before answering.
struct FakeUi : FileUi {
    std::optional<std::string> choice;
    std::optional<std::string> moveTo;
    std::vector<std::string> messages;
    std::string folderSeen, presetSeen;
    std::optional<std::string> commonDialog(DialogKind, const std::string& fileName,
                                            const std::string& folder) override {
        folderSeen = folder.empty() ? fs::current_path().string() : folder;
        presetSeen = fileName;
        return choice;
    }
    void ownChooser(Game& g) override {
        presetSeen = g.FileRequest.path;
        Chooser chooser(g);
        chooser.load();
        folderSeen = chooser.folder();
        if (moveTo) chooser.enterFolder(*moveTo);
        if (!choice) return chooser.FileCancel();
        chooser.nameChanged(*choice);
        chooser.FileExec();
    }
    MessageAnswer message(const std::string& text, MessageButtons) override {
        messages.push_back(text);
        return MessageAnswer::Ok;
    }
};

MissionRecord puzzleWithFaceAt(int cell) {
    MissionRecord r;
    r.cells[cell] = TileFace;
    r.cells[0] = 1;
    r.cells[1] = 1;
    return r;
}

}  // namespace

std::string recordBytes(int32_t best) {
    MissionRecord r = puzzleWithFaceAt(63);
    r.best = best;
    const RecordBytes b = encodeRecord(r);
    return std::string(b.begin(), b.end());
}

TEST(MissionCopy, FirstUseCopiesThePackAndNeverOverwritesThePlayersCopy) {
    TempDir t;
    const fs::path shipped = t.path / "share", player = t.path / "home" / "Tessaron" / "missions";
    fs::create_directories(shipped);
    writeBytes(shipped / "1-a.tsm", recordBytes(1));
    writeBytes(shipped / "2-b.tsm", recordBytes(2));
    writeBytes(shipped / "notes.txt", "not a puzzle");
    // Installed files are read-only to the player; the copies must take records.
    fs::permissions(shipped / "2-b.tsm",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    MissionCopy copy = CopyMissingMissions(shipped.string(), player.string());
    ASSERT_TRUE(copy.folderReady);
    EXPECT_EQ(copy.failed, 0);
    EXPECT_EQ(readBytes(player / "1-a.tsm"), recordBytes(1));
    EXPECT_EQ(readBytes(player / "2-b.tsm"), recordBytes(2));
    EXPECT_FALSE(fs::exists(player / "notes.txt"));
    EXPECT_NE(fs::status(player / "2-b.tsm").permissions() & fs::perms::owner_write, fs::perms::none);

    // A record set in the copy, a puzzle of the player's own, and one shipped file deleted:
    // the next use brings back only what is missing.
    writeBytes(player / "1-a.tsm", recordBytes(99));
    writeBytes(player / "9-mine.tsm", recordBytes(7));
    fs::remove(player / "2-b.tsm");
    ASSERT_TRUE(CopyMissingMissions(shipped.string(), player.string()).folderReady);
    EXPECT_EQ(readBytes(player / "1-a.tsm"), recordBytes(99));
    EXPECT_EQ(readBytes(player / "2-b.tsm"), recordBytes(2));
    EXPECT_EQ(readBytes(player / "9-mine.tsm"), recordBytes(7));

    // No shipped pack (a build without data): the folder is still there to open.
    EXPECT_TRUE(CopyMissingMissions((t.path / "none").string(), (t.path / "other").string()).folderReady);
    EXPECT_TRUE(fs::is_directory(t.path / "other"));
    // A player's folder that cannot be made.
    writeBytes(t.path / "file", "x");
    EXPECT_FALSE(CopyMissingMissions(shipped.string(), (t.path / "file" / "missions").string()).folderReady);
}

// A disk that fills during the first copy: no empty or cut-short puzzle stays under a shipped
// name, the failure is counted, and once there is room the next use fills every gap, while
// whatever of the player's own holds a puzzle, or is no plain file, stays as it is.
TEST(MissionCopy, ACopyThatRunsOutOfRoomLeavesGapsThatTheNextUseFills) {
    TempDir t;
    const fs::path shipped = t.path / "share", player = t.path / "missions";
    fs::create_directories(shipped);
    for (const char* n : {"1-a.tsm", "2-b.tsm", "3-c.tsm", "4-d.tsm", "5-e.tsm", "6-f.tsm"})
        writeBytes(shipped / n, recordBytes(n[0] - '0'));
    fs::create_directories(player);
    writeBytes(player / "1-a.tsm", "");                                // a leftover of an earlier copy
    writeBytes(player / "2-b.tsm", recordBytes(2).substr(0, 100));     // cut short
    writeBytes(player / "3-c.tsm", recordBytes(42));                   // the player's edited puzzle
    fs::create_symlink(t.path / "elsewhere.tsm", player / "4-d.tsm");  // a link that leads nowhere
    fs::create_directory(player / "5-e.tsm");

    // Room for 100 bytes a file: every copy breaks off inside its record, as on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    rlimit tight = was;
    tight.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const MissionCopy full = CopyMissingMissions(shipped.string(), player.string());
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(full.folderReady);
    EXPECT_EQ(full.failed, 3) << "1-a, 2-b and 6-f found no room";
    EXPECT_EQ(readBytes(player / "1-a.tsm"), "") << "a failed copy never replaces what was there";
    EXPECT_FALSE(fs::exists(player / "6-f.tsm")) << "nothing half-written appears under the name";
    for (const auto& e : fs::directory_iterator(player))
        EXPECT_EQ(e.path().filename().string().find(".tsm."), std::string::npos)
            << "a temporary file stays: " << e.path();

    const MissionCopy roomy = CopyMissingMissions(shipped.string(), player.string());
    EXPECT_EQ(roomy.failed, 0);
    EXPECT_EQ(readBytes(player / "1-a.tsm"), recordBytes(1));
    EXPECT_EQ(readBytes(player / "2-b.tsm"), recordBytes(2));
    EXPECT_EQ(readBytes(player / "3-c.tsm"), recordBytes(42));
    EXPECT_TRUE(fs::is_symlink(player / "4-d.tsm"));
    EXPECT_FALSE(fs::exists(t.path / "elsewhere.tsm"));
    EXPECT_TRUE(fs::is_directory(player / "5-e.tsm"));
    EXPECT_EQ(readBytes(player / "6-f.tsm"), recordBytes(6));
    MissionRecord back;
    EXPECT_EQ(readRecord((player / "1-a.tsm").string(), back), "");
}

TEST(NextPuzzle, FollowsTheChoosersNameOrderAndSkipsWhatIsNoPuzzle) {
    TempDir t;
    for (const char* n :
         {"1-a.tsm", "10-c.tsm", "2-b.TSM", "b-upper.tsm", "B-lower.tsm", "x.dat", "3-z.tsm.bak"})
        writeBytes(t.path / n, std::string(164, '\x10'));
    fs::create_directories(t.path / "2-folder.tsm");
    const auto at = [&](const char* n) { return (t.path / n).string(); };
    const struct {
        const char* current;
        std::optional<std::string> next;
    } rows[] = {
        {"1-a.tsm", at("10-c.tsm")},     // by bytes, as the own chooser lists them
        {"10-c.tsm", at("2-b.TSM")},     // the extension in any case; the folder is no puzzle
        {"2-b.TSM", at("B-lower.tsm")},  // letters without regard to case
        {"B-lower.tsm", at("b-upper.tsm")},
        {"b-upper.tsm", std::nullopt},  // the last puzzle: nothing follows
        {"0-gone.tsm", at("1-a.tsm")},  // a current file since deleted still has a place
        {"x.dat", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(NextPuzzleFile(at(r.current)), r.next) << r.current;
    EXPECT_EQ(NextPuzzleFile(""), std::nullopt);
    EXPECT_EQ(NextPuzzleFile("*.tsm"), std::nullopt);
}

TEST(NextPuzzle, OpensLikeTheOpenCommandAndRefusesAForeignFile) {
    TempDir t;
    MissionRecord a = puzzleWithFaceAt(20), b = puzzleWithFaceAt(30);
    b.best = 5;
    ASSERT_EQ(writeRecord((t.path / "1.tsm").string(), a), "");
    ASSERT_EQ(writeRecord((t.path / "2.tsm").string(), b), "");
    std::string foreign(164, '\0');
    foreign[0] = 99;
    writeBytes(t.path / "3.tsm", foreign);

    Game g;
    FakeUi ui;
    g.FileRequest.path = (t.path / "1.tsm").string();
    ASSERT_TRUE(OpenNextPuzzle(g, ui));
    EXPECT_EQ(g.FileRequest.path, (t.path / "2.tsm").string());
    EXPECT_EQ(g.Caption, "Tessaron - 2.tsm");
    EXPECT_EQ(g.Mode, GameMode::Mission);
    EXPECT_EQ(g.ShowBoard.cells[30], TileFace);
    EXPECT_EQ(g.GameHigh, 5);
    EXPECT_FALSE(g.menus.OverSave);

    // The next file is no puzzle: said so, and the game and its file stay.
    EXPECT_FALSE(OpenNextPuzzle(g, ui));
    EXPECT_EQ(ui.messages, std::vector<std::string>{kCannotReadMessage});
    EXPECT_EQ(g.FileRequest.path, (t.path / "2.tsm").string());
    EXPECT_EQ(g.ShowBoard.cells[30], TileFace);

    fs::remove(t.path / "3.tsm");
    EXPECT_FALSE(OpenNextPuzzle(g, ui));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(g.FileRequest.path, (t.path / "2.tsm").string());
}

TEST(MissionsEntry, ChooserStartsInTheFolderAndACancelKeepsTheCurrentFile) {
    TempDir t;
    const fs::path missions = t.path / "missions";
    fs::create_directories(missions);
    MissionRecord a = puzzleWithFaceAt(20);
    ASSERT_EQ(writeRecord((missions / "1.tsm").string(), a), "");
    const fs::path cwd = fs::current_path();

    for (int16_t dialog : {0, 1}) {
        Game g;
        FakeUi ui;
        g.AppSetting.Dialog = dialog;
        g.FileRequest.path = (t.path / "elsewhere.tsm").string();
        ui.choice = std::nullopt;
        EXPECT_FALSE(OpenFromFolder(g, ui, missions.string()));
        EXPECT_EQ(ui.folderSeen, missions.string()) << dialog;
        EXPECT_EQ(ui.presetSeen, dialog == 1 ? "*.tsm" : "");
        EXPECT_EQ(g.FileRequest.path, (t.path / "elsewhere.tsm").string());

        ui.choice = "1.tsm";
        EXPECT_TRUE(OpenFromFolder(g, ui, missions.string()));
        EXPECT_EQ(fs::path(g.FileRequest.path).filename(), "1.tsm");
        EXPECT_EQ(g.ShowBoard.cells[20], TileFace);
        EXPECT_EQ(g.Mode, GameMode::Mission);
        fs::current_path(cwd);
    }
}

// "開く..." starts in the current folder, with a current file or without one; only the player
// moves that folder (in the own chooser, or by the missions entry), and every chooser after
// starts where it was left, cancelled or not.
TEST(MissionsEntry, OpenStartsInTheCurrentFolderWhichOnlyThePlayerMoves) {
    TempDir t;
    const fs::path missions = t.path / "missions", start = t.path / "start", other = t.path / "other";
    for (const fs::path& p : {missions, start, other}) fs::create_directories(p);
    MissionRecord first = puzzleWithFaceAt(20);
    ASSERT_EQ(writeRecord((missions / "1.tsm").string(), first), "");
    const fs::path cwd = fs::current_path();
    const auto open = [](Game& g, FakeUi& ui, const fs::path&) { return FileOpen(g, ui); };

    for (int16_t dialog : {0, 1}) {
        SCOPED_TRACE(dialog);
        fs::current_path(start);
        Game g;
        g.AppSetting.Dialog = dialog;
        FakeUi ui;
        // Cancelled at once, twice: the current folder again, never the missions.
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(open(g, ui, missions));
            EXPECT_EQ(ui.folderSeen, start.string());
            EXPECT_EQ(fs::current_path(), start);
        }
        Save(g, ui);
        EXPECT_EQ(ui.folderSeen, start.string());
        if (dialog == 0) {
            // Into another folder, then Escape: that folder stays, and the next chooser opens there.
            ui.moveTo = other.string();
            EXPECT_FALSE(open(g, ui, missions));
            EXPECT_EQ(fs::current_path(), other);
            ui.moveTo.reset();
            EXPECT_FALSE(open(g, ui, missions));
            EXPECT_EQ(ui.folderSeen, other.string());
            EXPECT_EQ(fs::current_path(), other);
        }
        // A current file: the chooser starts in the current folder, missions or not.
        Game h;
        h.AppSetting.Dialog = dialog;
        fs::current_path(start);
        h.FileRequest.path = (other / "x.tsm").string();
        EXPECT_FALSE(open(h, ui, missions));
        EXPECT_EQ(ui.folderSeen, start.string());
        // The missions entry moves to the missions itself; "開く..." then starts there as well.
        Game m;
        m.AppSetting.Dialog = dialog;
        EXPECT_FALSE(OpenFromFolder(m, ui, missions.string()));
        fs::current_path(other);
        EXPECT_FALSE(open(m, ui, missions));
        EXPECT_EQ(ui.folderSeen, other.string());
    }
    fs::current_path(cwd);
}
