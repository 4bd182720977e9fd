// SPDX-License-Identifier: MIT
#include "engine/BoardCode.h"

#include <cstdio>
#include <vector>

#include "engine/Spaceless.h"
#include "engine/Text.h"

namespace tessaron {

namespace {

constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kDigits = kBoardCodeLength - 1;  // 57 digits of 5 bits: 285 bits
constexpr int kNumberBytes = 34;               // N < 2^267
constexpr int kBytes = kNumberBytes + 2;       // N, then the check: 288 bits, big-endian

using Number = std::array<uint8_t, kBytes>;

int digitValue(char32_t c) { return codeDigitValue(c); }

uint16_t crc16(char version, const Number& x) {
    uint16_t crc = 0xFFFF;
    auto feed = [&crc](uint8_t byte) {
        crc ^= uint16_t(byte << 8);
        for (int i = 0; i < 8; ++i) crc = uint16_t(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    };
    feed(uint8_t(version));
    for (int i = 0; i < kNumberBytes; ++i) feed(x[i]);
    return crc;
}

// x = x * m + add over the first `bytes` bytes; the carry out of the top is returned.
unsigned mulAdd(Number& x, int bytes, unsigned m, unsigned add) {
    unsigned carry = add;
    for (int i = bytes - 1; i >= 0; --i) {
        const unsigned v = x[i] * m + carry;
        x[i] = uint8_t(v & 0xFF);
        carry = v >> 8;
    }
    return carry;
}

// x = x / d over the first `bytes` bytes; the remainder is returned.
unsigned divide(Number& x, int bytes, unsigned d) {
    unsigned rem = 0;
    for (int i = 0; i < bytes; ++i) {
        const unsigned v = (rem << 8) | x[i];
        x[i] = uint8_t(v / d);
        rem = v % d;
    }
    return rem;
}

int bitAt(const Number& x, int i) { return (x[kBytes - 1 - i / 8] >> (i % 8)) & 1; }

bool startsWithFolded(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

void Spaceless::drop(size_t from, size_t count) {
    text.erase(from, count);
    at.erase(at.begin() + std::ptrdiff_t(from), at.begin() + std::ptrdiff_t(from + count));
}

Spaceless withoutSpace(std::u32string_view s) {
    Spaceless out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isSpaceInCode(s[i])) continue;
        out.text += s[i];
        out.at.push_back(int(i));
    }
    return out;
}

std::string encodeBoardCode(const std::array<int16_t, kCellCount>& cells, CodeProblem* problem) {
    Number x{};
    for (int c = 0; c < kCellCount; ++c) {
        if (cells[c] < 0 || cells[c] >= kBoardCodeCount) {
            if (problem) *problem = {CodeProblem::Kind::ForeignCell, 0, c + 1, char32_t(cells[c])};
            return {};
        }
        mulAdd(x, kNumberBytes, kBoardCodeCount, unsigned(cells[c]));
    }
    const uint16_t crc = crc16(kBoardCodeVersion, x);
    x[kNumberBytes] = uint8_t(crc >> 8);
    x[kNumberBytes + 1] = uint8_t(crc & 0xFF);
    std::string out(1, kBoardCodeVersion);
    for (int k = 0; k < kDigits; ++k) {
        int v = 0;
        for (int b = 0; b < 5; ++b) v = (v << 1) | bitAt(x, 5 * (kDigits - 1 - k) + 4 - b);
        out += kAlphabet[v];
    }
    if (problem) *problem = {};
    return out;
}

CodeProblem decodeBoardCode(std::string_view text, std::array<int16_t, kCellCount>& out) {
    // A chat's line wrap or a space typed to group the characters says nothing: only the
    // characters of the alphabet count, wherever white space stands between them.
    const Spaceless read = withoutSpace(toUtf32(text));
    const std::u32string_view code = read.text;
    if (code.empty()) return {CodeProblem::Kind::Empty};
    for (size_t i = 0; i < code.size(); ++i)
        if (digitValue(code[i]) < 0)
            return {CodeProblem::Kind::Character, int(code.size()), int(i + 1), code[i], read.at[i]};
    // Any other mark from the alphabet is a form of code still to come, whatever its length.
    if (digitValue(code[0]) != digitValue(char32_t(kBoardCodeVersion)))
        return {CodeProblem::Kind::Version, int(code.size()), 1, code[0]};
    if (int(code.size()) != kBoardCodeLength) return {CodeProblem::Kind::Length, int(code.size())};

    Number x{};
    for (int k = 0; k < kDigits; ++k) mulAdd(x, kBytes, 32, unsigned(digitValue(code[k + 1])));
    const uint16_t stored = uint16_t(x[kNumberBytes] << 8 | x[kNumberBytes + 1]);
    if (crc16(kBoardCodeVersion, x) != stored) return {CodeProblem::Kind::Check, int(code.size())};

    std::array<int16_t, kCellCount> cells{};
    for (int c = kCellCount - 1; c >= 0; --c) cells[c] = int16_t(divide(x, kNumberBytes, kBoardCodeCount));
    for (int i = 0; i < kNumberBytes; ++i)
        if (x[i] != 0) return {CodeProblem::Kind::NotABoard, int(code.size())};
    out = cells;
    return {};
}

int codeDigitValue(char32_t c) {
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    for (int v = 0; v < 32; ++v)
        if (char32_t(kAlphabet[v]) == c) return v;
    return -1;
}

bool isSpaceInCode(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0xAD || c == 0x1680 ||
           c == 0x180E || (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

CharacterLook characterLook(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return CharacterLook::Control;
    // Marks that change the text around them or show as nothing (direction marks, fillers,
    // variation selectors, tags), private and unassigned code points, and what no text holds.
    const bool invisible = c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x17B4 ||
                           c == 0x17B5 || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) ||
                           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 ||
                           (c >= 0xD800 && c <= 0xF8FF) || (c >= 0xFDD0 && c <= 0xFDEF) ||
                           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
                           (c >= 0xFFF0 && c <= 0xFFFC) || (c & 0xFFFE) == 0xFFFE ||
                           (c >= 0xE0000 && c <= 0xE0FFF) || c >= 0xF0000;
    return invisible ? CharacterLook::Invisible : CharacterLook::Printable;
}

bool isBoardLink(std::string_view text) {
    // A link cut by a line wrap is still the link it was, the scheme included.
    std::string head;
    for (char32_t c : toUtf32(text.substr(0, 64)))
        if (!isSpaceInCode(c)) head += toUtf8(std::u32string_view(&c, 1));
    return startsWithFolded(head, kBoardLinkScheme);
}

CodeProblem decodeBoardLink(std::string_view link, std::array<int16_t, kCellCount>& out) {
    if (!isBoardLink(link)) return {CodeProblem::Kind::NotALink};
    std::u32string rest;
    for (char32_t c : toUtf32(link))
        if (!isSpaceInCode(c)) rest += c;
    rest.erase(0, kBoardLinkScheme.size());
    // White space that a program wrote as %20 (or %0A, a line wrap) is white space still.
    const auto encodedSpace = [&rest](size_t i) {
        if (i + 2 >= rest.size() || rest[i] != '%') return false;
        const char32_t hi = rest[i + 1];
        char32_t lo = rest[i + 2];
        if (lo >= 'a' && lo <= 'f') lo = lo - 'a' + 'A';
        return (hi == '2' && lo == '0') || (hi == '0' && (lo == '9' || (lo >= 'A' && lo <= 'D')));
    };
    std::u32string code;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (encodedSpace(i)) {
            i += 2;
            continue;
        }
        code += rest[i];
    }
    if (code.substr(0, 2) == U"//") code.erase(0, 2);
    if (!code.empty() && code.back() == '/') code.pop_back();
    // A link is one code and nothing else: no path, query or fragment around it.
    for (char32_t c : code)
        if (digitValue(c) < 0) return {CodeProblem::Kind::NotALink};
    if (code.empty()) return {CodeProblem::Kind::NotALink};
    return decodeBoardCode(toUtf8(code), out);
}

std::string describeCodeProblem(const CodeProblem& p) {
    using K = CodeProblem::Kind;
    switch (p.kind) {
        case K::None: return {};
        case K::Empty: return "there is no code";
        case K::Length:
            return "a board code has " + std::to_string(kBoardCodeLength) + " characters, this one " +
                   std::to_string(p.length) + ": a character is missing or one too many";
        case K::Character: {
            const std::string at = "character " + std::to_string(p.position);
            switch (characterLook(p.character)) {
                case CharacterLook::Control:
                    return at + " is a control character, which board codes do not use";
                case CharacterLook::Invisible:
                    return at + " is an invisible character, which board codes do not use";
                case CharacterLook::Printable: break;
            }
            return at + " (\"" + toUtf8(std::u32string_view(&p.character, 1)) +
                   "\") is not used in board codes";
        }
        case K::Version:
            return std::string("this board code is of a form this program cannot read (it starts with \"") +
                   char(p.character) + "\", not \"" + kBoardCodeVersion + "\")";
        case K::Check: return "the board code's check does not match: a character is mistyped";
        case K::NotABoard: return "the board code names no board";
        case K::ForeignCell:
            return "cell " + std::to_string(p.position - 1) + " holds code " +
                   std::to_string(int(p.character)) + ", which no board code carries";
        case K::NotALink: return "a tessaron: link holds one board code and nothing else";
        case K::ClicksCharacter: {
            const std::string at = "character " + std::to_string(p.position) + " of the clicks";
            switch (characterLook(p.character)) {
                case CharacterLook::Control: return at + " is a control character, which games do not use";
                case CharacterLook::Invisible:
                    return at + " is an invisible character, which games do not use";
                case CharacterLook::Printable: break;
            }
            return at + " (\"" + toUtf8(std::u32string_view(&p.character, 1)) + "\") is not used in games";
        }
        case K::ClicksVersion:
            return std::string("the clicks are of a form this program cannot read (they start with \"") +
                   char(p.character) + "\", not \"" + kGameClicksVersion + "\")";
        case K::ClicksLength:
            return "the clicks' " + std::to_string(p.length) +
                   " characters hold no whole game: a character is missing or one too many";
        case K::ClicksCheck:
            return "the game's check does not match: a character of the clicks is mistyped, or they are of "
                   "another board";
        case K::ClickOffBoard:
        case K::ClickEmpty:
        case K::ClickFace:
        case K::ClickAfterEnd: {
            const std::string at =
                "click " + std::to_string(p.position) + " (cell " + std::to_string(p.cell) + ") ";
            if (p.kind == K::ClickOffBoard) return at + "is off the board";
            if (p.kind == K::ClickEmpty) return at + "is on an empty cell, which launches nothing";
            if (p.kind == K::ClickFace) return at + "is on the face, which launches nothing";
            return at + "comes after the end of the game";
        }
    }
    return {};
}

}  // namespace tessaron
