// The two-stage decoder gives libpng's pixels, byte for byte, for every picture of the default
// pack it takes, and refuses damaged data as libpng does.
#include "platform/sdl/png_split.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <png.h>
#include <thread>
#include <vector>

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Runs the job on a thread of its own, as a pool with a free worker would.
const desktop::RunBeside onAThread = [](std::function<void()> job, std::function<void()> here) {
    std::thread beside(job);
    here();
    beside.join();
};
// Runs the job after the caller's part, as a pool whose workers are all busy would.
const desktop::RunBeside afterwards = [](std::function<void()> job, std::function<void()> here) {
    here();
    job();
};

struct Picture {
    int width { 0 }, height { 0 };
    std::vector<std::uint8_t> pixels;
};

std::optional<Picture> withLibpng(const std::vector<std::uint8_t>& png)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return std::nullopt;
    image.format = PNG_FORMAT_BGRA;
    Picture p { int(image.width), int(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image)) };
    if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr))
        return std::nullopt;
    return p;
}

TEST(PngSplit, EveryPictureItTakesDecodesToLibpngsPixels)
{
    int taken = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LETTERHUNT_TEST_ASSETS)) {
        if (entry.path().extension() != ".png")
            continue;
        std::vector<std::uint8_t> png = readFile(entry.path());
        std::optional<Picture> want = withLibpng(png);
        ASSERT_TRUE(want) << entry.path();
        if (!desktop::canDecodeSplit(png, want->width, want->height))
            continue;
        ++taken;
        for (const desktop::RunBeside* beside : { &onAThread, &afterwards }) {
            std::vector<std::uint8_t> got(want->pixels.size(), 0x5a);
            std::vector<std::uint8_t> scratch(desktop::splitScratchBytes(png, want->width, want->height));
            ASSERT_TRUE(desktop::decodeSplit(
                png, scratch, got.data(), want->width * 4, want->width, want->height, *beside))
                << entry.path();
            EXPECT_TRUE(got == want->pixels) << entry.path();
        }
    }
    EXPECT_GT(taken, 10); // the backgrounds and the buttons at least
}

TEST(PngSplit, DamagedDataIsRefused)
{
    std::vector<std::uint8_t> png = readFile(std::filesystem::path(LETTERHUNT_TEST_ASSETS) / "bg.png");
    std::optional<Picture> want = withLibpng(png);
    ASSERT_TRUE(want && desktop::canDecodeSplit(png, want->width, want->height));
    std::vector<std::uint8_t> out(want->pixels.size());
    std::vector<std::uint8_t> scratch(desktop::splitScratchBytes(png, want->width, want->height));
    auto decodes = [&](const std::vector<std::uint8_t>& bytes, int height) {
        return desktop::decodeSplit(
            bytes, scratch, out.data(), want->width * 4, want->width, height, onAThread);
    };
    std::vector<std::uint8_t> flipped = png;
    flipped[png.size() / 2] ^= 0x10; // inside the image data: its chunk's CRC no longer matches
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + long(png.size() * 2 / 3));
    EXPECT_TRUE(decodes(png, want->height));
    EXPECT_FALSE(decodes(flipped, want->height));
    EXPECT_FALSE(decodes(cut, want->height));
    // Said to be a row shorter than it is: the data overflows the picture.
    EXPECT_FALSE(decodes(png, want->height - 1));
}

}
