// SPDX-License-Identifier: MIT
// Game links: a board and its clicks come back whole and play the same game; a damaged link, or
// one whose clicks the rules cannot play, is refused with its reason and changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Chain.h"
#include "engine/Deal.h"
#include "engine/GameLink.h"

using namespace tessaron;

namespace {

using Cells = std::array<int16_t, kCellCount>;
using Kind = CodeProblem::Kind;

const std::string kAlphabet(kCodeAlphabet);

// Two pairs of tiles and the face: clicking 17 then 40 plays a game of two chains.
Cells twoPairs() {
    Cells c;
    c.fill(TileEmpty);
    c[17] = c[18] = 1;  // right, reach 1
    c[40] = c[48] = 2;  // down, reach 1
    c[63] = TileFace;
    return c;
}

// Written from the README's grammar by a separate reader of it, not by this game's encoder.
const std::string kTwoPairsLink =
    "tessaron:16WZ628K0RSNTX3H67EF5VV8670ET3878Y1QWXRVC765TF4FEMW7RF31WY.126HKS1";
const std::string kTwoPairsNoClicks =
    "tessaron:16WZ628K0RSNTX3H67EF5VV8670ET3878Y1QWXRVC765TF4FEMW7RF31WY.11EC3";

struct Read {
    CodeProblem problem;
    Cells cells;
    std::vector<int> clicks;
};

// Reads with sentinels in place, and checks that a refusal leaves them as they were.
Read read(const std::string& text) {
    Read r;
    r.cells.fill(-7);
    r.clicks = {99};
    r.problem = decodeGame(text, r.cells, r.clicks);
    if (r.problem) {
        Cells untouched;
        untouched.fill(-7);
        EXPECT_EQ(r.cells, untouched) << text;
        EXPECT_EQ(r.clicks, std::vector<int>{99}) << text;
        EXPECT_FALSE(describeCodeProblem(r.problem).empty());
    }
    return r;
}

int32_t scoreOf(const Cells& cells, const std::vector<int>& clicks) {
    BoardCells b = cells;
    int32_t score = 0;
    for (int c : clicks) {
        const ClickResult r = ResolveClick(b, c);
        b = r.cells;
        score += r.points;
    }
    return score;
}

struct SeededRandom final : RandomSource {
    explicit SeededRandom(unsigned seed) : inner(seed) {}
    double next() override { return inner.next(); }
    SystemRandom inner;
};

std::string clicksPart(const std::string& link) { return link.substr(link.find('.') + 1); }
std::string boardPart(const std::string& link) { return link.substr(0, link.find('.') + 1); }

}  // namespace

TEST(GameLink, ThePinnedFormIsTheOneWritten) {
    CodeProblem p;
    EXPECT_EQ(encodeGameLink(twoPairs(), {17, 40}, &p), kTwoPairsLink) << describeCodeProblem(p);
    EXPECT_EQ(encodeGameLink(twoPairs(), {}, &p), kTwoPairsNoClicks);
    const Read r = read(kTwoPairsLink);
    ASSERT_FALSE(r.problem) << describeCodeProblem(r.problem);
    EXPECT_EQ(r.cells, twoPairs());
    EXPECT_EQ(r.clicks, (std::vector<int>{17, 40}));
}

TEST(GameLink, DealtGamesComeBackAndScoreTheSame) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SeededRandom random(seed);
        BoardCells cells;
        dealBoard(random, cells);
        const GreedyGame game = PlayGreedy(cells);
        CodeProblem p;
        const std::string link = encodeGameLink(cells, game.clicks, &p);
        ASSERT_FALSE(p) << seed << ": " << describeCodeProblem(p);
        // Short: 1.2 characters a click beside the board link.
        EXPECT_LE(clicksPart(link).size(), 5 + (game.clicks.size() * 6 + 4) / 5) << link;
        for (size_t cut = 0; cut <= game.clicks.size(); cut += std::max<size_t>(1, game.clicks.size() / 3)) {
            const std::vector<int> head(game.clicks.begin(), game.clicks.begin() + std::ptrdiff_t(cut));
            const Read r = read(encodeGameLink(cells, head));
            ASSERT_FALSE(r.problem) << seed << ": " << describeCodeProblem(r.problem);
            EXPECT_EQ(r.cells, cells);
            EXPECT_EQ(r.clicks, head);
        }
        const Read whole = read(link);
        EXPECT_EQ(scoreOf(whole.cells, whole.clicks), game.total) << link;
    }
}

TEST(GameLink, ReadsAsCodesAreRead) {
    const std::string part = kTwoPairsLink.substr(kBoardLinkScheme.size());
    std::string spaced;
    for (size_t i = 0; i < part.size(); ++i) spaced += part.substr(i, 1) + (i % 7 == 6 ? "\n " : "");
    std::string lower;
    for (char c : kTwoPairsLink) lower += char(std::tolower(static_cast<unsigned char>(c)));
    const std::vector<std::string> forms = {
        part,                                                        // the game alone
        "TESSARON://" + part + "/",                                  // as some programs write links
        "tessaron:" + spaced,                                        // wrapped by a chat
        "tessaron:" + part.substr(0, 20) + "%20" + part.substr(20),  // white space as a link writes it
        lower,                                                       // any case
        "\xE2\x80\x8B" + kTwoPairsLink + "\xC2\xA0",                 // invisible marks around it
    };
    for (const auto& text : forms) {
        const Read r = read(text);
        EXPECT_FALSE(r.problem) << text << ": " << describeCodeProblem(r.problem);
        EXPECT_EQ(r.clicks, (std::vector<int>{17, 40})) << text;
    }
    // A board link and a board code are still boards, read as ever: games of no clicks.
    const std::string board = kTwoPairsLink.substr(0, kTwoPairsLink.find('.'));
    for (const auto& text : {board, board.substr(kBoardLinkScheme.size())}) {
        const Read r = read(text);
        EXPECT_FALSE(r.problem) << text;
        EXPECT_EQ(r.cells, twoPairs());
        EXPECT_TRUE(r.clicks.empty());
    }
    // The board link's own reader takes no game: its form is unchanged.
    Cells cells{};
    EXPECT_EQ(decodeBoardLink(kTwoPairsLink, cells).kind, Kind::NotALink);
}

