// The check that keeps the hidden letters of a level apart and inside the search area, run over
// the game's letter layouts.
#include "layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace assetgen;

constexpr int letter(char c)
{
    return c - 'A';
}

LetterSizes uniform(int width, int height)
{
    LetterSizes sizes;
    sizes.fill({ width, height });
    return sizes;
}

bool mentions(const std::vector<std::string>& problems, const std::string& text)
{
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p == text; });
}

TEST(LetterOverlap, SmallLettersPassAndForcedPairsAreAllowed)
{
    // X and Y, E and F stand a few units apart in levels 1 to 4: they may overlap.
    EXPECT_TRUE(letterOverlapProblems(uniform(20, 40)).empty());
}

TEST(LetterOverlap, ReportsNeighboursThatTouchOnlyInTheirLevels)
{
    auto sizes = uniform(20, 40);
    sizes[letter('K')] = { 40, 40 }; // K and L stand 26 apart in levels 1 to 4 only
    const auto problems = letterOverlapProblems(sizes);
    EXPECT_TRUE(mentions(problems, "level 1: letters K and L overlap"));
    EXPECT_TRUE(mentions(problems, "level 4: letters K and L overlap"));
    EXPECT_FALSE(mentions(problems, "level 5: letters K and L overlap"));

    sizes = uniform(20, 40);
    sizes[letter('W')] = { 44, 40 }; // W and X stand 30 apart in level 5 only
    const auto wide = letterOverlapProblems(sizes);
    EXPECT_TRUE(mentions(wide, "level 5: letters W and X overlap"));
    EXPECT_FALSE(mentions(wide, "level 6: letters W and X overlap"));
}

TEST(LetterOverlap, ReportsLettersReachingPastTheSearchArea)
{
    auto sizes = uniform(20, 40);
    sizes[letter('B')] = { 50, 40 }; // B is centred at x 23
    sizes[letter('D')] = { 20, 120 }; // D is centred at y 659, the top strip starts at 714
    const auto problems = letterOverlapProblems(sizes);
    EXPECT_TRUE(mentions(problems, "level 1: letter B reaches out of the search area"));
    EXPECT_TRUE(mentions(problems, "level 10: letter D reaches out of the search area"));
}

}
