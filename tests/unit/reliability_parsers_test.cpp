// Boundaries of the parsers that read outside input: the PNG size reader and the script line
// parser. The cases come from fuzzing; each pins a limit or a fault that was mended.
#include "driver/script.h"
#include "engine/png_info.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// The signature and an IHDR chunk with a correct CRC, as a reader needs no more.
std::vector<std::uint8_t> pngHeader(
    std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8, std::uint8_t colourType = 6)
{
    // After the 8-byte signature come the chunk's length, 13, and its type. The length counts only
    // the data that follows the type.
    std::vector<std::uint8_t> b { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
        'R' };
    // PNG stores numbers with the most significant byte first: 4097 is written as 00 00 10 01.
    auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(std::uint8_t(v >> shift));
    };
    put32(width);
    put32(height);
    // Depth and colour type are followed by compression, filter and interlace, all 0. With the two
    // sizes this makes the 13 bytes of data.
    for (std::uint8_t v : { depth, colourType, std::uint8_t(0), std::uint8_t(0), std::uint8_t(0) })
        b.push_back(v);
    // The CRC covers the type and the data but not the length, so it starts at byte 12 and runs
    // over 4 + 13 = 17 bytes. It is computed in full before the vector grows.
    put32(std::uint32_t(crc32(0, b.data() + 12, 17)));
    return b;
}

TEST(ReliabilityParsers, PngSizeKeepsToItsLimits)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool readable;
    };
    auto badCrc = pngHeader(10, 10);
    // One flipped bit in the stored CRC leaves the sizes valid, so only a reader that compares the
    // checksum refuses this header.
    badCrc.back() ^= 1;
    auto truncated = pngHeader(10, 10);
    // Only the last CRC byte is missing: 32 bytes instead of 33.
    truncated.pop_back();
    // The pairs sit on either side of each limit: 4096 is read and 4097 is not, in both
    // directions. The width with the top bit set would turn negative in a signed 32-bit integer.
    // The PNG standard has neither a depth of 3 nor a colour type 5.
    const std::vector<Case> cases {
        { "smallest", pngHeader(1, 1), true },
        { "largest", pngHeader(4096, 4096), true },
        { "one too wide", pngHeader(4097, 1), false },
        { "one too tall", pngHeader(1, 4097), false },
        { "no width", pngHeader(0, 5), false },
        { "width with the top bit set", pngHeader(0x80000000u, 1), false },
        { "depth 3", pngHeader(4, 4, 3), false },
        { "colour type 5", pngHeader(4, 4, 8, 5), false },
        { "damaged header", badCrc, false },
        { "cut short", truncated, false },
        { "empty", {}, false },
    };
    for (const Case& c : cases) {
        auto size = engine::readPngSize(c.bytes);
        EXPECT_EQ(size.has_value(), c.readable) << c.what;
    }
    // Width and height differ here, so a reader that swapped them would be noticed.
    auto size = engine::readPngSize(pngHeader(4096, 3));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 4096);
    EXPECT_EQ(size->height, 3);
}

TEST(ReliabilityParsers, ScriptNumbersKeepToTheirRanges)
{
    struct Case {
        std::string line;
        bool accepted;
    };
    // 1 followed by 308 zeros: a finite double that overflows the float a touch is made of.
    const std::string huge = "1" + std::string(308, '0');
    // Each limit appears with its nearest refused neighbour where possible. 86400 seconds are one
    // day, and 5184000 frames are the same day at 60 a second. Negative sizes are taken by init
    // but not by size. Exponents are refused even when the value would fit, as in "wait 1e3".
    const std::vector<Case> cases {
        // The most negative 64-bit number once passed the window-size check (its magnitude
        // overflowed) and reached the native start-up call as 0.
        { "init -9223372036854775808 1", false },
        { "init 1 -9223372036854775808", false },
        { "init 9223372036854775807 1", false },
        { "init 99999999999999999999 1", false },
        { "init -16384 16384", true },
        { "init -16385 1", false },
        { "size 16384 16384", true },
        { "size 0 768", false },
        { "wait 86400", true },
        { "wait 86400.001", false },
        { "wait -0.5", false },
        { "wait 1e3", false },
        { "frames 5184000", true },
        { "frames 5184001", false },
        { "frames -1", false },
        { "tap 1e400 1", false },
        { "tap nan 1", false },
        { "tap inf 1", false },
        { "tap 0.5 -3.25", true },
        // A tap at a 309-digit position once reached the engine as -inf.
        { "tap -" + huge + " 1", false },
        { "tap 1 " + huge, false },
        { "down " + huge + " 0", false },
        { "move 0 -" + huge, false },
        { "tap-px " + huge + " 0", false },
        { "tap 100000 -100000", true },
        { "tap 100000.5 0", false },
        { "tap-px 0 -100001", false },
        { "tap-letter A", true },
        { "tap-letter Z", true },
        { "tap-letter a", false },
        { "tap-letter AB", false },
        { "tap-letter", false },
        { "tap-button hint", true },
        { "tap-button level-10", true },
        { "tap-button level-11", false },
        { "tap-button level-01", false },
        { "tap-button hint pause", false },
    };
    for (const Case& c : cases) {
        driver::ParsedLine p = driver::parseScriptLine(c.line);
        // A line can parse without giving a command, so acceptance needs both parts. The value is
        // looked at only after ok() has said that there is one.
        EXPECT_EQ(p.ok() && p.value().has_value(), c.accepted) << c.line;
        // The message is checked in both directions: a refused line must give a reason, and an
        // accepted one must not.
        EXPECT_EQ(p.problem().empty(), c.accepted) << c.line;
    }
}

