// The place measures on small synthetic pictures: what a plain picture, a bright box and noise
// score, letters at and past the picture's edges, the search for clear random places, and the
// goals the summary is held to.
#include "audit/camouflage_table.h"
#include "audit/place_contrast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace audit;

struct Image {
    int width, height;
    std::vector<std::uint8_t> rgba;
    Image(int w, int h, std::uint8_t grey, std::uint8_t alpha = 255)
        : width(w)
        , height(h)
        , rgba(static_cast<std::size_t>(w) * h * 4, grey)
    {
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = alpha;
    }
    // Every pixel an independent grey level, the same for the same seed.
    static Image noise(int w, int h, std::uint32_t seed)
    {
        Image image(w, h, 0);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            seed = seed * 1664525u + 1013904223u;
            const auto v = static_cast<std::uint8_t>(seed >> 24);
            image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = v;
        }
        return image;
    }
    PixelView view() const { return { width, height, rgba }; }
};

TEST(PlaceContrast, MeansComeFromTheBoxAndTheRingOnThePicture)
{
    // A black 10 x 10 box on a white picture: the box grown by 8 is 26 x 26, of which 100 pixels
    // are black; the ring out to 24 is all white.
    Image picture(200, 200, 255);
    for (int y = 50; y < 60; ++y)
        for (int x = 50; x < 60; ++x)
            for (int c = 0; c < 3; ++c)
                picture.rgba[(static_cast<std::size_t>(y) * 200 + x) * 4 + c] = 0;
    const LabSums sums(picture.view());
    long pixels = 0;
    const Lab grown = sums.mean(PixelBox { 50, 50, 10, 10 }.grown(placeGrowth), pixels);
    EXPECT_EQ(pixels, 26 * 26);
    EXPECT_NEAR(grown.l, 100.0 * (26 * 26 - 100) / (26 * 26), 1e-3);
    const auto contrast = placeContrast(sums, { 50, 50, 10, 10 });
    ASSERT_TRUE(contrast.has_value());
    EXPECT_NEAR(*contrast, 100.0 * 100 / (26 * 26), 1e-3);

    // Past the picture's edge only what is on it counts: a box in the corner is clipped to it.
    EXPECT_NEAR(sums.mean({ -5, -5, 10, 10 }, pixels).l, 100, 1e-3);
    EXPECT_EQ(pixels, 25);
    EXPECT_NEAR(*placeContrast(sums, { -5, 190, 10, 10 }), 0, 1e-9);
    // A box whose ring has no pixel on the picture, or wholly off it, has no place contrast.
    EXPECT_FALSE(placeContrast(sums, { -30, -30, 260, 260 }).has_value());
    EXPECT_FALSE(placeContrast(sums, { 300, 300, 10, 10 }).has_value());
}

struct RankCase {
    const char* what;
    int width, height;
    PixelBox box;
    std::vector<PixelBox> keepOut; // letters besides `box`
    double low, high; // where the percentile falls
    bool allPlaces; // ranked among randomPlaces
};

TEST(PlacePercentile, RanksAPlaceAmongClearRandomOnes)
{
    const RankCase cases[] = {
        { "a plain place on a plain picture ties with every random one", 300, 200, { 100, 80, 30, 40 }, {},
            0.5, 0.5, true },
        { "a place hanging off the picture's edge", 300, 200, { -10, 80, 30, 40 }, {}, 0.5, 0.5, true },
        // Clear only where the candidate's ring passes below the letter's and left of the band.
        { "clear places are scarce: fewer, but ranked", 300, 140, { 10, 10, 30, 40 },
            { PixelBox { 100, 0, 150, 140 } }, 0.5, 0.5, false },
    };
    for (const RankCase& c : cases) {
        const LabSums sums(Image(c.width, c.height, 128).view());
        std::vector<PixelBox> letters = c.keepOut;
        letters.push_back(c.box);
        const PlaceRank rank = placePercentile(sums, c.box, letters, 7);
        ASSERT_TRUE(rank.percentile.has_value()) << c.what;
        EXPECT_GE(*rank.percentile, c.low) << c.what;
        EXPECT_LE(*rank.percentile, c.high) << c.what;
        EXPECT_EQ(rank.places == randomPlaces, c.allPlaces) << c.what << ": " << rank.places;
        EXPECT_GT(rank.places, 0) << c.what;
    }
    // No clear place at all: the search gives up and says so.
    const LabSums small(Image(100, 100, 128).view());
    const PixelBox box { 30, 30, 40, 40 };
    const PlaceRank none = placePercentile(small, box, std::vector { box }, 7);
    EXPECT_FALSE(none.percentile.has_value());
    EXPECT_EQ(none.places, 0);
    // A place wholly off the picture is not ranked.
    EXPECT_FALSE(placePercentile(small, { 200, 0, 10, 10 }, {}, 7).percentile.has_value());
}

TEST(PlacePercentile, ABrightLetterOnAPlainPictureIsTheMostConspicuousSpot)
{
    const Image picture(400, 300, 90);
    const Image letter(30, 40, 250);
    const PixelView letters[] = { letter.view() };
    const PixelPlace places[] = { { 200, 120 } };
    const Measure m = measureLevel(picture.view(), letters, places, { 0, 0, 400, 300 }, 3)[0];
    ASSERT_TRUE(m.percentile.has_value());
    EXPECT_EQ(*m.percentile, 1.0);
    EXPECT_EQ(m.places, randomPlaces);
    EXPECT_GT(*m.letterContrast, 50);
    // A letter identical to the picture gives nothing away, neither itself nor its place.
    const Image same(30, 40, 90);
    const PixelView sameLetters[] = { same.view() };
    const Measure hidden = measureLevel(picture.view(), sameLetters, places, { 0, 0, 400, 300 }, 3)[0];
    EXPECT_NEAR(*hidden.letterContrast, 0, 1e-12);
    EXPECT_EQ(*hidden.percentile, 0.5);
}

