// The letter layouts, built from a base layout and the moves of later levels: all 260 placements
// must stay what they have always been, bit for bit, in the layouts and in the level records.
#include "content/letter_layout.h"
#include "content/level_catalogue.h"
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// FNV-1a over the bit patterns of every coordinate, levels 1..10, letters A..Z, x before y.
template <typename LayoutOf> std::uint64_t fingerprint(LayoutOf layoutOf)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](float v) {
        const auto bits = std::bit_cast<std::uint32_t>(v);
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    for (int level = 1; level <= content::levelCount; ++level) {
        for (const content::Point& p : layoutOf(level)) {
            add(p.x);
            add(p.y);
        }
    }
    return hash;
}

// The fingerprint of the placements as they were written out level by level, one table each.
constexpr std::uint64_t placementsFingerprint = 0xeed33c16f5296941ull;

TEST(ContentLetterLayout, PlacementsKeepTheirExactValues)
{
    EXPECT_EQ(fingerprint(content::letterLayout), placementsFingerprint);
    EXPECT_EQ(
        fingerprint([](int level) { return content::levelRecord(level).letters; }), placementsFingerprint);
}

}
