// SPDX-License-Identifier: MIT
#pragma once
// Board codes: the 64 cells of a board as a short text that survives chat, mail and links.
//
// A code is 58 characters: the version mark "1", then 57 characters of Crockford's base 32
// (0-9 and the letters but I, L, O, U), most significant first, for the 285-bit number
//
//     N × 2^16 + C,   N = the cells read as base-18 digits, cell 0 the most significant,
//                     C = CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF) over the version
//                         mark's byte and N as 34 bytes, big-endian.
//
// N < 18^64 < 2^267, so the number's two top bits are always 0. The check catches every change
// of one character, two neighbours swapped, and every cut or doubled character (by the length).
// Reading takes lower case as upper, O as 0, and I and L as 1, and leaves out white space
// wherever it stands; nothing else is accepted.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Board.h"

namespace tessaron {

constexpr int kBoardCodeLength = 58;
constexpr char kBoardCodeVersion = '1';
constexpr char kGameClicksVersion = '1';  // the first character of a game's clicks (GameLink.h)
inline constexpr std::string_view kBoardLinkScheme = "tessaron:";

struct CodeProblem {
    enum class Kind {
        None,
        Empty,        // nothing but spaces
        Length,       // `length` characters, not 58
        Character,    // `character` (the one at `position`, from 1) is not in the alphabet
        Version,      // a version mark this game does not know
        Check,        // the check does not match: a mistyped character
        NotABoard,    // the check holds but the number names no board
        ForeignCell,  // (encoding) a cell holds a code no board holds, 18 to 24
        NotALink,     // a "tessaron:" link with more in it than a code
        // The clicks of a game link or code (GameLink.h); `position` is the character among the
        // clicks' characters, or the click's number, from 1.
        ClicksCharacter,  // `character` is not in the alphabet
        ClicksVersion,    // a version mark of the clicks this game does not know
        ClicksLength,     // `length` characters hold no whole number of clicks
        ClicksCheck,      // the check over the board and the clicks does not match
        ClickOffBoard,    // click `position` names `cell`, no cell of the board
        ClickEmpty,       // click `position` is on `cell`, an empty cell: nothing launches
        ClickFace,        // click `position` is on the face: nothing launches
        ClickAfterEnd,    // the game was over before click `position`
    };
    Kind kind = Kind::None;
    int length = 0;    // the code's characters, white space left out
    int position = 0;  // from 1, among the code's characters (white space left out)
    char32_t character = 0;
    int offset = -1;  // (Character) where it stands in the text as given, in characters from 0
    int cell = -1;    // (Click...) the cell clicked, 0 to 63

    explicit operator bool() const { return kind != Kind::None; }
};

// White space of any kind, and the invisible marks that programs put in to break or join lines
// (zero-width space and joiners, soft hyphen, byte-order mark): no part of a code, left out
// wherever they stand.
bool isSpaceInCode(char32_t c);

// How a message can show a character: as itself, or, when it shows nothing, by its kind.
enum class CharacterLook { Printable, Control, Invisible };
CharacterLook characterLook(char32_t c);

// The code of a board that holds only the board codes 0 to 17; a foreign code gives nothing
// and says so in `problem`.
std::string encodeBoardCode(const std::array<int16_t, kCellCount>& cells, CodeProblem* problem = nullptr);

// The cells of a code; `out` is touched only when the result says no problem.
CodeProblem decodeBoardCode(std::string_view code, std::array<int16_t, kCellCount>& out);

// True for a text that starts with "tessaron:" in any case: it is meant as a link.
bool isBoardLink(std::string_view text);
// "tessaron:CODE" (also "tessaron://CODE", and a "/" at its end, as some programs write links);
// white space, also written as %20 and the like, is left out; a link with anything else in it is
// refused as NotALink.
CodeProblem decodeBoardLink(std::string_view link, std::array<int16_t, kCellCount>& out);

// The value of a character of Crockford's base 32 as codes read it (lower case as upper, O as 0,
// I and L as 1), or -1 for any other character.
int codeDigitValue(char32_t c);
inline constexpr std::string_view kCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// One line in English for the command line.
std::string describeCodeProblem(const CodeProblem& problem);

}  // namespace tessaron
