// SPDX-License-Identifier: MIT
#include "Cli.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/BoardCode.h"
#include "engine/GameLink.h"
#include "files/PuzzleRecord.h"

namespace tessaron::cli {

namespace {

// A refused text that was surely meant as a code (its version mark, and near a code's length)
// is told as a code, not as a file that cannot be opened.
bool meantAsCode(const std::string& text, const CodeProblem& p) {
    using K = CodeProblem::Kind;
    if (p.kind != K::Length && p.kind != K::Check && p.kind != K::NotABoard && p.kind != K::Character)
        return false;
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == kBoardCodeVersion &&
           p.length >= kBoardCodeLength - 10;
}

// A game's CODE.CLICKS that is refused for its clicks was meant as a game, not as a file.
bool isGameProblem(const CodeProblem& p) {
    using K = CodeProblem::Kind;
    switch (p.kind) {
        case K::ClicksCharacter:
        case K::ClicksVersion:
        case K::ClicksLength:
        case K::ClicksCheck:
        case K::ClickOffBoard:
        case K::ClickEmpty:
        case K::ClickFace:
        case K::ClickAfterEnd: return true;
        default: return false;
    }
}

}  // namespace

int fail(int status, const std::string& message) {
    std::cerr << "tessaron-cli: " << message << '\n';
    return status;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string jsonCells(const BoardCells& cells) {
    std::string out = "[";
    for (int i = 0; i < kCellCount; ++i) {
        if (i) out += ",";
        out += std::to_string(cells[i]);
    }
    return out + "]";
}

bool loadPuzzle(const std::string& path, MissionRecord& out, std::vector<int>* clicks) {
    MissionRecord rec;
    rec.setHolderName(std::string_view("無し"));
    std::vector<int> played;
    const auto taken = [&] {
        out = rec;
        if (clicks) *clicks = played;
        return true;
    };
    if (isBoardLink(path)) {
        if (const CodeProblem p = decodeGame(path, rec.cells, played)) {
            fail(kFailure, path + ": " + describeCodeProblem(p));
            return false;
        }
        return taken();
    }
    // The code alone, as the game copies it; a file of that name comes first, as "./NAME" would.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        const CodeProblem p = decodeGame(path, rec.cells, played);
        if (!p) return taken();
        if (meantAsCode(path, p) || (isGameText(path) && isGameProblem(p))) {
            fail(kFailure, path + ": no file of that name, and as a " +
                               (isGameText(path) ? "game: " : "board code: ") + describeCodeProblem(p));
            return false;
        }
    }
    const std::string err = readRecord(path, out);
    if (err.empty()) return true;
    fail(kFailure, err);
    return false;
}

std::string jsonCode(const std::array<int16_t, kCellCount>& cells) {
    const std::string code = encodeBoardCode(cells);
    return code.empty() ? "null" : jsonString(code);
}

bool parseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

bool parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty() && std::isfinite(out) && out > 0 &&
           out <= kMaxSeconds;
}

}  // namespace tessaron::cli
