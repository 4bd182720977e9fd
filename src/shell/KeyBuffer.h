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

// One key's character. A text after "$CMD:" that holds a NUL is not opened: no file name has one.
void KeyPress(Game& g, char32_t ch, const KeyHandOff& h);
// Every character of a UTF-8 text in turn ("\r" is Enter); bytes that are no UTF-8 count as
// U+FFFD each.
void KeyPressText(Game& g, std::string_view utf8, const KeyHandOff& h);

// What a second start sends, batch by batch: Enter, then "$CMD:", the command line and Enter.
std::vector<std::string> handOffBatches(const std::string& commandLine);

}  // namespace tessaron
