/*
 * Finds the mean colour of a box from a table of running sums, and ranks one place's colour
 * contrast among random places of the same picture. LabSums reads the pixels once, in its
 * constructor; after that each sum costs four table look-ups, whatever the box's size.
 * placePercentile measures its own box through placeContrast, then draws candidates from the
 * seeded generator and measures the clear ones the same way. Because the sums are integers, places
 * of equal colours compare as exactly equal.
 */
#include "audit/place_contrast.h"

#include <algorithm>
#include <cmath>

namespace audit {

namespace {

// CIELAB in steps of 1/65536: a picture's sums stay far inside 64 bits.
constexpr double fixedStep = 65536.0;

using Sum = LabSums::Sum;

Sum plus(Sum x, Sum y)
{
    return { x.l + y.l, x.a + y.a, x.b + y.b };
}

Sum minus(Sum x, Sum y)
{
    return { x.l - y.l, x.a - y.a, x.b - y.b };
}

Lab meanOf(Sum s, long pixels)
{
    // This zero colour is no real mean: callers must look at the pixel count to tell it from
    // black, as placeContrast does.
    if (pixels <= 0)
        return { 0, 0, 0 };
    // One division each: a sum of one colour divides back to exactly that colour.
    const double n = fixedStep * static_cast<double>(pixels);
    return { double(s.l) / n, double(s.a) / n, double(s.b) / n };
}

bool meets(const PixelBox& a, const PixelBox& b)
{
    // Strict comparisons make touching boxes clear of each other: with spans 0..10 and 10..20, 10
    // < 10 fails.
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
        && b.top < a.top + a.height;
}

// SplitMix64: a small generator whose sequence is the same on every platform and library.
struct Random {
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0..n-1; the slight bias of a modulo is of no matter for placing boxes.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

}

LabSums::LabSums(PixelView image)
    : m_width(image.width)
    , m_height(image.height)
    , m_sums(static_cast<std::size_t>(image.width + 1) * (image.height + 1))
{
    const std::size_t stride = static_cast<std::size_t>(m_width) + 1;
    for (int y = 0; y < m_height; ++y) {
        Sum row;
        for (int x = 0; x < m_width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
            const Lab lab = labFromSrgb(p[0], p[1], p[2]);
            row = plus(row,
                { std::llround(lab.l * fixedStep), std::llround(lab.a * fixedStep),
                    std::llround(lab.b * fixedStep) });
            // `row` holds this line's sum up to x, and the entry above holds the earlier lines.
            // With l = 1 throughout a 2 x 2 image the entries become 1, 2, then 2, 4.
            m_sums[(y + 1) * stride + x + 1] = plus(m_sums[y * stride + x + 1], row);
        }
    }
}

Sum LabSums::sum(PixelBox box, long& pixels) const
{
    // Clipping the ends, not the width, keeps partly outside boxes right: left -24 with width 58
    // covers columns 0 to 33. A box wholly outside clips to nothing.
    const int x0 = std::clamp(box.left, 0, m_width), x1 = std::clamp(box.left + box.width, 0, m_width);
    const int y0 = std::clamp(box.top, 0, m_height), y1 = std::clamp(box.top + box.height, 0, m_height);
    pixels = static_cast<long>(std::max(x1 - x0, 0)) * std::max(y1 - y0, 0);
    if (pixels == 0)
        return {};
    const std::size_t stride = static_cast<std::size_t>(m_width) + 1;
    auto at = [&](int x, int y) { return m_sums[static_cast<std::size_t>(y) * stride + x]; };
    // The top-left block is taken off twice, so it is added back once.
    return plus(minus(at(x1, y1), plus(at(x0, y1), at(x1, y0))), at(x0, y0));
}

Lab LabSums::mean(PixelBox box, long& pixels) const
{
    const Sum s = sum(box, pixels);
    return meanOf(s, pixels);
}

Lab LabSums::meanBetween(PixelBox outer, PixelBox inner, long& pixels) const
{
    long outerPixels = 0, innerPixels = 0;
    const Sum between = minus(sum(outer, outerPixels), sum(inner, innerPixels));
    pixels = outerPixels - innerPixels;
    return meanOf(between, pixels);
}

std::optional<double> placeContrast(const LabSums& image, PixelBox box)
{
    long inner = 0, ring = 0;
    const Lab grown = image.mean(box.grown(placeGrowth), inner);
    const Lab around = image.meanBetween(box.grown(placeRing), box.grown(placeGrowth), ring);
    if (inner == 0 || ring == 0)
        return std::nullopt;
    return cie76(grown, around);
}

PlaceRank placePercentile(
    const LabSums& image, PixelBox box, std::span<const PixelBox> letters, std::uint64_t seed)
{
    PlaceRank rank;
    const std::optional<double> own = placeContrast(image, box);
    // The size check also keeps below() from a modulo by zero or less; a box as wide as the image
    // gives below(1), thus left 0.
    if (!own || box.width > image.width() || box.height > image.height())
        return rank;
    std::vector<PixelBox> keepOut;
    for (const PixelBox& l : letters)
        keepOut.push_back(l.grown(placeRing));
    Random random { seed };
    double below = 0;
    for (int tries = 0; rank.places < randomPlaces && tries < randomPlaces * triesPerPlace; ++tries) {
        // Braces evaluate left to right, so the left edge takes the first number and the top the
        // second; call arguments would leave that order to the compiler.
        const PixelBox candidate { random.below(image.width() - box.width + 1),
            random.below(image.height() - box.height + 1), box.width, box.height };
        const PixelBox reach = candidate.grown(placeRing);
        if (std::any_of(keepOut.begin(), keepOut.end(), [&](const PixelBox& k) { return meets(reach, k); }))
            continue;
        const std::optional<double> there = placeContrast(image, candidate);
        if (!there)
            continue;
        // With 400 places, 300 lower and 20 equal, the share is 310 / 400 = 0.775.
        below += *there < *own ? 1.0 : *there == *own ? 0.5 : 0.0;
        ++rank.places;
    }
    if (rank.places > 0)
        rank.percentile = below / rank.places;
    return rank;
}

}
