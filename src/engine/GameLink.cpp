// SPDX-License-Identifier: MIT
#include "engine/GameLink.h"

#include "engine/Chain.h"
#include "engine/Spaceless.h"
#include "engine/Text.h"

namespace tessaron {

namespace {

using Cells = std::array<int16_t, kCellCount>;
constexpr int kCheckBits = 16;
constexpr int kClickBits = 6;
constexpr int kDigitBits = 5;

// CRC-16/CCITT-FALSE fed bit by bit, most significant first, so that clicks of 6 bits go in as
// they stand in the number.
struct Check {
    uint16_t crc = 0xFFFF;
    void feed(unsigned value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            const bool top = (crc & 0x8000) != 0;
            crc = uint16_t(crc << 1);
            if (top != (((value >> i) & 1) != 0)) crc ^= 0x1021;
        }
    }
};

uint16_t gameCheck(const Cells& cells, const std::vector<int>& clicks) {
    Check c;
    c.feed(uint8_t(kGameClicksVersion), 8);
    for (int16_t v : cells) c.feed(uint8_t(v), 8);
    for (int k : clicks) c.feed(unsigned(k), kClickBits);
    return c.crc;
}

// The clicks that `digits` characters hold, or -1 when that length holds no game.
int clicksInDigits(int digits) {
    const int bits = kDigitBits * digits - kCheckBits;
    if (bits < 0) return -1;
    return bits % kClickBits < kDigitBits ? bits / kClickBits : -1;
}

bool startsWithScheme(std::u32string_view text) {
    if (text.size() < kBoardLinkScheme.size()) return false;
    for (size_t i = 0; i < kBoardLinkScheme.size(); ++i) {
        char32_t c = text[i];
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        if (c != char32_t(kBoardLinkScheme[i])) return false;
    }
    return true;
}

// A link's own dressing: the scheme, "//" after it, a "/" at its end, and white space written as
// %20 or %0A and the like. What is left is CODE.CLICKS.
void undressLink(Spaceless& s) {
    s.drop(0, kBoardLinkScheme.size());
    for (size_t i = 0; i + 2 < s.text.size(); ++i) {
        if (s.text[i] != '%') continue;
        const char32_t hi = s.text[i + 1];
        char32_t lo = s.text[i + 2];
        if (lo >= 'a' && lo <= 'f') lo = lo - 'a' + 'A';
        if ((hi == '2' && lo == '0') || (hi == '0' && (lo == '9' || (lo >= 'A' && lo <= 'D')))) {
            s.drop(i, 3);
            --i;
        }
    }
    if (s.text.substr(0, 2) == U"//") s.drop(0, 2);
    if (!s.text.empty() && s.text.back() == '/') s.drop(s.text.size() - 1, 1);
}

CodeProblem decodeClicks(const Spaceless& s, size_t from, const Cells& cells, std::vector<int>& out) {
    const std::u32string_view text = std::u32string_view(s.text).substr(from);
    const int length = int(text.size());
    for (int i = 0; i < length; ++i)
        if (codeDigitValue(text[size_t(i)]) < 0) {
            CodeProblem p{CodeProblem::Kind::ClicksCharacter, length, i + 1, text[size_t(i)]};
            p.offset = s.at[from + size_t(i)];
            return p;
        }
    if (length == 0) return {CodeProblem::Kind::ClicksLength, 0};
    if (codeDigitValue(text[0]) != codeDigitValue(char32_t(kGameClicksVersion)))
        return {CodeProblem::Kind::ClicksVersion, length, 1, text[0]};
    const int digits = length - 1;
    const int n = clicksInDigits(digits);
    if (n < 0) return {CodeProblem::Kind::ClicksLength, length};

    std::vector<bool> bits;
    bits.reserve(size_t(kDigitBits * digits));
    for (int k = 1; k <= digits; ++k) {
        const int v = codeDigitValue(text[size_t(k)]);
        for (int b = kDigitBits - 1; b >= 0; --b) bits.push_back(((v >> b) & 1) != 0);
    }
    const auto field = [&bits](size_t at, int width) {
        unsigned v = 0;
        for (int b = 0; b < width; ++b) v = (v << 1) | unsigned(bits[at + size_t(b)]);
        return v;
    };
    const size_t pad = bits.size() - size_t(kClickBits * n + kCheckBits);
    for (size_t i = 0; i < pad; ++i)
        if (bits[i]) return {CodeProblem::Kind::ClicksCheck, length};
    std::vector<int> clicks(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) clicks[size_t(i)] = int(field(pad + size_t(kClickBits * i), kClickBits));
    if (field(pad + size_t(kClickBits * n), kCheckBits) != gameCheck(cells, clicks))
        return {CodeProblem::Kind::ClicksCheck, length};
    out = std::move(clicks);
    return {};
}

}  // namespace

