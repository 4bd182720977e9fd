// SPDX-License-Identifier: MIT
#pragma once
// Boards that come as codes: the code of the board on screen, a board opened from a code, and
// the open by text of the command line and the hand-off, which also takes "tessaron:" links
// and "file:" URIs (what a desktop entry's %u hands over).
#include <string>

#include "engine/BoardCode.h"
#include "engine/GameLink.h"
#include "game/Game.h"

namespace tessaron {

// The board the player would send: the current puzzle's start position (Mission), the current
// deal's start (Random) or the painted board (Edit). Empty with `problem` set for a board that
// holds a foreign code.
std::string CurrentBoardCode(const Game& g, CodeProblem* problem = nullptr);

// True while the board on screen has moved on from the one its code gives (a game under way):
// the code is of the board as the game began.
bool codeIsOfEarlierBoard(const Game& g);

// Opens the board as a new Mission puzzle: best 0, holder "無し", no file ("(無題)"), so that
// "保存..." writes it as a puzzle file.
void OpenBoardCells(Game& g, const std::array<int16_t, kCellCount>& cells);

// A typed or pasted code, or a "tessaron:" link: opens its board, or changes nothing and says
// what is wrong. A game link (or a game's CODE.CLICKS alone) opens its board and has its clicks
// played (Game::playClicks), once every click is one the rules play.
CodeProblem OpenBoardCode(Game& g, const std::string& text);

// The link of the game on the board: the board it began with and the clicks played since, while
// they are known (`clicks`, from the puzzle's start). Empty with `problem` set when the board holds
// a foreign code.
std::string CurrentGameLink(const Game& g, const std::vector<int>& clicks, CodeProblem* problem = nullptr);

// The path of a "file:" URI (file:///p or file://localhost/p, %XX decoded); empty for any other
// text or for a URI that names no local path.
std::string filePathOfUri(const std::string& text);

// A text that is a good board code and names no file: the code alone, as the game copies it.
bool isBareBoardCode(const std::string& text);

// CommandOpen for a text that may also be a link (possibly in double quotes): a "tessaron:" link
// opens its board or, refused, changes nothing; so does a bare board code (a file of that name
// is opened instead); a "file:" URI opens its path. Anything else is CommandOpen's. `refused`
// hears the problem of a refused link.
bool CommandOpenLink(Game& g, const std::string& text, CodeProblem* refused = nullptr);
// The same at start-up: a refused link leaves the menus of a plain start.
void StartupCommandOpenLink(Game& g, const std::string& text, CodeProblem* refused = nullptr);

}  // namespace tessaron
