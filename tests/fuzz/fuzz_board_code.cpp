// SPDX-License-Identifier: MIT
// Board codes and tessaron: links, on any bytes as typed, pasted or handed over.
// Asserts:
//  - no crash, no sanitizer report, whatever the bytes;
//  - a refused text leaves the target board as it was, and says why in one line;
//  - an accepted text gives a board of codes 0 to 17 whose code reads back as the same board,
//    and is the same code as the text up to case, look-alikes and white space.
// And for games (a game link, CODE.CLICKS alone, or a board as a game of no clicks):
//  - a refused text leaves the board and the clicks as they were, and says why in one line;
//  - accepted clicks are a game the rules play (each on an arrow tile, none after the end);
//  - the clicks written again by a separate writer (a list of bits and the check by division,
//    as the README gives them) are the game's own; a text in the alphabet alone is that text;
//  - one character of the clicks changed is refused.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/BoardCode.h"
#include "engine/Chain.h"
#include "engine/GameLink.h"

using namespace tessaron;

namespace {

using Cells = std::array<int16_t, kCellCount>;
const std::string kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The clicks part written from the grammar alone: the bits of the message, the check as the
// remainder of their division by x^16 + x^12 + x^5 + 1 (the first 16 bits inverted first).
std::string clicksByTheBook(const Cells& cells, const std::vector<int>& clicks) {
    std::vector<int> message;
    const auto put = [&message](unsigned v, int width) {
        for (int b = width - 1; b >= 0; --b) message.push_back(int((v >> b) & 1));
    };
    put('1', 8);
    for (int16_t c : cells) put(unsigned(c), 8);
    for (int k : clicks) put(unsigned(k), 6);
    std::vector<int> rem = message;
    for (int i = 0; i < 16; ++i) rem[size_t(i)] ^= 1;
    rem.resize(rem.size() + 16, 0);
    const int poly[17] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (size_t i = 0; i + 16 < rem.size(); ++i)
        if (rem[i])
            for (int j = 0; j < 17; ++j) rem[i + size_t(j)] ^= poly[j];
    std::vector<int> number;
    for (size_t i = message.size() - clicks.size() * 6; i < message.size(); ++i) number.push_back(message[i]);
    number.insert(number.end(), rem.end() - 16, rem.end());
    while (number.size() % 5) number.insert(number.begin(), 0);
    std::string out = "1";
    for (size_t i = 0; i < number.size(); i += 5) {
        int v = 0;
        for (size_t b = 0; b < 5; ++b) v = v * 2 + number[i + b];
        out += kAlphabet[size_t(v)];
    }
    return out;
}

void checkGame(const std::string& text, const uint8_t* data, size_t size) {
    Cells cells;
    cells.fill(-7);
    std::vector<int> clicks = {-7};
    const CodeProblem p = decodeGame(text, cells, clicks);
    if (p) {
        for (int16_t c : cells) FUZZ_CHECK(c == -7);
        FUZZ_CHECK(clicks.size() == 1 && clicks[0] == -7);
        const std::string why = describeCodeProblem(p);
        FUZZ_CHECK(!why.empty() && why.find('\n') == std::string::npos);
        return;
    }
    BoardCells board = cells;
    bool over = TestClear(board);
    for (int k : clicks) {
        FUZZ_CHECK(k >= 0 && k < kCellCount && !over && isArrow(board[size_t(k)]));
        const ClickResult r = ResolveClick(board, k);
        board = r.cells;
        over = r.over;
    }
    if (!isGameText(text)) return;
    const std::string link = encodeGameLink(cells, clicks);
    const std::string own = link.substr(link.find('.') + 1);
    FUZZ_CHECK(own == clicksByTheBook(cells, clicks));
    if (text.find_first_not_of(kAlphabet + ".") == std::string::npos)
        FUZZ_CHECK(text == link.substr(kBoardLinkScheme.size()));
    // One character of the clicks changed, where and to what the input's first bytes say.
    const size_t at = 1 + (size ? data[0] : 0) % (own.size() - 1);
    std::string changed = link;
    const size_t pos = link.size() - own.size() + at;
    changed[pos] = kAlphabet[(kAlphabet.find(changed[pos]) + 1 + (size > 1 ? data[1] : 0) % 31) % 32];
    Cells c2 = cells;
    std::vector<int> k2 = clicks;
    FUZZ_CHECK(decodeGame(changed, c2, k2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool link : {false, true}) {
        std::array<int16_t, kCellCount> cells;
        cells.fill(-7);
        const CodeProblem p = link ? decodeBoardLink(text, cells) : decodeBoardCode(text, cells);
        if (p) {
            for (int16_t c : cells) FUZZ_CHECK(c == -7);
            const std::string why = describeCodeProblem(p);
            FUZZ_CHECK(!why.empty() && why.find('\n') == std::string::npos);
            continue;
        }
        for (int16_t c : cells) FUZZ_CHECK(c >= 0 && c < kBoardCodeCount);
        const std::string code = encodeBoardCode(cells);
        FUZZ_CHECK(code.size() == size_t(kBoardCodeLength));
        std::array<int16_t, kCellCount> back{};
        FUZZ_CHECK(!decodeBoardCode(code, back));
        FUZZ_CHECK(back == cells);
    }
    checkGame(text, data, size);
    return 0;
}
