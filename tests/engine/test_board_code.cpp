// SPDX-License-Identifier: MIT
// Board codes: every board comes back whole, and a mistyped, cut or doubled code is refused
// rather than read as another board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BoardCode.h"

using namespace tessaron;

namespace {

using Cells = std::array<int16_t, kCellCount>;
using Kind = CodeProblem::Kind;

const std::string kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// A fixed stream of numbers, so a failure names a board that can be made again.
struct SplitMix {
    uint64_t s;
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

Cells randomCells(SplitMix& r) {
    Cells c;
    for (auto& v : c) v = int16_t(r.next() % kBoardCodeCount);
    return c;
}

Cells filled(int16_t code) {
    Cells c;
    c.fill(code);
    return c;
}

std::string codeOf(const Cells& c) {
    CodeProblem p;
    std::string code = encodeBoardCode(c, &p);
    EXPECT_FALSE(p) << describeCodeProblem(p);
    return code;
}

Kind kindOf(const std::string& code) {
    Cells out = filled(TileFace);
    const Cells before = out;
    const CodeProblem p = decodeBoardCode(code, out);
    if (p) {
        EXPECT_EQ(out, before) << "a refused code changed the board: " << code;
    }
    return p.kind;
}

}  // namespace

// Pinned: tools written from the layout in the README must give the same codes.
TEST(BoardCode, PinnedCodes) {
    Cells mixed = filled(TileEmpty);
    mixed[0] = TileFace;
    mixed[9] = 5;
    mixed[63] = 15;
    Cells ramp;
    for (int c = 0; c < kCellCount; ++c) ramp[c] = int16_t(c % kBoardCodeCount);
    const struct {
        Cells cells;
        const char* code;
    } cases[] = {
        {filled(0), "1000000000000000000000000000000000000000000000000000001KTC"},
        {filled(TileEmpty), "16WZ628K0RSNTX3MNRSF95F0T7DJDD64847PQRV800Y3RF1W7GY3RF1J1M"},
        {filled(TileFace), "17AS4ED46TB96JXVZ4B27QSYVVWDJ80GGMG658CYG0ZZZZZZZZZZZZZC90"},
        {mixed, "17A0JRCW3XVE234T5ZAW7T9GSDDPE6SWS98E65RVBPZ8RF1W7GY3REZV7G"},
        {ramp, "100SZWYC9RHZ86XRNAEKZPWAHC8PVZCT9FY35Y80D50KVAACE7YP5VATV4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeOf(c.cells), c.code);
        Cells back{};
        EXPECT_FALSE(decodeBoardCode(c.code, back));
        EXPECT_EQ(back, c.cells);
    }
}

TEST(BoardCode, RoundTripsRandomBoards) {
    SplitMix r{24};
    for (int i = 0; i < 10000; ++i) {
        const Cells cells = randomCells(r);
        const std::string code = codeOf(cells);
        ASSERT_EQ(code.size(), size_t(kBoardCodeLength));
        ASSERT_EQ(code[0], kBoardCodeVersion);
        ASSERT_EQ(code.find_first_not_of(kAlphabet), std::string::npos) << code;
        Cells back{};
        ASSERT_FALSE(decodeBoardCode(code, back)) << code;
        ASSERT_EQ(back, cells) << code;
    }
}

TEST(BoardCode, ReadsAsPeopleTypeIt) {
    SplitMix r{7};
    const Cells cells = randomCells(r);
    std::string code = codeOf(cells);
    std::string lower = code;
    for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    std::string lookalikes = code;
    for (char& ch : lookalikes) ch = ch == '0' ? 'O' : ch == '1' ? 'l' : ch;
    // White space carries nothing wherever it stands: a chat's line wrap, groups of four, a
    // pasted ideographic space, the zero-width space a chat puts in to break a long word.
    std::string grouped;
    for (size_t i = 0; i < code.size(); ++i) grouped += (i && i % 4 == 0 ? " " : "") + code.substr(i, 1);
    const std::string wrapped = code.substr(0, 30) + "\r\n" + code.substr(30);
    const std::string spread = code.substr(0, 10) + "\xE3\x80\x80" + code.substr(10, 20) + "\xE2\x80\x8B" +
                               code.substr(30, 20) + "\t\xC2\xA0" + code.substr(50);
    for (const std::string& typed :
         {lower, lookalikes, "  " + code + "\n", "\t" + code + "\xE3\x80\x80", grouped, wrapped, spread}) {
        Cells back{};
        EXPECT_FALSE(decodeBoardCode(typed, back)) << typed;
        EXPECT_EQ(back, cells) << typed;
    }
}

// Every character changed to every other, every character cut, doubled, or swapped with its
// neighbour: refused, and the reason says which kind of fault it is.
TEST(BoardCode, RefusesEveryOneCharacterFault) {
    SplitMix r{2026};
    std::vector<Cells> boards = {filled(TileEmpty), filled(0), filled(17)};
    for (int i = 0; i < 4; ++i) boards.push_back(randomCells(r));
    for (const Cells& cells : boards) {
        const std::string code = codeOf(cells);
        for (size_t i = 0; i < code.size(); ++i) {
            for (char other : kAlphabet) {
                if (other == code[i]) continue;
                std::string typo = code;
                typo[i] = other;
                ASSERT_EQ(kindOf(typo), i == 0 ? Kind::Version : Kind::Check) << typo;
            }
            std::string cut = code;
            cut.erase(i, 1);
            ASSERT_EQ(kindOf(cut), i == 0 && cut[0] != kBoardCodeVersion ? Kind::Version : Kind::Length)
                << cut;
            std::string doubled = code;
            doubled.insert(i, 1, code[i]);
            ASSERT_EQ(kindOf(doubled), Kind::Length) << doubled;
            if (i + 1 < code.size() && code[i] != code[i + 1]) {
                std::string swapped = code;
                std::swap(swapped[i], swapped[i + 1]);
                ASSERT_NE(kindOf(swapped), Kind::None) << swapped;
            }
        }
    }
}

TEST(BoardCode, NamesWhatIsWrong) {
    const std::string good = codeOf(filled(TileEmpty));
    Cells out{};
    const struct {
        std::string text;
        Kind kind;
        int position;
    } cases[] = {
        {"", Kind::Empty, 0},
        {"   ", Kind::Empty, 0},
        {good.substr(0, 20) + "U" + good.substr(21), Kind::Character, 21},
        {good.substr(0, 5) + "-" + good.substr(5), Kind::Character, 6},
        {good.substr(0, 30) + "\x07" + good.substr(30), Kind::Character, 31},
        {"  " + good.substr(0, 4) + " " + good.substr(4, 10) + "*" + good.substr(14), Kind::Character, 15},
        {good.substr(0, 30) + "\xE2\x80\x8E" + good.substr(30), Kind::Character, 31},
        {good.substr(0, 10) + "\xE3\x81\x82" + good.substr(11), Kind::Character, 11},
        {good.substr(0, 40), Kind::Length, 0},
        {good.substr(0, 29) + " \n " + good.substr(29, 20), Kind::Length, 0},
        {"2" + good.substr(1), Kind::Version, 1},
        {"Z", Kind::Version, 1},
    };
    for (const auto& c : cases) {
        const CodeProblem p = decodeBoardCode(c.text, out);
        EXPECT_EQ(p.kind, c.kind) << c.text;
        EXPECT_EQ(p.position, c.position) << c.text;
        EXPECT_FALSE(describeCodeProblem(p).empty());
        EXPECT_EQ(describeCodeProblem(p).find('\n'), std::string::npos);
        // A character that shows nothing is named by its kind, never as a code point.
        EXPECT_EQ(describeCodeProblem(p).find("U+"), std::string::npos) << describeCodeProblem(p);
    }
    // Where the refused character stands in the text as given, white space counted, for a
    // window to point at.
    const CodeProblem p = decodeBoardCode("  " + good.substr(0, 4) + " " + good.substr(4, 10) + "*", out);
    EXPECT_EQ(p.offset, 17);
    EXPECT_EQ(p.character, U'*');
    EXPECT_EQ(describeCodeProblem(decodeBoardCode(good.substr(0, 10) + "\xE3\x81\x82", out)),
              "character 11 (\"\xE3\x81\x82\") is not used in board codes");
    EXPECT_EQ(describeCodeProblem(decodeBoardCode(good.substr(0, 10) + "\x1B", out)),
              "character 11 is a control character, which board codes do not use");
    EXPECT_EQ(describeCodeProblem(decodeBoardCode(good.substr(0, 10) + "\xE2\x80\x8F", out)),
              "character 11 is an invisible character, which board codes do not use");
}

// Numbers beyond the last board (18^64 and up) carry a good check only when made on purpose.
TEST(BoardCode, RefusesANumberBeyondEveryBoard) {
    // All digits at 31: the largest number 57 digits hold, check aside.
    Cells out{};
    EXPECT_NE(decodeBoardCode("1" + std::string(57, 'Z'), out).kind, Kind::None);
    EXPECT_EQ(decodeBoardCode("17AS4ED46TB96JXVZ4B27QSYVVWDJ80GGMG658CYG10000000000001Z72", out).kind,
              Kind::NotABoard);
}

TEST(BoardCode, ForeignCellsHaveNoCode) {
    Cells c = filled(TileEmpty);
    c[12] = 19;
    CodeProblem p;
    EXPECT_EQ(encodeBoardCode(c, &p), "");
    EXPECT_EQ(p.kind, Kind::ForeignCell);
    EXPECT_EQ(p.position, 13);
    c[12] = -1;
    EXPECT_EQ(encodeBoardCode(c, &p), "");
    EXPECT_EQ(p.kind, Kind::ForeignCell);
}

TEST(BoardLink, TakesTheCodeAndNothingElse) {
    SplitMix r{99};
    const Cells cells = randomCells(r);
    const std::string code = codeOf(cells);
    // White space in a link is nothing too, as it stands or written %20, %0A and the like.
    const std::string wrapped = code.substr(0, 20) + "\n" + code.substr(20);
    const std::string encoded = code.substr(0, 20) + "%0A" + code.substr(20, 20) + "%20" + code.substr(40);
    for (const std::string& link :
         {"tessaron:" + code, "TESSARON:" + code, "tessaron://" + code, "tessaron:" + code + "/",
          "tessaron:" + code + "%20", "tessaron: " + code, "tessaron:" + wrapped, "tessaron:" + encoded,
          " tessa\nron:" + code + "\n", "tessaron:" + code.substr(0, 9) + "%0d%0a" + code.substr(9)}) {
        EXPECT_TRUE(isBoardLink(link));
        Cells back{};
        EXPECT_FALSE(decodeBoardLink(link, back)) << link;
        EXPECT_EQ(back, cells);
    }
    const struct {
        std::string link;
        Kind kind;
    } refused[] = {
        {"tessaron:", Kind::NotALink},
        {"tessaron:?code=" + code, Kind::NotALink},
        {"tessaron:" + code + "#x", Kind::NotALink},
        {"tessaron:/daily/" + code, Kind::NotALink},
        {"tessaron:" + code + "%2", Kind::NotALink},
        {"tessaron:" + code.substr(0, 20) + "%41" + code.substr(20), Kind::NotALink},
        {"tessaron:" + code + "-", Kind::NotALink},
        {"tessaron:" + code.substr(1), Kind::Version},
        {"tessaron:" + code.substr(0, 57), Kind::Length},
        {"tessaron:" + code.substr(0, 30) + (code[30] == '0' ? "1" : "0") + code.substr(31), Kind::Check},
        {"file:///tmp/a.tsm", Kind::NotALink},
    };
    for (const auto& c : refused) {
        Cells out = filled(TileFace);
        EXPECT_EQ(decodeBoardLink(c.link, out).kind, c.kind) << c.link;
        EXPECT_EQ(out, filled(TileFace));
    }
    EXPECT_FALSE(isBoardLink("tessaro:" + code));
    EXPECT_FALSE(isBoardLink("/home/a/tessaron:x.tsm"));
}
