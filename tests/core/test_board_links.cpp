// SPDX-License-Identifier: MIT
// Boards that come as codes into the game: the code of the board on screen, a board opened from
// a code or a tessaron: link, and file: URIs from a desktop entry's %u.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "files/BoardLinks.h"
#include "files/FileCommands.h"
#include "files/PuzzleRecord.h"
#include "game/CellPress.h"
#include "game/Commands.h"

using namespace tessaron;
namespace fs = std::filesystem;

namespace {

std::array<int16_t, kCellCount> sample() {
    std::array<int16_t, kCellCount> c;
    c.fill(TileEmpty);
    c[9] = 5;
    c[11] = 2;
    c[30] = TileFace;
    return c;
}

class BoardLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tessaron-links-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        MissionRecord rec;
        rec.cells.fill(TileEmpty);
        rec.cells[0] = 1;
        rec.best = 12;
        rec.setHolderName(std::string_view("ABC"));
        file = dir / "a b.tsm";
        ASSERT_EQ(writeRecord(file.string(), rec), "");
        ASSERT_TRUE(CommandOpen(g, file.string()));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Everything a refused code must leave as it was.
    struct Snapshot {
        MissionRecord mission, show;
        std::string caption;
        GameMode mode;
        std::string path;
        bool overSave;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        return {g.MissionBoard, g.ShowBoard, g.Caption, g.Mode, g.FileRequest.path, g.menus.OverSave};
    }

    Game g;
    fs::path dir, file;
};

}  // namespace

TEST_F(BoardLinksTest, ACodeOpensAnUntitledPuzzleNobodyHoldsYet) {
    const std::string code = encodeBoardCode(sample());
    for (const std::string& typed : {code, "tessaron:" + code}) {
        SetUp();
        EXPECT_FALSE(OpenBoardCode(g, typed)) << typed;
        EXPECT_EQ(g.MissionBoard.cells, sample());
        EXPECT_EQ(g.ShowBoard.cells, sample());
        EXPECT_EQ(g.WorkBoard.cells, sample());
        EXPECT_EQ(g.MissionBoard.best, 0);
        EXPECT_EQ(g.MissionBoard.holderName(), "無し");
        EXPECT_EQ(g.Mode, GameMode::Mission);
        EXPECT_EQ(g.Caption, kUntitledCaption);
        EXPECT_EQ(g.FileRequest.path, "");
        EXPECT_FALSE(g.menus.OverSave);
        EXPECT_EQ(g.HighScoreText, "0");
        EXPECT_EQ(CurrentBoardCode(g), code);
    }
}

TEST_F(BoardLinksTest, ABadCodeOrLinkTouchesNothing) {
    const std::string code = encodeBoardCode(sample());
    const Snapshot before = snapshot();
    for (const std::string& bad :
         {code.substr(0, 50), code + "0", std::string(" "), code.substr(0, 57) + "U"}) {
        EXPECT_TRUE(OpenBoardCode(g, bad)) << bad;
        EXPECT_EQ(snapshot(), before) << bad;
    }
    for (const std::string& bad : {"tessaron:" + code + "?x", std::string("tessaron:"),
                                   "\"tessaron:" + code.substr(1) + "\"", "TESSARON:" + code.substr(0, 56)}) {
        CodeProblem p;
        EXPECT_FALSE(CommandOpenLink(g, bad, &p)) << bad;
        EXPECT_TRUE(p) << bad;
        EXPECT_EQ(snapshot(), before) << bad;
    }
    EXPECT_TRUE(OpenBoardCode(g, code.substr(0, 57) + (code[57] == 'A' ? "B" : "A")));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(BoardLinksTest, TheOpenByTextTakesLinksAndFileUris) {
    const std::string code = encodeBoardCode(sample());
    CodeProblem p;
    EXPECT_TRUE(CommandOpenLink(g, "\"tessaron:" + code + "\"", &p));
    EXPECT_FALSE(p);
    EXPECT_EQ(g.MissionBoard.cells, sample());
    EXPECT_EQ(g.Caption, kUntitledCaption);

    // The file named by a file: URI, spaces written as %20, opens as its path would.
    std::string uri = "file://" + file.string();
    uri.replace(uri.find(' '), 1, "%20");
    EXPECT_TRUE(CommandOpenLink(g, uri, &p));
    EXPECT_EQ(g.FileRequest.path, file.string());
    EXPECT_EQ(g.MissionBoard.best, 12);
    EXPECT_EQ(g.Caption, "Tessaron - a b.tsm");
    // A plain path is the designed open by text.
    EXPECT_TRUE(CommandOpenLink(g, file.string(), &p));
    EXPECT_FALSE(CommandOpenLink(g, (dir / "none.tsm").string(), &p));
}

TEST_F(BoardLinksTest, AStartWithARefusedLinkHasThePlainStartsMenus) {
    CodeProblem p;
    StartupCommandOpenLink(g, "tessaron:nonsense", &p);
    EXPECT_EQ(p.kind, CodeProblem::Kind::Version);
    EXPECT_FALSE(g.menus.OverSave);
    EXPECT_FALSE(g.menus.Undo);
    EXPECT_FALSE(g.menus.UndoPrevious);
}

// The code alone opens as its link would, wherever the game takes a link; a file that happens to
// have the code's name is opened instead, as a file always was.
TEST_F(BoardLinksTest, ABareCodeOpensAsItsLinkUnlessAFileHasItsName) {
    const std::string code = encodeBoardCode(sample());
    CodeProblem p;
    EXPECT_TRUE(CommandOpenLink(g, code.substr(0, 29) + "\n" + code.substr(29), &p));
    EXPECT_FALSE(p);
    EXPECT_EQ(g.MissionBoard.cells, sample());
    EXPECT_EQ(g.Caption, kUntitledCaption);

    StartupCommandOpenLink(g, "\"" + code + "\"", &p);
    EXPECT_EQ(g.MissionBoard.cells, sample());

    // In the working folder a file named as the code is what the name means.
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    fs::copy_file(file, dir / code);
    EXPECT_TRUE(CommandOpenLink(g, code, &p));
    EXPECT_EQ(g.MissionBoard.best, 12);
    EXPECT_EQ(g.FileRequest.path, code);
    fs::current_path(here);
}

TEST(FileUri, LocalPathsOnly) {
    const struct {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///home/a/b.tsm", "/home/a/b.tsm"},
        {"file://localhost/home/a/b.tsm", "/home/a/b.tsm"},
        {"file:///tmp/%E6%97%A5%20x.tsm", "/tmp/日 x.tsm"},
        {"file:///tmp/100%25.tsm", "/tmp/100%.tsm"},
        {"file://otherhost/home/a.tsm", ""},
        {"file:///tmp/bad%2", ""},
        {"file:///tmp/bad%zz", ""},
        {"file:///tmp/nul%00.tsm", ""},
        {"/home/a/b.tsm", ""},
        {"http://example.org/a.tsm", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(filePathOfUri(c.uri), c.path) << c.uri;
}

TEST(CurrentCode, IsTheStartOfTheBoardInEveryMode) {
    Game g;
    RandomMake(g);
    const std::array<int16_t, kCellCount> dealt = g.MissionBoard.cells;
    EXPECT_EQ(CurrentBoardCode(g), encodeBoardCode(dealt));
    // A foreign code has no board code.
    g.MissionBoard.cells[3] = 20;
    CodeProblem p;
    EXPECT_EQ(CurrentBoardCode(g, &p), "");
    EXPECT_EQ(p.kind, CodeProblem::Kind::ForeignCell);
}
