#include "audit/place_contrast.h"

#include <algorithm>

namespace audit {

namespace {

Lab plus(Lab x, Lab y)
{
    return { x.l + y.l, x.a + y.a, x.b + y.b };
}

Lab minus(Lab x, Lab y)
{
    return { x.l - y.l, x.a - y.a, x.b - y.b };
}

Lab scaled(Lab x, double k)
{
    return { x.l * k, x.a * k, x.b * k };
}

bool meets(const PixelBox& a, const PixelBox& b)
{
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
    , m_sums(static_cast<std::size_t>(image.width + 1) * (image.height + 1), Lab { 0, 0, 0 })
{
    const std::size_t stride = static_cast<std::size_t>(m_width) + 1;
    for (int y = 0; y < m_height; ++y) {
        Lab row { 0, 0, 0 };
        for (int x = 0; x < m_width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
            row = plus(row, labFromSrgb(p[0], p[1], p[2]));
            m_sums[(y + 1) * stride + x + 1] = plus(m_sums[y * stride + x + 1], row);
        }
    }
}

Lab LabSums::sum(PixelBox box, long& pixels) const
{
    const int x0 = std::clamp(box.left, 0, m_width), x1 = std::clamp(box.left + box.width, 0, m_width);
    const int y0 = std::clamp(box.top, 0, m_height), y1 = std::clamp(box.top + box.height, 0, m_height);
    pixels = static_cast<long>(x1 - x0) * (y1 - y0);
    if (pixels <= 0) {
        pixels = 0;
        return { 0, 0, 0 };
    }
    const std::size_t stride = static_cast<std::size_t>(m_width) + 1;
    auto at = [&](int x, int y) { return m_sums[static_cast<std::size_t>(y) * stride + x]; };
    return plus(minus(at(x1, y1), plus(at(x0, y1), at(x1, y0))), at(x0, y0));
}

std::optional<double> placeContrast(const LabSums& image, PixelBox box)
{
    long inner = 0, outer = 0;
    const Lab innerSum = image.sum(box.grown(placeGrowth), inner);
    const Lab outerSum = image.sum(box.grown(placeRing), outer);
    const long ring = outer - inner;
    if (inner == 0 || ring == 0)
        return std::nullopt;
    return cie76(scaled(innerSum, 1.0 / inner), scaled(minus(outerSum, innerSum), 1.0 / ring));
}

PlaceRank placePercentile(
    const LabSums& image, PixelBox box, std::span<const PixelBox> letters, std::uint64_t seed)
{
    PlaceRank rank;
    const std::optional<double> own = placeContrast(image, box);
    if (!own || box.width > image.width() || box.height > image.height())
        return rank;
    std::vector<PixelBox> keepOut;
    for (const PixelBox& l : letters)
        keepOut.push_back(l.grown(placeRing));
    Random random { seed };
    double below = 0;
    for (int tries = 0; rank.places < randomPlaces && tries < randomPlaces * triesPerPlace; ++tries) {
        const PixelBox candidate { random.below(image.width() - box.width + 1),
            random.below(image.height() - box.height + 1), box.width, box.height };
        const PixelBox reach = candidate.grown(placeRing);
        if (std::any_of(keepOut.begin(), keepOut.end(), [&](const PixelBox& k) { return meets(reach, k); }))
            continue;
        const std::optional<double> there = placeContrast(image, candidate);
        if (!there)
            continue;
        below += *there < *own ? 1.0 : *there == *own ? 0.5 : 0.0;
        ++rank.places;
    }
    if (rank.places > 0)
        rank.percentile = below / rank.places;
    return rank;
}

}
