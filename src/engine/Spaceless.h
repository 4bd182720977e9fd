// SPDX-License-Identifier: MIT
#pragma once
// A code or a link as it was typed, with its white space left out and the place of each
// character kept, so that a refusal points at the character where the player sees it. Board
// codes and game links are read through it alike.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

struct Spaceless {
    std::u32string text;
    // Where each character stood in the text as given (from 0; -1 where the text was
    // rewritten, as a link's %20 is).
    std::vector<int> at;
    void drop(size_t from, size_t count);
};

Spaceless withoutSpace(std::u32string_view s);

}  // namespace tessaron
