// The number reader and writer against this C++ library's own std::from_chars and std::to_chars:
// the browser build uses them where its library has no floating-point from_chars or to_chars, so
// every case must come out exactly as it does natively.
#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Without a format argument std::to_chars writes the shortest text that reads back to the same
// double. The longest such texts have 24 characters, so 64 leave room to spare.
std::string nativeText(double x)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

// Runs one text through both readers and compares the outcome, the number of characters used and,
// on success, the value. The value is not compared after a failure, so readNumber may leave
// anything there.
void expectSameRead(const std::string& text, engine::NumberSyntax syntax)
{
    double native = 0;
    auto format
        = syntax == engine::NumberSyntax::Fixed ? std::chars_format::fixed : std::chars_format::general;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), native, format);
    engine::NumberRead ours = engine::readNumber(text, syntax);
    SCOPED_TRACE("\"" + text + "\"" + (syntax == engine::NumberSyntax::Fixed ? " fixed" : " general"));
    // std::from_chars consumes nothing when no number starts the text, which readNumber must
    // report as length 0.
    if (ec == std::errc::invalid_argument) {
        EXPECT_EQ(ours.status, engine::NumberStatus::NotANumber);
        EXPECT_EQ(ours.length, 0u);
        return;
    }
    // This stands before the range check because an out-of-range number still uses up its
    // characters: "1e309" has length 5 in the general syntax. Trailing text is not an error
    // either, so "12abc" has length 2.
    EXPECT_EQ(ours.length, std::size_t(end - text.data()));
    if (ec == std::errc::result_out_of_range) {
        EXPECT_EQ(ours.status, engine::NumberStatus::OutOfRange);
        return;
    }
    ASSERT_EQ(ours.status, engine::NumberStatus::Ok);
    // NaN never equals itself, so only its kind and its sign are compared; the payload bits may
    // differ.
    if (std::isnan(native)) {
        EXPECT_TRUE(std::isnan(ours.value));
        EXPECT_EQ(std::signbit(native), std::signbit(ours.value));
    } else {
        // Comparing the bits tells -0.0 from 0.0, which == would call equal, and shows a rounding
        // error in the last place.
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, &native, sizeof a);
        std::memcpy(&b, &ours.value, sizeof b);
        EXPECT_EQ(a, b) << native << " vs " << ours.value;
    }
}

TEST(NumberText, ReadsEveryTextAsFromChars)
{
    const std::vector<std::string> texts = {
        "0",
        "-0",
        "10",
        "1.5",
        "-2.25",
        ".5",
        "5.",
        ".",
        "-",
        "",
        "+1",
        " 1",
        "1 ",
        "0.1",
        "00012",
        "1e5",
        "1E+5",
        "2.5e-3",
        "1e",
        "1e+",
        "1e-x",
        "3.4028235e38",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "1e309",
        "-1e309",
        "1e-400",
        "4.9e-324",
        "2.4e-324",
        "2.5e-324",
        "0e999",
        "0.000e-999",
        "inf",
        "-inf",
        "INF",
        "infinity",
        "Infinity",
        "infinit",
        "nan",
        "-nan",
        "NaN",
        "nan(123)",
        "nan(",
        "nan(x)y",
        "0x10",
        "1,5",
        "12abc",
        "9007199254740993",
        "0.30000000000000004",
        "123456789012345678901234567890",
        "1.000000000000000055511151231257827",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "-1.5e-7",
        "100000000000000000000000",
    };
    // Both syntaxes take the same list because they part at the exponent: General reads "1e5"
    // whole as 100000, while Fixed stops before the "e" with 1 and length 1.
    for (const std::string& t : texts) {
        expectSameRead(t, engine::NumberSyntax::General);
        expectSameRead(t, engine::NumberSyntax::Fixed);
    }
}

TEST(NumberText, WritesEveryValueAsToChars)
{
    // Several values sit where the shorter spelling changes. 1200000 takes seven characters either
    // way and a tie goes to plain digits, while 12000000 becomes the shorter 1.2e+07.
    const std::vector<double> values
        = { 0.0, -0.0, 1, 10, 100, 1000, 1e5, 1e6, 1e15, 1e16, 1e21, 1e22, 123456789012345680000.0, 0.1, 0.2,
              0.3, 1.0 / 3, 0.001, 0.0001, 0.00001, 1.5e-5, 2.5, -7.25, 0.016667, 1.0 / 60, 1e-7, 5e-324,
              2.2250738585072014e-308, 1.7976931348623157e308, 9007199254740993.0, 4294967296.0, 1234.5, 120,
              1200000, 12000000, 0.5, 32.5, 768, 1024, HUGE_VAL, -HUGE_VAL, std::nan("") };
    for (double v : values)
        EXPECT_EQ(engine::shortestNumberText(v), nativeText(v)) << v;
}

TEST(NumberText, WritesFixedFormAsToCharsFixed)
{
    // The form a script can read back: never an exponent, still the fewest digits.
    for (double v :
        { 0.0, 10.0, 1e21, 0.1, 1.0 / 3, 1.5e-5, 5e-7, -7.25, 1024.0, 511.49999999999994, 1e-300 }) {
        // Without an exponent 1e-300 takes 302 characters: "0.", 299 zeros and a 1. The 64
        // characters used in nativeText would not hold it.
        char buffer[400];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
        ASSERT_EQ(ec, std::errc());
        EXPECT_EQ(engine::shortestNumberText(v, engine::NumberForm::Fixed), std::string(buffer, end)) << v;
    }
}

TEST(NumberText, RandomValuesWriteAndReadBackAsNatively)
{
    // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> uniform(-2000.0, 2000.0);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double anyDouble = 0;
        std::memcpy(&anyDouble, &bits, sizeof anyDouble);
        // Whole bit patterns over every exponent, and the game's own range with few digits.
        double rounded = std::round(uniform(random) * 1000) / 1000;
        // The third value has at most three decimals, for example -12.3456 becomes -12.346, so
        // short texts are tried as well as those with many digits.
        for (double v : { anyDouble, uniform(random), rounded }) {
            if (std::isnan(v))
                continue;
            std::string text = nativeText(v);
            // ASSERT ends the test at the first wrong text instead of reporting up to 60000 of
            // them.
            ASSERT_EQ(engine::shortestNumberText(v), text);
            expectSameRead(text, engine::NumberSyntax::General);
        }
    }
}

}
