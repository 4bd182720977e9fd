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
    struct Case {
        const char* name;
        std::string bytes;
        bool fed;
    };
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
        {"whole frames, then a header over the bound", frames({"$CMD:abc", "\r"}) + header(0x200000) + "xy",
         false},
        {"frames that together pass the bound",
         frames({std::string(HandOffReader::kMaxText / 2 - 1, 'a') + "\r",
                 std::string(HandOffReader::kMaxText / 2 - 1, 'a') + "\r", "\r"}),
         false},
        {"just within the bound", frames({std::string(HandOffReader::kMaxText - 2, 'a') + "\r", "\r"}), true},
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

// Whatever bytes a second start's file name holds, the running copy opens exactly that name:
// a carriage return in it is no Enter, a "$CMD:" in it starts no command, and bytes that are
// no UTF-8 (a CP932 name from an archive) stay those bytes.
TEST(HandOffFrames, AHandedOffNameArrivesAsExactlyThatName) {
    const std::string names[] = {
        "/home/p/テスト 1.tsm",
        "/home/p/x\r$CMD:target.tsm",
        "/home/p/a$CMD:b.tsm",
        "/home/p/\x83\x65\x83\x58\x83\x67.tsm",  // テスト in CP932
        "/home/p/\xff\xc0\xaf\xed\xa0\x80.tsm",  // stray, overlong and surrogate bytes
        "/home/p/tab\there\x7f\x1b[0m.tsm",
        "/home/p/\xf4\x8f\xbc\x8d.tsm",  // a character in the byte keys' own range
        "/home/p/cut\xe3\x83",           // ends inside a character
        "",
    };
    for (const std::string& name : names) {
        HandOffReader r;
        for (const std::string& b : handOffBatches(name)) r.take(handOffFrame(b));
        const std::optional<std::string> text = r.finish();
        ASSERT_TRUE(text.has_value()) << name;
        Game g;
        std::vector<std::string> opened;
        KeyPressText(g, *text, {[&](const std::string& n) { opened.push_back(n); }, nullptr});
        EXPECT_EQ(opened, std::vector<std::string>{name});
    }

    // Typed by hand, "$CMD:" still opens what follows it, the last one winning.
    Game g;
    std::vector<std::string> opened;
    KeyPressText(g, "x$CMD:a$CMD:/typed.tsm\r",
                 {[&](const std::string& n) { opened.push_back(n); }, nullptr});
    EXPECT_EQ(opened, std::vector<std::string>{"/typed.tsm"});
}

// A frame holds one batch: an Enter only at its end, no other control character, nothing
// empty, and no more frames than a hand-off has use for.
TEST(HandOffFrames, ControlCharactersEmptyFramesAndEndlessFramesAreRefused) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"an Enter inside a frame", frames({"\r", "$CMD:x\r$CMD:target.tsm\r"})},
        {"a tab", frames({"\r", "$CMD:/a\tb.tsm\r"})},
        {"an escape", frames({"\r", "$CMD:/a\x1b[2J.tsm\r"})},
        {"a DEL", frames({"\r", "$CMD:/a\x7f.tsm\r"})},
        {"a DEL last", frames({"\r", "$CMD:/a.tsm\x7f\r"})},
        {"an overlong slash", frames({"\r",
                                      "$CMD:\xc0\xaf"
                                      "etc.tsm\r"})},
        {"a surrogate", frames({"\r", "$CMD:/\xed\xa0\x80.tsm\r"})},
        {"past the last character", frames({"\r", "$CMD:/\xf4\x90\x80\x80.tsm\r"})},
        {"an empty frame", frames({"\r", "", "$CMD:/x.tsm\r"})},
        {"more frames than a hand-off has",
         frames(std::vector<std::string>(HandOffReader::kMaxFrames + 1, "\r"))},
    };
    for (const Case& c : cases) {
        HandOffReader r;
        r.take(c.bytes);
        EXPECT_TRUE(r.refused()) << c.name;
        EXPECT_EQ(r.finish(), std::nullopt) << c.name;
    }
    // A million empty frames cost one refusal, not a million acknowledgements.
    HandOffReader r;
    const std::string empties(4 * 1000000, '\0');
    EXPECT_LE(r.take(empties), HandOffReader::kMaxFrames);
    EXPECT_TRUE(r.refused());
    HandOffReader most;
    EXPECT_EQ(most.take(frames(std::vector<std::string>(HandOffReader::kMaxFrames, "\r"))),
              HandOffReader::kMaxFrames);
    EXPECT_TRUE(most.finish().has_value());
}