TEST(ReliabilityParsers, ScriptLinesOfAnyShapeGiveOneAnswer)
{
    // The zero byte replaces the space after "tap" once the string exists; written in the literal,
    // it would end the string there.
    std::string nul("tap 1 2");
    nul[3] = '\0';
    for (const std::string& line :
        { std::string(100000, 'x'), std::string(100000, ' '), std::string("echo"), std::string("\t#"),
            std::string("\r"), nul, std::string("screenshot   "), std::string("tap 1 2 3") }) {
        driver::ParsedLine p = driver::parseScriptLine(line);
        // Whether a line is accepted is left open here; only the two answers must agree. Cutting
        // the text to 20 characters keeps a failure on a 100000-character line readable.
        EXPECT_EQ(p.ok(), p.problem().empty()) << line.substr(0, 20);
    }
}

TEST(ReliabilityParsers, ScriptMessagesShowWhatWasWrittenAndWhatIsTaken)
{
    struct Case {
        const char* what;
        std::string line;
        std::string expected; // a part of the message
        std::string absent; // what the message must not hold
    };
    // The length is given because the constructor would otherwise stop at the zero byte and keep
    // only "ju".
    const std::string nul("ju\0mp", 5);
    const std::string long80(80, 'x');
    // The absent text catches a message that is nearly right: the range of the other command, a
    // raw byte beside its escaped form, or an 81st character. The 80-character pair shows that the
    // dots appear only when something was cut.
    const std::vector<Case> cases {
        { "init says its own range", "init 9223372036854775807 1", "from -16384 to 16384", "between 1" },
        { "init below its range", "init -16385 1", "from -16384 to 16384", "between 1" },
        { "size says its range", "size 0 768", "from 1 to 16384", "-16384" },
        { "a plain unknown command", "jump 1", "unknown command \"jump\"", "..." },
        { "a NUL byte is shown, not cut at", nul, "unknown command \"ju\\x00mp\"", std::string(1, '\0') },
        { "a control sequence is escaped", "\x1b[31mred", "\"\\x1b[31mred\"", "\x1b" },
        { "quotes and backslashes are escaped", "a\"b\\c", "\"a\\\"b\\\\c\"", "" },
        { "bytes past ASCII are escaped", "caf\xc3\xa9", "\"caf\\xc3\\xa9\"", "\xc3" },
        { "a long word is cut to 80 characters", std::string(1 << 20, 'x'), "\"" + long80 + "...\"",
            long80 + "x" },
        { "exactly 80 characters are shown whole", long80, "\"" + long80 + "\"", "..." },
        { "an unknown letter is named", "tap-letter \xc3\x84", "unknown letter \"\\xc3\\x84\"", "\xc3" },
        { "an unknown button is named with the known ones", "tap-button jump",
            "unknown button \"jump\"; expected one of play, share", "" },
    };
    for (const Case& c : cases) {
        driver::ParsedLine p = driver::parseScriptLine(c.line);
        EXPECT_FALSE(p.ok()) << c.what;
        EXPECT_NE(p.problem().find(c.expected), std::string::npos)
            << c.what << ": " << p.problem().substr(0, 200);
        // An empty string is found in every message, so rows without an absent text have to skip
        // this check.
        if (!c.absent.empty()) {
            EXPECT_EQ(p.problem().find(c.absent), std::string::npos)
                << c.what << ": " << p.problem().substr(0, 200);
        }
        // The bound holds for the line of 1 << 20 characters as well, so the length of a message
        // does not grow with its input.
        EXPECT_LT(p.problem().size(), 400u) << c.what;
    }
}

}
