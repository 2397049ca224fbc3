// The letter layouts built from the base layout and its moves: the same 260 placements, bit for
// bit, as the level records' own tables.
#include "content/letter_layout.h"
#include "content/level_catalogue.h"
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// FNV-1a over the bit patterns of every coordinate, levels 1..10, letters A..Z, x before y.
template <typename Coordinates> std::uint64_t fingerprint(Coordinates coordinatesOf)
{
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](float v) {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    for (int level = 1; level <= content::levelCount; ++level) {
        for (int i = 0; i < content::letterCount; ++i) {
            const auto [x, y] = coordinatesOf(level, std::size_t(i));
            add(x);
            add(y);
        }
    }
    return hash;
}

TEST(ContentLetterLayout, EqualsTheLevelRecordTablesBitForBit)
{
    for (int level = 1; level <= content::levelCount; ++level) {
        const content::LetterLayout layout = content::letterLayout(level);
        const auto& record = content::levelRecord(level);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            EXPECT_EQ(
                std::bit_cast<std::uint32_t>(layout[i].x), std::bit_cast<std::uint32_t>(record.letters[i].x))
                << level << " " << char('A' + i);
            EXPECT_EQ(
                std::bit_cast<std::uint32_t>(layout[i].y), std::bit_cast<std::uint32_t>(record.letters[i].y))
                << level << " " << char('A' + i);
        }
    }
    const auto fromRecords = fingerprint([](int level, std::size_t i) {
        const auto p = content::levelRecord(level).letters[i];
        return std::pair { p.x, p.y };
    });
    const auto fromLayouts = fingerprint([](int level, std::size_t i) {
        const auto p = content::letterLayout(level)[i];
        return std::pair { p.x, p.y };
    });
    EXPECT_EQ(fromLayouts, fromRecords);
    EXPECT_EQ(fromRecords, 0xeed33c16f5296941ull);
}

}