TEST(GameLink, EveryDamageToTheClicksIsRefused) {
    SeededRandom random(7);
    BoardCells cells;
    dealBoard(random, cells);
    const std::vector<int> clicks = PlayGreedy(cells).clicks;
    ASSERT_GE(clicks.size(), 5u);
    const std::string link = encodeGameLink(cells, clicks);
    const std::string head = boardPart(link), tail = clicksPart(link);
    const auto refused = [&](const std::string& damaged, const char* what) {
        const Read r = read(head + damaged);
        EXPECT_TRUE(r.problem) << what << ": " << head + damaged;
    };
    for (size_t i = 0; i < tail.size(); ++i) {
        for (char c : kAlphabet) {
            if (c == tail[i]) continue;
            std::string d = tail;
            d[i] = c;
            refused(d, "one character changed");
        }
        if (i + 1 < tail.size() && tail[i] != tail[i + 1]) {
            std::string d = tail;
            std::swap(d[i], d[i + 1]);
            refused(d, "two neighbours swapped");
        }
        refused(tail.substr(0, i) + tail.substr(i + 1), "one character cut");
        refused(tail.substr(0, i + 1) + tail.substr(i), "one character doubled");
    }
    // The clicks of one board put after another's code.
    BoardCells other = cells;
    std::swap(other[0], other[63]);
    if (other != cells) {
        EXPECT_EQ(read(encodeGameLink(other, {}).substr(0, head.size()) + tail).problem.kind,
                  Kind::ClicksCheck);
    }
}

TEST(GameLink, RefusalsSayWhatAndWhere) {
    const Cells b = twoPairs();
    const std::string head = boardPart(kTwoPairsLink);
    // Well formed and checked, but not a game the rules play: the reason and the click's number.
    struct Case {
        std::vector<int> clicks;
        Kind kind;
        int position, cell;
    };
    const Case unplayable[] = {
        {{17, 0}, Kind::ClickEmpty, 2, 0},
        {{63}, Kind::ClickFace, 1, 63},
        {{17, 18}, Kind::ClickEmpty, 2, 18},  // the tile there has gone in the first chain
        {{17, 40, 19}, Kind::ClickAfterEnd, 3, 19},
    };
    for (const auto& c : unplayable) {
        const Read r = read(head + encodeGameClicks(b, c.clicks));
        EXPECT_EQ(r.problem.kind, c.kind);
        EXPECT_EQ(r.problem.position, c.position);
        EXPECT_EQ(r.problem.cell, c.cell);
        // The game's own links are never of such a game.
        CodeProblem p;
        EXPECT_TRUE(encodeGameLink(b, c.clicks, &p).empty());
        EXPECT_EQ(p.kind, c.kind);
    }
    CodeProblem off;
    EXPECT_TRUE(encodeGameLink(b, {64}, &off).empty());
    EXPECT_EQ(off.kind, Kind::ClickOffBoard);

    struct Text {
        std::string text;
        Kind kind;
        int position;
    };
    const Text malformed[] = {
        {head, Kind::ClicksLength, 0},
        {head + "1", Kind::ClicksLength, 0},
        {head + "126HKS1ABC", Kind::ClicksLength, 0},  // 9 digits hold no game
        {head + "226HKS1", Kind::ClicksVersion, 1},
        {head + "126HUS1", Kind::ClicksCharacter, 5},
        {head + "126HKS1.1", Kind::ClicksCharacter, 8},
        {head + "Z26HKS1", Kind::ClicksVersion, 1},
        {"tessaron:16WZ628K0RSNTX3H67EF5VV8670ET3878Y1QWXRVC765TF4FEMW7RF31WZ.126HKS1", Kind::Check, 0},
        {"tessaron:16WZ628K0RSNTX3H67EF5VV8670ET3878Y1QWXRVC765TF4FEMW7RF31W.126HKS1", Kind::Length, 0},
        {"tessaron:?g=126HKS1", Kind::NotALink, 0},
    };
    for (const auto& t : malformed) {
        const Read r = read(t.text);
        EXPECT_EQ(r.problem.kind, t.kind) << t.text << ": " << describeCodeProblem(r.problem);
        if (t.position) {
            EXPECT_EQ(r.problem.position, t.position) << t.text;
        }
    }
    // A bare game's refused character is found where it stands in the text as typed.
    const std::string bare = head.substr(kBoardLinkScheme.size());
    const Read r = read(" " + bare + "12 6HUS1");
    EXPECT_EQ(r.problem.kind, Kind::ClicksCharacter);
    EXPECT_EQ(r.problem.offset, int(bare.size()) + 6);
}
