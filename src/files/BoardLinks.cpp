// SPDX-License-Identifier: MIT
#include "files/BoardLinks.h"

#include <filesystem>

#include "files/FileCommands.h"
#include "game/Commands.h"

namespace tessaron {

namespace {

std::string unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string CurrentBoardCode(const Game& g, CodeProblem* problem) {
    // The editor paints into MissionBoard too, so the start position is the board in every mode.
    return encodeBoardCode(g.MissionBoard.cells, problem);
}

bool codeIsOfEarlierBoard(const Game& g) {
    return g.Mode != GameMode::Edit && g.ShowBoard.cells != g.MissionBoard.cells;
}

void OpenBoardCells(Game& g, const std::array<int16_t, kCellCount>& cells) {
    if (g.closeEditor) g.closeEditor();
    MissionRecord rec;
    rec.cells = cells;
    rec.best = 0;
    rec.setHolderName(std::string_view("無し"));
    g.MissionBoard = rec;
    g.FileRequest.path.clear();
    g.setCaption(kUntitledCaption);
    MissionMake(g);
    g.menus.OverSave = false;
    g.textsChanged();
}

CodeProblem OpenBoardCode(Game& g, const std::string& text) {
    std::array<int16_t, kCellCount> cells{};
    std::vector<int> clicks;
    const CodeProblem p = decodeGame(text, cells, clicks);
    if (p) return p;
    OpenBoardCells(g, cells);
    if (!clicks.empty() && g.playClicks) g.playClicks(clicks);
    return p;
}

std::string CurrentGameLink(const Game& g, const std::vector<int>& clicks, CodeProblem* problem) {
    return encodeGameLink(g.MissionBoard.cells, clicks, problem);
}

std::string filePathOfUri(const std::string& text) {
    std::string rest;
    if (text.rfind("file:///", 0) == 0) {
        rest = text.substr(7);
    } else if (text.rfind("file://localhost/", 0) == 0) {
        rest = text.substr(16);
    } else {
        return {};
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int hi = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
        const int lo = hi >= 0 ? hexValue(rest[i + 2]) : -1;
        if (lo < 0) return {};
        const char c = char(hi * 16 + lo);
        if (c == '\0') return {};
        path += c;
        i += 2;
    }
    return path;
}

bool isBareBoardCode(const std::string& text) {
    std::error_code ec;
    if (std::filesystem::exists(text, ec)) return false;
    std::array<int16_t, kCellCount> cells{};
    std::vector<int> clicks;
    return isBoardLink(text) ? false : !decodeGame(text, cells, clicks);
}

bool CommandOpenLink(Game& g, const std::string& text, CodeProblem* refused) {
    const std::string bare = unquoted(text);
    if (isBoardLink(bare) || isBareBoardCode(bare)) {
        const CodeProblem p = OpenBoardCode(g, bare);
        if (refused) *refused = p;
        return !p;
    }
    if (const std::string path = filePathOfUri(bare); !path.empty()) return CommandOpen(g, path);
    return CommandOpen(g, text);
}

void StartupCommandOpenLink(Game& g, const std::string& text, CodeProblem* refused) {
    const std::string bare = unquoted(text);
    if (isBoardLink(bare) || isBareBoardCode(bare)) {
        if (CommandOpenLink(g, text, refused)) return;
        g.menus.OverSave = false;
        UndoMenuOff(g);
        g.textsChanged();
        return;
    }
    if (const std::string path = filePathOfUri(bare); !path.empty()) return StartupCommandOpen(g, path);
    StartupCommandOpen(g, text);
}

}  // namespace tessaron
