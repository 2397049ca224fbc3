// The Delta E measure: CIELAB conversion against published values, and what counts as a letter's
// pixel when it is drawn over a picture.
#include "audit/camouflage_table.h"
#include "audit/delta_e.h"

#include <gtest/gtest.h>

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

TEST(DeltaE, OpaqueLetterGivesTheDistanceOfTheTwoColours)
{
    const Solid picture(20, 20, 200, 40, 40, 255);
    const Solid letter(5, 4, 40, 40, 200, 255);
    const double expected = cie76(labFromSrgb(40, 40, 200), labFromSrgb(200, 40, 40));
    const auto d = letterDeltaE(picture.view(), letter.view(), { 3, 7 });
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, expected, 1e-9);
}

TEST(DeltaE, OnlyPixelsMoreThanHalfOpaqueInsideThePictureCount)
{
    const Solid picture(10, 10, 255, 255, 255, 255);
    // Half opaque or less: nothing counts.
    EXPECT_FALSE(letterDeltaE(picture.view(), Solid(4, 4, 0, 0, 0, 127).view(), { 2, 2 }).has_value());
    // Just over half: the blend of black over white at 128/255.
    const auto blended = letterDeltaE(picture.view(), Solid(4, 4, 0, 0, 0, 128).view(), { 2, 2 });
    ASSERT_TRUE(blended.has_value());
    EXPECT_NEAR(*blended, cie76(labFromSrgb(127, 127, 127), labFromSrgb(255, 255, 255)), 1e-9);
    // Wholly outside the picture: nothing counts; partly outside: the inside pixels only.
    EXPECT_FALSE(letterDeltaE(picture.view(), Solid(4, 4, 0, 0, 0, 255).view(), { 10, 0 }).has_value());
    Solid half(4, 1, 0, 0, 0, 255);
    half.rgba[3] = 0; // the leftmost pixel is clear; the three others land outside but one
    const auto edge = letterDeltaE(picture.view(), half.view(), { 8, 0 });
    ASSERT_TRUE(edge.has_value());
    EXPECT_NEAR(*edge, 100, 1e-4);
}

TEST(DeltaE, LetterIsCentredOnItsPlacement)
{
    EXPECT_EQ(letterPlace(100, 50, 20, 10).left, 90);
    EXPECT_EQ(letterPlace(100, 50, 20, 10).top, 45);
    // An odd size puts the half pixel to the left and top.
    EXPECT_EQ(letterPlace(100, 50, 21, 11).left, 89);
    EXPECT_EQ(letterPlace(100, 50, 21, 11).top, 44);
    // A design point lands in the picture one column right, rows counted down from design 793.
    EXPECT_EQ(pictureColumn(975), 976);
    EXPECT_EQ(pictureRow(353), 440);
}

TEST(DeltaE, SummaryAndGoals)
{
    Table table {};
    for (std::size_t level = 0; level < table.size(); ++level)
        for (std::size_t i = 0; i < table[level].size(); ++i)
            table[level][i] = 10 + static_cast<double>((level * 26 + i) % 5);
    Summary s = summarise(table);
    EXPECT_EQ(s.count, 260);
    EXPECT_EQ(s.median, 12);
    EXPECT_EQ(s.min, 10);
    EXPECT_EQ(s.max, 14);
    EXPECT_TRUE(missedGoals(s).empty());
    table[3][5] = 2;
    table[4][6] = 31;
    s = summarise(table);
    EXPECT_EQ(s.under4, 1);
    EXPECT_EQ(s.over30, 1);
    EXPECT_EQ(missedGoals(s).size(), 2u);
    for (auto& level : table)
        level.fill(20);
    EXPECT_EQ(missedGoals(summarise(table)).size(), 1u);
}

}
