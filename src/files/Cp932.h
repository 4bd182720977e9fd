// SPDX-License-Identifier: MIT
#pragma once
// Code page 932 (Shift-JIS with Microsoft's rows) through glibc's iconv.
#include <string>
#include <string_view>

namespace tessaron {

// Encodes a 32-character holder field into exactly 32 bytes: a character without a CP932 form
// becomes "?", a double-byte character that would not fit whole is left out, spaces fill up.
std::string encodeHolderField(std::u32string_view field);

// Decodes a 32-byte field; trailing spaces and zero bytes are padding. Bytes that are not
// CP932 become U+FFFD rather than losing the rest of the name.
std::u32string decodeHolderField(std::string_view bytes);

}  // namespace tessaron
