// The Android back end's parts that need no VM: the frame clock behind nativeRender and the
// text conversion at the JNI string boundary.
#include "platform/android/frame_clock.h"
#include "platform/android/modified_utf8.h"
#include <gtest/gtest.h>
#include <random>
#include <string>

using android_host::FrameClock;
using android_host::fromModifiedUtf8;
using android_host::toModifiedUtf8;

namespace {

constexpr double Interval = 1.0 / 60.0;

// Frames given by `calls` refreshes at `rate` per second, starting at t = 1000 s.
std::int64_t framesAtRate(FrameClock& clock, double rate, int calls)
{
    std::int64_t frames = 0;
    for (int i = 0; i < calls; ++i)
        frames += clock.framesDue(1000.0 + i / rate, Interval);
    return frames;
}

}

TEST(FrameClock, FirstRefreshDrawsOneFrame)
{
    FrameClock clock;
    EXPECT_EQ(clock.framesDue(5.0, Interval), 1);
    EXPECT_EQ(clock.framesDue(5.0, Interval), 0);
}

TEST(FrameClock, AnyRefreshRateRunsTheGameAtItsOwnPace)
{
    // Two seconds of refreshes make two seconds of frames, whatever the display does: the part of a
    // frame left over at one refresh is carried to the next.
    for (double rate : { 30.0, 50.0, 60.0, 90.0, 120.0, 144.0 }) {
        FrameClock clock;
        std::int64_t frames = framesAtRate(clock, rate, int(2 * rate) + 1);
        EXPECT_NEAR(double(frames), 121.0, 1.0) << "at " << rate << " Hz";
        EXPECT_LT(clock.carried(), Interval) << "at " << rate << " Hz";
    }
}

TEST(FrameClock, AStallCountsAsAtMostATenthOfASecond)
{
    FrameClock clock;
    (void)clock.framesDue(10.0, Interval);
    EXPECT_EQ(clock.framesDue(15.0, Interval), 6); // five seconds in the background
    EXPECT_EQ(clock.framesDue(15.0 + Interval, Interval), 1);
}

TEST(FrameClock, TimeGoingBackwardsGivesNoFrames)
{
    FrameClock clock;
    (void)clock.framesDue(10.0, Interval);
    EXPECT_EQ(clock.framesDue(9.0, Interval), 0);
    EXPECT_EQ(clock.framesDue(9.0 + Interval, Interval), 1);
}

TEST(ModifiedUtf8, ConvertsBothWays)
{
    struct Case {
        const char* what;
        std::string utf8;
        std::string modified;
    };
    const Case cases[] = {
        { "ASCII command", "load chartboost", "load chartboost" },
        { "empty", "", "" },
        { "NUL becomes C0 80", std::string("a\0b", 3),
            "a\xC0\x80"
            "b" },
        { "two-byte character", "caf\xC3\xA9", "caf\xC3\xA9" },
        { "three-byte character", "\xE2\x82\xAC", "\xE2\x82\xAC" },
        { "beyond U+FFFF becomes a surrogate pair", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toModifiedUtf8(c.utf8), c.modified) << c.what;
        EXPECT_EQ(fromModifiedUtf8(c.modified), c.utf8) << c.what;
    }
}

TEST(ModifiedUtf8, InvalidBytesBecomeReplacementCharacters)
{
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string input;
        std::string expected;
    };
    const Case toModified[] = {
        { "stray byte",
            "a\xFF"
            "b",
            "a" + R + "b" },
        { "lone continuation byte", "\x80", R },
        { "truncated two-byte character", "ok\xC3", "ok" + R },
        { "truncated four-byte character", "\xF0\x9F\x98", R + R + R },
        { "overlong NUL is not standard UTF-8", "\xC0\x80", R + R },
        { "encoded surrogate is not standard UTF-8", "\xED\xA0\x80", R + R + R },
        { "beyond U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R },
    };
    for (const Case& c : toModified)
        EXPECT_EQ(toModifiedUtf8(c.input), c.expected) << c.what;

    const Case fromModified[] = {
        { "lone high surrogate", "\xED\xA0\x80x", R + "x" },
        { "lone low surrogate", "\xED\xB0\x80", R },
        { "high surrogate at the end", "x\xED\xA0\xBD", "x" + R },
        { "stray byte", "\xFE", R },
    };
    for (const Case& c : fromModified)
        EXPECT_EQ(fromModifiedUtf8(c.input), c.expected) << c.what;
}

TEST(ModifiedUtf8, OutputIsAlwaysFitForNewStringUtf)
{
    // Random bytes: whatever comes in, what goes to NewStringUTF holds no NUL byte and no
    // four-byte sequence, and every lead byte has its continuation bytes.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 24);
    for (int round = 0; round < 5000; ++round) {
        std::string input;
        for (int i = length(random); i > 0; --i)
            input += static_cast<char>(byte(random));
        std::string out = toModifiedUtf8(input);
        for (std::size_t i = 0; i < out.size();) {
            auto c = static_cast<unsigned char>(out[i]);
            ASSERT_NE(c, 0) << "round " << round;
            ASSERT_LT(c, 0xF0) << "round " << round;
            std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
            ASSERT_TRUE(c < 0x80 || c >= 0xC0) << "round " << round; // not a continuation byte
            ASSERT_LE(i + n, out.size()) << "round " << round;
            for (std::size_t k = 1; k < n; ++k)
                ASSERT_EQ(static_cast<unsigned char>(out[i + k]) & 0xC0, 0x80) << "round " << round;
            i += n;
        }
        // What the VM hands back for that string converts to the same text again.
        EXPECT_EQ(toModifiedUtf8(fromModifiedUtf8(out)), out) << "round " << round;
    }
}
