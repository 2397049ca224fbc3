// What marks a letter's place in its picture, whatever the letter itself looks like: the place
// contrast (how far the colour of the letter's box, grown a little, differs from the ring around
// it) and the place percentile (where that falls among random places of the same size in the
// same picture). A place that stands out from its surroundings draws the eye to the letter.
#pragma once

#include "audit/delta_e.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace audit {

// A box of whole pixels from its top-left corner, `width` x `height`.
struct PixelBox {
    int left = 0, top = 0, width = 0, height = 0;
    [[nodiscard]] PixelBox grown(int by) const
    {
        return { left - by, top - by, width + 2 * by, height + 2 * by };
    }
};

// The box is grown by `placeGrowth` pixels; its ring reaches from there to `placeRing` outside it.
inline constexpr int placeGrowth = 8;
inline constexpr int placeRing = 24;
// The number of random places a letter's place is ranked among, and how many tries per place
// the search for clear ones may take before it gives up.
inline constexpr int randomPlaces = 400;
inline constexpr int triesPerPlace = 200;

// The sums of an image's CIELAB colours over every top-left rectangle, so that the mean colour of
// any box comes in a few steps. The colours are summed in fixed point, exactly: two boxes of one
// colour have the very same mean, however large.
class LabSums {
public:
    explicit LabSums(PixelView image);
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    // The mean colour of the box's pixels that lie on the image; `pixels` says how many (none: 0).
    [[nodiscard]] Lab mean(PixelBox box, long& pixels) const;
    // The mean colour of the pixels in `outer` but not in `inner`, which lies within it.
    [[nodiscard]] Lab meanBetween(PixelBox outer, PixelBox inner, long& pixels) const;

    struct Sum {
        std::int64_t l = 0, a = 0, b = 0;
    };

private:
    [[nodiscard]] Sum sum(PixelBox box, long& pixels) const;
    int m_width, m_height;
    std::vector<Sum> m_sums; // (width + 1) x (height + 1), a zero row and column first
};

// The place contrast of `box`: the Delta E between the mean colour of the box grown by
// placeGrowth and the mean colour of the ring from placeGrowth to placeRing outside it, both
// clipped to the image; none when either has no pixel on it. Colours are averaged in CIELAB, so
// that the mean is the perceptual middle of what is there.
[[nodiscard]] std::optional<double> placeContrast(const LabSums& image, PixelBox box);

struct PlaceRank {
    std::optional<double> percentile; // none when no clear place was found
    int places = 0; // how many random places it is ranked among
};

// Ranks `box`'s place contrast among random boxes of its size wholly on the image, each clear of
// every one of `letters` (a candidate grown by placeRing meets no letter's box grown by
// placeRing): the share of them whose place contrast is lower, ties counted half. `seed` picks
// the places; the same seed always picks the same ones. Stops at randomPlaces places, or after
// randomPlaces * triesPerPlace tries with fewer.
[[nodiscard]] PlaceRank placePercentile(
    const LabSums& image, PixelBox box, std::span<const PixelBox> letters, std::uint64_t seed);

}
