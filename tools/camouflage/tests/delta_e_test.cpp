// The letter contrast: CIELAB conversion against published values, what counts as a letter's
// pixel when it is drawn over a picture, and where the game draws a letter.
#include "audit/camouflage_table.h"
#include "audit/delta_e.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace audit;

struct Solid {
    int width, height;
    std::vector<std::uint8_t> rgba;
    Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : width(w)
        , height(h)
    {
        for (int i = 0; i < w * h; ++i)
            rgba.insert(rgba.end(), { r, g, b, a });
    }
    PixelView view() const { return { width, height, rgba }; }
};

TEST(DeltaE, LabMatchesPublishedValues)
{
    struct Case {
        std::uint8_t r, g, b;
        Lab expected;
    };
    const Case cases[] = {
        { 255, 255, 255, { 100, 0, 0 } },
        { 0, 0, 0, { 0, 0, 0 } },
        { 255, 0, 0, { 53.24, 80.09, 67.20 } },
        { 0, 0, 255, { 32.30, 79.19, -107.86 } },
        { 128, 128, 128, { 53.59, 0, 0 } },
    };
    for (const Case& c : cases) {
        const Lab lab = labFromSrgb(c.r, c.g, c.b);
        EXPECT_NEAR(lab.l, c.expected.l, 0.02) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_NEAR(lab.a, c.expected.a, 0.05) << int(c.r) << "," << int(c.g) << "," << int(c.b);
        EXPECT_NEAR(lab.b, c.expected.b, 0.05) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    EXPECT_NEAR(cie76(labFromSrgb(255, 255, 255), labFromSrgb(0, 0, 0)), 100, 1e-4);
}

TEST(LetterContrast, OpaqueLetterGivesTheDistanceOfTheTwoColours)
{
    const Solid picture(20, 20, 200, 40, 40, 255);
    const Solid letter(5, 4, 40, 40, 200, 255);
    const double expected = cie76(labFromSrgb(40, 40, 200), labFromSrgb(200, 40, 40));
    const auto d = letterContrast(picture.view(), letter.view(), { 3, 7 });
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, expected, 1e-9);
    // A letter of the picture's own colour, at any opacity, changes nothing.
    EXPECT_NEAR(*letterContrast(picture.view(), Solid(5, 4, 200, 40, 40, 200).view(), { 3, 7 }), 0, 1e-12);
}

// Which of a letter's pixels count, by alpha and by where they land: black over white.
TEST(LetterContrast, CountsPixelsAboveATenthOpaqueThatLieOnThePicture)
{
    const Solid picture(10, 10, 255, 255, 255, 255);
    auto overWhite = [](std::uint8_t alpha) {
        const auto shown = static_cast<std::uint8_t>(std::lround(255 * (1 - alpha / 255.0)));
        return cie76(labFromSrgb(shown, shown, shown), labFromSrgb(255, 255, 255));
    };
    struct Case {
        const char* what;
        std::uint8_t alpha;
        PixelPlace place;
        std::optional<double> expected;
    };
    const Case cases[] = {
        { "a tenth opaque or less counts not", 25, { 2, 2 }, std::nullopt },
        { "just over a tenth counts, blended", 26, { 2, 2 }, overWhite(26) },
        { "half opaque counts", 128, { 2, 2 }, overWhite(128) },
        { "wholly right of the picture", 255, { 10, 0 }, std::nullopt },
        { "wholly above the picture", 255, { 0, -4 }, std::nullopt },
        { "hanging off the left edge", 255, { -3, 0 }, 100 },
        { "hanging off the bottom right corner", 255, { 8, 8 }, 100 },
    };
    for (const Case& c : cases) {
        const auto d = letterContrast(picture.view(), Solid(4, 4, 0, 0, 0, c.alpha).view(), c.place);
        ASSERT_EQ(d.has_value(), c.expected.has_value()) << c.what;
        if (d) {
            EXPECT_NEAR(*d, *c.expected, 1e-4) << c.what;
        }
    }
    // Off the edge only the pixels over the picture count: the clear one on it makes no zero.
    Solid edge(4, 1, 0, 0, 0, 255);
    edge.rgba[3] = 0;
    const auto d = letterContrast(picture.view(), edge.view(), { 8, 0 });
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, 100, 1e-4);
}

TEST(LetterContrast, LettersLandWhereTheGameDrawsThem)
{
    // Centred on the design point; a half pixel is cut towards zero on the window, whose rows run
    // down from design y 768.
    EXPECT_EQ(screenPlace({ 100, 700 }, 20, 10).left, 90);
    EXPECT_EQ(screenPlace({ 100, 700 }, 20, 10).top, 63);
    EXPECT_EQ(screenPlace({ 100.0f, 700 }, 21, 11).left, 89);
    EXPECT_EQ(screenPlace({ 100.0f, 700 }, 21, 11).top, 62);
    EXPECT_EQ(screenPlace({ 5, 700 }, 21, 11).left, -5);
    // The picture covers design x -1..1023 and y 25..793: one column right, 25 rows down.
    EXPECT_EQ(letterPlace({ 975, 353 }, 53, 54, 1024, 768).left, 949);
    EXPECT_EQ(letterPlace({ 975, 353 }, 53, 54, 1024, 768).top, 413);
    EXPECT_EQ(letterPlace({ 5, 700 }, 21, 11, 1024, 768).left, -4);
    // A picture of another size is centred on the same point: 1000 x 700 covers x 11..1011,
    // y 59..759.
    EXPECT_EQ(letterPlace({ 975, 353 }, 53, 54, 1000, 700).left, 937);
    EXPECT_EQ(letterPlace({ 975, 353 }, 53, 54, 1000, 700).top, 379);
}

}
