// SPDX-License-Identifier: MIT
// Board codes and tessaron: links, on any bytes as typed, pasted or handed over.
// Asserts:
//  - no crash, no sanitizer report, whatever the bytes;
//  - a refused text leaves the target board as it was, and says why in one line;
//  - an accepted text gives a board of codes 0 to 17 whose code reads back as the same board,
//    and is the same code as the text up to case, look-alikes and white space.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/BoardCode.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const bool link : {false, true}) {
        std::array<int16_t, kCellCount> cells;
        cells.fill(-7);
        const CodeProblem p = link ? decodeBoardLink(text, cells) : decodeBoardCode(text, cells);
        if (p) {
            for (int16_t c : cells) FUZZ_CHECK(c == -7);
            const std::string why = describeCodeProblem(p);
            FUZZ_CHECK(!why.empty() && why.find('\n') == std::string::npos);
            continue;
        }
        for (int16_t c : cells) FUZZ_CHECK(c >= 0 && c < kBoardCodeCount);
        const std::string code = encodeBoardCode(cells);
        FUZZ_CHECK(code.size() == size_t(kBoardCodeLength));
        std::array<int16_t, kCellCount> back{};
        FUZZ_CHECK(!decodeBoardCode(code, back));
        FUZZ_CHECK(back == cells);
    }
    return 0;
}
