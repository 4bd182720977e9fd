// SPDX-License-Identifier: MIT
// The hand-off's wire form: what a connection must send to have its text fed, and what is
// dropped whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/HandOffFrames.h"
#include "shell/KeyBuffer.h"

using namespace tessaron;

namespace {

std::string frames(const std::vector<std::string>& batches) {
    std::string out;
    for (const auto& b : batches) out += handOffFrame(b);
    return out;
}

// A length header alone, big-endian.
std::string header(uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 8 & 0xFF),
            static_cast<char>(n & 0xFF)};
}

}  // namespace

TEST(HandOffFrames, AConnectionIsFedOnlyWhenItEndsWholeValidAndWithEnter) {
    const std::string good = frames(handOffBatches("/home/p/テスト 1.tsm"));
    struct Case { const char* name; std::string bytes; bool fed; };
    const Case cases[] = {
        {"a hand-off", good, true},
        {"an empty command line", frames(handOffBatches("")), true},
        {"ends inside a frame", good.substr(0, good.size() - 3), false},
        {"ends inside a header", good + std::string("\0\0", 2), false},
        {"text without its Enter", frames({"\r", "$CMD:/x.tsm"}), false},
        {"nothing at all", "", false},
        {"a NUL in the path", frames({"\r", std::string("$CMD:/a\0b\r", 10)}), false},
        {"bytes that are no UTF-8", frames({"\r", "$CMD:/a\xff\xfe\r"}), false},
        // Frames taken before an oversize header go with it, never with the next start.
        {"whole frames, then a header over the bound", frames({"$CMD:abc", "\r"}) + header(0x200000) + "xy", false},
        {"frames that together pass the bound",
         frames({std::string(HandOffReader::kMaxText / 2, 'a'), std::string(HandOffReader::kMaxText / 2, 'a'), "\r"}), false},
        {"just within the bound", frames({std::string(HandOffReader::kMaxText - 1, 'a'), "\r"}), true},
    };
    for (const Case& c : cases) {
        // Whole, and one byte at a time: where the reads split the stream makes no difference.
        HandOffReader whole, bytewise;
        whole.take(c.bytes);
        for (char ch : c.bytes) bytewise.take(std::string_view(&ch, 1));
        EXPECT_EQ(whole.finish().has_value(), c.fed) << c.name;
        EXPECT_EQ(whole.finish(), bytewise.finish()) << c.name;
    }
    HandOffReader r;
    r.take(good);
    EXPECT_EQ(r.finish(), "\r$CMD:/home/p/テスト 1.tsm\r");
}

TEST(HandOffFrames, EachWholeFrameIsCountedForItsAcknowledgementAndARefusalIsOnItsHeader) {
    HandOffReader r;
    const std::string two = frames({"\r", "$CMD:/x\r"});
    EXPECT_EQ(r.take(two.substr(0, 6)), 1);
    EXPECT_EQ(r.take(two.substr(6)), 1);
    EXPECT_FALSE(r.refused());

    // A 300 MiB announcement is refused at once, without waiting for (or keeping) its bytes.
    HandOffReader big;
    EXPECT_EQ(big.take(header(300u << 20)), 0);
    EXPECT_TRUE(big.refused());
    EXPECT_EQ(big.take(frames({"\r"})), 0) << "nothing more is taken from a refused connection";
    EXPECT_EQ(big.finish(), std::nullopt);
}