TEST(PlacePercentile, LettersInUniformNoiseAreAsPlainAsRandomSpots)
{
    const Image picture = Image::noise(1024, 768, 1);
    std::vector<Image> images;
    std::vector<PixelView> letters;
    std::vector<PixelPlace> places;
    for (int i = 0; i < 26; ++i)
        images.push_back(Image::noise(40, 50, 100 + std::uint32_t(i)));
    for (int i = 0; i < 26; ++i) {
        letters.push_back(images[std::size_t(i)].view());
        places.push_back({ 60 + (i % 7) * 140, 60 + (i / 7) * 170 });
    }
    const PixelBox whole { 0, 0, picture.width, picture.height };
    const LevelMeasures measures = measureLevel(picture.view(), letters, places, whole, 11);
    double sum = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        ASSERT_TRUE(measures[i].percentile.has_value());
        EXPECT_EQ(measures[i].places, randomPlaces);
        sum += *measures[i].percentile;
    }
    EXPECT_NEAR(sum / 26, 0.5, 0.12);
    // The same seed picks the same places.
    EXPECT_EQ(
        *measureLevel(picture.view(), letters, places, whole, 11)[5].percentile, *measures[5].percentile);
}

TEST(CamouflageGoals, EachMissedGoalIsALine)
{
    struct Case {
        const char* what;
        double percentile, contrast;
        int conspicuous; // placements moved to a percentile of 0.95
        int faint; // placements moved to a letter contrast of 3
        std::size_t missed;
    };
    const Case cases[] = {
        { "all goals met", 0.5, 10, 26, 0, 0 },
        { "the percentile median above 0.55", 0.6, 10, 0, 0, 1 },
        { "too many conspicuous places", 0.5, 10, 27, 0, 1 },
        { "a faint letter", 0.5, 10, 0, 1, 1 },
        { "the contrast median under 6", 0.5, 5.9, 0, 0, 1 },
        { "the contrast median over 18", 0.5, 18.1, 0, 0, 1 },
        { "everything at once", 0.99, 20, 260, 1, 4 },
    };
    for (const Case& c : cases) {
        Table table {};
        int n = 0;
        for (LevelMeasures& level : table) {
            for (Measure& m : level) {
                m.percentile = n < c.conspicuous ? 0.95 : c.percentile;
                m.letterContrast = n < c.faint ? 3 : c.contrast;
                m.places = randomPlaces;
                ++n;
            }
        }
        const Summary s = summarise(table);
        EXPECT_EQ(s.count, 260) << c.what;
        EXPECT_EQ(missedGoals(s).size(), c.missed) << c.what;
    }
    // A letter no pixel shows counts as no contrast; a place never ranked is a goal missed too.
    Table table {};
    for (LevelMeasures& level : table)
        for (Measure& m : level)
            m = { 10, 1, 0.5, randomPlaces };
    table[2][3].letterContrast.reset();
    table[4][5].percentile.reset();
    const Summary s = summarise(table);
    EXPECT_EQ(s.contrastMin, 0);
    EXPECT_EQ(s.unranked, 1);
    EXPECT_EQ(missedGoals(s).size(), 2u);
}

}

// Only what the frame leaves open is compared: a picture plain where the player sees it and
// striped under the frame ranks a plain letter's place as a plain random spot, not as plainer
// than the stripes' edges.
TEST(PlacePercentile, RandomPlacesStayInThePartThePlayerSees)
{
    Image picture(1024, 768, 120);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if ((y < 100 || y > 705) && (x / 8) % 2 == 0)
                for (int c = 0; c < 3; ++c)
                    picture.rgba[(std::size_t(y) * 1024 + std::size_t(x)) * 4 + std::size_t(c)] = 250;
    // A frame over the design window, open from column 14 to 1009 and row 78 to 677.
    Image frame(1024, 768, 0, 255);
    for (int y = 78; y <= 677; ++y)
        for (int x = 14; x <= 1009; ++x)
            frame.rgba[(std::size_t(y) * 1024 + std::size_t(x)) * 4 + 3] = 0;
    // The picture sits one column left and 25 rows above the window, as the game centres it.
    const PixelBox seen = seenPart(frame.view(), 1024, 768);
    EXPECT_EQ(seen.left, 15);
    EXPECT_EQ(seen.top, 103);
    EXPECT_EQ(seen.width, 996);
    EXPECT_EQ(seen.height, 600);
    const PixelBox whole = seenPart({}, 1024, 768);
    EXPECT_EQ(whole.width * whole.height, 1024 * 768);

    const Image letter(30, 40, 120);
    const PixelView letters[] = { letter.view() };
    const PixelPlace places[] = { { 500, 380 } };
    EXPECT_EQ(*measureLevel(picture.view(), letters, places, seen, 5)[0].percentile, 0.5);
    EXPECT_LT(*measureLevel(picture.view(), letters, places, whole, 5)[0].percentile, 0.5);
}
