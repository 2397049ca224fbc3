// The level catalogue: three layouts, the level-5 X, placements between the strips, the next chain.
#include "content/asset_names.h"
#include "content/level_catalogue.h"
#include "content/screen_places.h"
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using content::levelRecord;

// Checks the level table as plain data, with no game running: which levels share letter positions,
// which letters move between layouts, and that records keep to the screen and lead to the right
// picture and next level. Levels count from 1 and letters from 0 for A. Whole letter arrays are
// compared, so a single moved letter makes a new layout.
bool sameLayout(int a, int b)
{
    return levelRecord(a).letters == levelRecord(b).letters;
}

TEST(GameCatalogue, ThreeDistinctLayouts)
{
    for (int level : { 2, 3, 4 })
        EXPECT_TRUE(sameLayout(1, level)) << level;
    for (int level : { 7, 8, 9, 10 })
        EXPECT_TRUE(sameLayout(6, level)) << level;
    // All three pairs are needed: 1 differing from 5 and 5 from 6 would still allow 1 and 6 to be
    // equal.
    EXPECT_FALSE(sameLayout(1, 5));
    EXPECT_FALSE(sameLayout(5, 6));
    EXPECT_FALSE(sameLayout(1, 6));
}

TEST(GameCatalogue, LayoutsDifferOnlyInTheirLetters)
{
    auto differing = [](int a, int b) {
        std::vector<char> letters;
        for (int i = 0; i < content::letterCount; ++i) {
            if (!(levelRecord(a).letters[std::size_t(i)] == levelRecord(b).letters[std::size_t(i)]))
                letters.push_back(char('A' + i));
        }
        return letters;
    };
    EXPECT_EQ(differing(1, 5), (std::vector<char> { 'E', 'K', 'M', 'X' }));
    EXPECT_EQ(differing(5, 6), (std::vector<char> { 'X' }));
    // Index 23 is X, the one letter placed differently in each of the three layouts.
    EXPECT_EQ(levelRecord(5).letters[23], (content::Point { 400, 650 }));
    EXPECT_EQ(levelRecord(6).letters[23], (content::Point { 400, 600 }));
    EXPECT_EQ(levelRecord(1).letters[23], (content::Point { 529, 535 }));
}

TEST(GameCatalogue, XAt400By650OnlyInLevelFive)
{
    for (int level = 1; level <= content::levelCount; ++level) {
        bool at = false;
        // Looks at every letter, so no other letter may stand on that point either.
        for (const auto& p : levelRecord(level).letters)
            at = at || p == content::Point { 400, 650 };
        EXPECT_EQ(at, level == 5) << level;
    }
}

TEST(GameCatalogue, EveryPlacementLiesBetweenTheStrips)
{
    for (const auto& record : content::levelCatalogue()) {
        for (std::size_t i = 0; i < record.letters.size(); ++i) {
            const auto p = record.letters[i];
            // Letters must lie strictly inside the strips' edges, while the x limits are
            // themselves allowed.
            EXPECT_GT(p.y, content::bottomStripTop) << record.number << " " << char('A' + i);
            EXPECT_LT(p.y, content::topStripBottom) << record.number << " " << char('A' + i);
            EXPECT_GE(p.x, 23);
            EXPECT_LE(p.x, 975);
        }
    }
}

TEST(GameCatalogue, RecordsAreNumberedWithTheirPicturesAndNextLevels)
{
    std::set<std::string> pictures;
    for (int level = 1; level <= content::levelCount; ++level) {
        const auto& record = levelRecord(level);
        EXPECT_EQ(record.number, level);
        EXPECT_EQ(record.picture, "level_" + std::to_string(level) + "_bg.png");
        pictures.insert(record.picture);
        if (level < content::levelCount)
            EXPECT_EQ(record.next, level + 1);
        else
            EXPECT_FALSE(record.next.has_value());
    }
    // The set drops duplicates, so ten entries mean that no two levels share a picture.
    EXPECT_EQ(pictures.size(), 10u);
}

}
