// SPDX-License-Identifier: MIT
#pragma once
// Keys typed into the main window collect until Enter; Enter opens the text after the last
// "$CMD:" among them. A second start of the program hands its command line over this way.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"

namespace tessaron {

constexpr char32_t kEnterKey = 13;
// Far more than any file name; keys beyond it make the collected text useless, so the next
// Enter only empties the buffer.
constexpr size_t kKeyBufferMax = 1u << 16;

struct KeyHandOff {
    std::function<void(const std::string&)> commandOpen;
    std::function<void(bool)> busy;  // the hourglass pointer on, then off
};

// A key that stands for one byte of a file name instead of a character: the hand-off types a
// name's bytes this way where they are no character to type. A carriage return would act as
// Enter and end the name there; bytes that are no UTF-8 (names from archives made on CP932
// systems) have no character at all. Such a key adds its byte to the text as it is, so the
// running copy opens exactly the name the second start was given. The keys lie at the end of
// the last private-use plane, where nobody types.
constexpr char32_t kByteKeyFirst = 0x10FF00;
constexpr char32_t kByteKeyLast = 0x10FFFF;

// The keys that type `name` byte for byte: its characters, except control characters, bytes
// that are no UTF-8 and characters in the byte keys' own range, which go as byte keys.
std::u32string nameKeys(std::string_view name);

// The keys since the last Enter hold a "$CMD:": what follows is a name being typed, spaces and all.
bool TypingCommand(const Game& g);

// One key's character. A text after "$CMD:" that holds a NUL is not opened: no file name has one.
void KeyPress(Game& g, char32_t ch, const KeyHandOff& h);
// Every character of a UTF-8 text in turn ("\r" is Enter); bytes that are no UTF-8 count as
// U+FFFD each.
void KeyPressText(Game& g, std::string_view utf8, const KeyHandOff& h);

// What a second start sends, batch by batch: Enter, then "$CMD:", the command line and Enter.
// The command line's bytes are typed with nameKeys.
std::vector<std::string> handOffBatches(const std::string& commandLine);

}  // namespace tessaron
