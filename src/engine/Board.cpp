// SPDX-License-Identifier: MIT
#include "engine/Board.h"

#include "engine/Text.h"

namespace tessaron {

void MissionRecord::setHolderName(std::u32string_view name) {
    holder.assign(name.substr(0, kHolderLength));
    holder.resize(kHolderLength, U' ');
}

void MissionRecord::setHolderName(std::string_view utf8) { setHolderName(toUtf32(utf8)); }

std::string MissionRecord::holderName() const {
    auto end = holder.find_last_not_of(std::u32string_view(U" \0", 2));
    return toUtf8(end == std::u32string::npos ? std::u32string_view()
                                              : std::u32string_view(holder).substr(0, end + 1));
}

bool MissionRecord::holderBlank() const {
    return holder.find_first_not_of(std::u32string_view(U" \0", 2)) == std::u32string::npos;
}

std::string screenScore(int32_t hundreds) {
    return hundreds == 0 ? std::string("0") : std::to_string(hundreds) + "00";
}

std::string cellPlaceName(int cell, bool english) {
    const std::string row = std::to_string(cell / 8 + 1), column = std::to_string(cell % 8 + 1);
    return english ? "row " + row + ", column " + column : row + "行 " + column + "列";
}

}  // namespace tessaron
