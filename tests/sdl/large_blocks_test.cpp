// SDL's memory functions replaced by the back end's: every block, in the heap or in a mapping of
// its own, keeps its bytes through a resize in either direction, calloc gives zeros even where
// memory was used before, and nothing is left allocated. SDL that has live blocks is left alone.
#include "platform/sdl/large_blocks.h"
#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::size_t MiB = std::size_t(1) << 20;
// Either side of the size from which a block gets a mapping of its own, and of a mapping's
// large-page steps.
const std::vector<std::size_t> sizes { 0, 1, 100, 2 * MiB - 17, 2 * MiB - 16, 2 * MiB, 3 * MiB, 4 * MiB - 16,
    4 * MiB - 15, 5 * MiB + 3 };

unsigned char patternAt(std::size_t i, std::size_t seed)
{
    return static_cast<unsigned char>((i * 31 + seed) & 0xff);
}

void fill(void* block, std::size_t size, std::size_t seed)
{
    auto* bytes = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = patternAt(i, seed);
}

// The first index where the pattern differs, or `size` when it holds throughout.
std::size_t firstDifference(const void* block, std::size_t size, std::size_t seed)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != patternAt(i, seed))
            return i;
    }
    return size;
}

TEST(LargeBlocks, BlocksKeepTheirBytesThroughEveryResizeAndCallocGivesZeros)
{
    desktop::LargeBlocks state = desktop::useLargeBlocks();
    if (state == desktop::LargeBlocks::TooLate)
        GTEST_SKIP() << "SDL had live blocks before this test (run this program on its own)";
    int before = SDL_GetNumAllocations();

    for (std::size_t from : sizes) {
        for (std::size_t to : sizes) {
            void* block = SDL_malloc(from);
            ASSERT_NE(block, nullptr) << from;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << from;
            fill(block, from, from);
            void* moved = SDL_realloc(block, to);
            ASSERT_NE(moved, nullptr) << from << " -> " << to;
            std::size_t kept = from < to ? from : to;
            EXPECT_EQ(firstDifference(moved, kept, from), kept) << from << " -> " << to;
            fill(moved, to, to); // all of the new size is writable
            SDL_free(moved);
        }
    }

    for (std::size_t size : sizes) {
        // Used memory first, so that a calloc handed the same memory back must clear it.
        void* used = SDL_malloc(size);
        ASSERT_NE(used, nullptr);
        fill(used, size, 7);
        SDL_free(used);
        auto* zeros = static_cast<unsigned char*>(SDL_calloc(size, 1));
        ASSERT_NE(zeros, nullptr) << size;
        std::size_t nonzero = 0;
        for (std::size_t i = 0; i < size; ++i)
            nonzero += zeros[i] != 0;
        EXPECT_EQ(nonzero, 0u) << size;
        SDL_free(zeros);
    }

    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr) << "a count times a size that overflows";
    EXPECT_EQ(SDL_malloc(SIZE_MAX - 8), nullptr);
    SDL_free(nullptr);
    EXPECT_EQ(SDL_GetNumAllocations(), before);
    // Asking again, once in use, changes nothing.
    EXPECT_EQ(desktop::useLargeBlocks(), state);
}

TEST(LargeBlocks, SdlWithALiveBlockKeepsItsOwnFunctions)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, where SDL has allocated nothing
    EXPECT_EXIT(
        {
            void* early = SDL_malloc(64);
            std::exit(early && desktop::useLargeBlocks() == desktop::LargeBlocks::TooLate ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}