std::string encodeGameClicks(const Cells& cells, const std::vector<int>& clicks) {
    const int n = int(clicks.size());
    const int digits = (kClickBits * n + kCheckBits + kDigitBits - 1) / kDigitBits;
    std::vector<bool> bits(size_t(kDigitBits * digits - kClickBits * n - kCheckBits), false);
    const auto put = [&bits](unsigned v, int width) {
        for (int b = width - 1; b >= 0; --b) bits.push_back(((v >> b) & 1) != 0);
    };
    for (int k : clicks) put(unsigned(k) & 63u, kClickBits);
    put(gameCheck(cells, clicks), kCheckBits);
    std::string out(1, kGameClicksVersion);
    for (int d = 0; d < digits; ++d) {
        unsigned v = 0;
        for (int b = 0; b < kDigitBits; ++b) v = (v << 1) | unsigned(bits[size_t(kDigitBits * d + b)]);
        out += kCodeAlphabet[v];
    }
    return out;
}

std::string encodeGameLink(const Cells& cells, const std::vector<int>& clicks, CodeProblem* problem) {
    CodeProblem p;
    const std::string code = encodeBoardCode(cells, &p);
    if (!p) p = checkGameClicks(cells, clicks);
    if (problem) *problem = p;
    if (p) return {};
    return std::string(kBoardLinkScheme) + code + kGameClicksSeparator + encodeGameClicks(cells, clicks);
}

bool isGameText(std::string_view text) {
    for (char32_t c : toUtf32(text))
        if (c == char32_t(kGameClicksSeparator)) return true;
    return false;
}

CodeProblem decodeGame(std::string_view text, Cells& cells, std::vector<int>& clicks) {
    Spaceless s = withoutSpace(toUtf32(text));
    const bool link = startsWithScheme(s.text);
    if (link) undressLink(s);
    const size_t dot = s.text.find(char32_t(kGameClicksSeparator));
    if (dot == std::u32string::npos) {
        // A board alone: read exactly as ever, a game of no clicks.
        const CodeProblem p = link ? decodeBoardLink(text, cells) : decodeBoardCode(text, cells);
        if (!p) clicks.clear();
        return p;
    }
    // As with a board link: a link is a game and nothing else, no path or query around it.
    if (link)
        for (size_t i = 0; i < dot; ++i)
            if (codeDigitValue(s.text[i]) < 0) return {CodeProblem::Kind::NotALink};
    Cells board{};
    CodeProblem p = decodeBoardCode(toUtf8(std::u32string_view(s.text).substr(0, dot)), board);
    if (p) {
        // The board's reader counted in the board part as it was left, without white space.
        if (p.kind == CodeProblem::Kind::Character && p.offset >= 0) p.offset = s.at[size_t(p.offset)];
        return p;
    }
    std::vector<int> read;
    p = decodeClicks(s, dot + 1, board, read);
    if (!p) p = checkGameClicks(board, read);
    if (p) return p;
    cells = board;
    clicks = std::move(read);
    return {};
}

CodeProblem checkGameClicks(const Cells& cells, const std::vector<int>& clicks) {
    BoardCells board = cells;
    bool over = TestClear(board);
    for (size_t i = 0; i < clicks.size(); ++i) {
        const int c = clicks[i];
        CodeProblem p{CodeProblem::Kind::None, 0, int(i + 1)};
        p.cell = c;
        if (c < 0 || c >= kCellCount)
            p.kind = CodeProblem::Kind::ClickOffBoard;
        else if (over)
            p.kind = CodeProblem::Kind::ClickAfterEnd;
        else if (board[size_t(c)] == TileFace)
            p.kind = CodeProblem::Kind::ClickFace;
        else if (!isArrow(board[size_t(c)]))
            p.kind = CodeProblem::Kind::ClickEmpty;
        if (p) return p;
        const ClickResult r = ResolveClick(board, c);
        board = r.cells;
        over = r.over;
    }
    return {};
}

}  // namespace tessaron
