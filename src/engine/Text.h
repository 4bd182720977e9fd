// SPDX-License-Identifier: MIT
#pragma once
// UTF-8 <-> UTF-32 helpers: holder names are fixed-width in characters, not bytes.
#include <string>
#include <string_view>

namespace tessaron {

std::u32string toUtf32(std::string_view utf8);
std::string toUtf8(std::u32string_view text);

}  // namespace tessaron
