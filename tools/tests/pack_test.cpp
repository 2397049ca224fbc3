// Whole-pack checks: the program writes every catalogue file in a form the game can use, and two
// runs give the same bytes.
#include "content/asset_names.h"
#include "letters.h"
#include "particles.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// emptiness themselves.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the generator into a scratch directory of this process (tests may run side by side).
bool generate(const fs::path& dir)
{
    // Clearing first keeps files of an earlier run from passing for fresh output. It also means
    // the program starts without its output directory and has to create it.
    fs::remove_all(dir);
    const std::string command
        = std::string("\"") + ASSETGEN_PROGRAM + "\" \"" + dir.string() + "\" > /dev/null";
    return std::system(command.c_str()) == 0;
}

// One pack, made once for all the tests of this file that run in the same process.
class Pack : public ::testing::Test {
protected:
    static fs::path scratch() { return fs::path(ASSETGEN_SCRATCH) / std::to_string(getpid()); }
    // Runs once before the first test of the suite. The result is only stored here; SetUp then
    // asserts it, so after a failed run each test reports the failure and its body is skipped.
    static void SetUpTestSuite() { made_ = generate(scratch() / "a"); }
    // Removes the whole directory of this process, which includes the second pack "b" as well as
    // "a".
    static void TearDownTestSuite() { fs::remove_all(scratch()); }
    void SetUp() override { ASSERT_TRUE(made_) << "the generator failed"; }
    static fs::path file(const std::string& name) { return scratch() / "a" / name; }

    struct PngSize {
        int width = 0, height = 0;
    };
    // Reads the size straight from the header without decoding the picture. A missing, short or
    // non-PNG file gives 0 by 0, which fails the size checks of the callers.
    static PngSize pngSize(const std::string& name)
    {
        const std::string bytes = readFile(file(name));
        // The 24 bytes are the signature (8), the length and type of the first chunk (8), then
        // width and height (4 each). The comparison starts at 1 to step over the signature's
        // non-text first byte.
        if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
            return {};
        auto be32 = [&](std::size_t at) {
            return static_cast<unsigned char>(bytes[at]) << 24
                | static_cast<unsigned char>(bytes[at + 1]) << 16
                | static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]);
        };
        return { be32(16), be32(20) };
    }
    static inline bool made_ = false;
};

TEST_F(Pack, WritesEveryCatalogueFileTwiceTheSame)
{
    ASSERT_TRUE(generate(scratch() / "b"));
    for (const auto& entry : content::assetCatalogue()) {
        const std::string a = readFile(file(entry.name));
        // Two missing files would both read as empty and compare equal, so the first one must be
        // shown to have content.
        EXPECT_FALSE(a.empty()) << entry.name;
        EXPECT_EQ(a, readFile(scratch() / "b" / entry.name)) << entry.name << " differs between runs";
    }
}

TEST_F(Pack, PicturesHaveTheSizesTheScreensAreLaidOutFor)
{
    // Levels count from 1, while the letters further down count from 0 for A.
    for (int level = 1; level <= 10; ++level) {
        const auto picture = pngSize(content::assets::levelPicture(level));
        EXPECT_EQ(picture.width, 1024);
        EXPECT_EQ(picture.height, 768);
        const auto button = pngSize(content::assets::levelButton(level));
        EXPECT_NEAR(button.width, 150, 20);
        EXPECT_NEAR(button.height, 150, 20);
    }
    for (const char* name : { "bg.png", "level_bg.png", "frm.png", "popup_bg.png" }) {
        EXPECT_EQ(pngSize(name).width, 1024) << name;
        EXPECT_EQ(pngSize(name).height, 768) << name;
    }
    for (int i = 0; i < 26; ++i) {
        const auto letter = pngSize(content::assets::hiddenLetter(i));
        EXPECT_GE(letter.height, 40) << char('A' + i);
        EXPECT_LE(letter.height, 70) << char('A' + i);
        const auto icon = pngSize(content::assets::trayIcon(i));
        EXPECT_NEAR(icon.height, 22, 4) << char('A' + i);
    }
    const auto logo = pngSize("vexmoor_name.png");
    EXPECT_NEAR(logo.width, 600, 60);
    EXPECT_NEAR(logo.height, 150, 40);
}

TEST_F(Pack, FrameIsOpaqueAtItsEdgesAndClearInTheMiddle)
{
    cairo_surface_t* frame = cairo_image_surface_create_from_png(file("frm.png").c_str());
    ASSERT_EQ(cairo_surface_status(frame), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    // Rows are stride bytes apart, which may be more than width * 4. The alpha of (512, 5) is at 5
    // * stride + 2051.
    auto alpha = [&](int x, int y) { return data[y * stride + x * 4 + 3]; }; // ARGB32, little endian
    EXPECT_EQ(alpha(512, 384), 0);
    // Together with the opaque point at x 3, this keeps the left border narrower than 30 pixels at
    // the heights tried.
    EXPECT_EQ(alpha(30, 400), 0);
    EXPECT_EQ(alpha(512, 5), 255);
    EXPECT_EQ(alpha(512, 763), 255);
    EXPECT_EQ(alpha(3, 384), 255);
    cairo_surface_destroy(frame);
}

// The pixels of a PNG of the pack, as Cairo reads it (premultiplied ARGB32).
struct Pixels {
    int width = 0, height = 0;
    // Rows follow each other without cairo's stride padding, so in a picture 200 wide the pixel
    // (3, 2) is entry 403. The lookup does no range check.
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const
    {
        return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// An unreadable file gives a size of 0 by 0 and no pixels. The surface is destroyed on both paths,
// since cairo returns an error surface instead of null.
Pixels readPixels(const fs::path& path)
{
    Pixels out;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        out.width = cairo_image_surface_get_width(image);
        out.height = cairo_image_surface_get_height(image);
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                std::uint32_t pixel;
                // Copying the four bytes into an integer keeps cairo's native order, so alpha is
                // in the top 8 bits and callers can shift without regard to byte order.
                std::memcpy(&pixel, data + y * stride + x * 4, 4);
                out.argb.push_back(pixel);
            }
    }
    cairo_surface_destroy(image);
    return out;
}

// A hidden letter is its glyph and nothing else: no pixel of its image is seen where its glyph's
// outline does not reach (a tinted or patterned box behind the glyph would be).
TEST_F(Pack, HiddenLettersShowNothingOutsideTheirStrokes)
{
    for (int i = 0; i < 26; ++i) {
        const Pixels letter = readPixels(file(content::assets::hiddenLetter(i)));
        const auto shape = assetgen::hiddenLetterShape(i);
        // Cairo needs a flush before its pixels are read directly, or pending drawing could be
        // missed.
        cairo_surface_flush(shape->surface());
        const unsigned char* data = cairo_image_surface_get_data(shape->surface());
        const int stride = cairo_image_surface_get_stride(shape->surface());
        // These must be fatal: the loops below use the file's size to index the shape's pixels.
        ASSERT_EQ(letter.width, shape->width()) << char('A' + i);
        ASSERT_EQ(letter.height, shape->height()) << char('A' + i);
        int outside = 0, inside = 0;
        for (int y = 0; y < letter.height; ++y)
            for (int x = 0; x < letter.width; ++x) {
                const bool covered = data[y * stride + x * 4 + 3] != 0; // ARGB32, little endian
                const bool seen = (letter.at(x, y) >> 24) != 0;
                outside += seen && !covered;
                inside += seen && covered;
            }
        EXPECT_EQ(outside, 0) << char('A' + i);
        // An entirely blank image would pass the check for stray pixels, so some of the glyph must
        // be seen.
        EXPECT_GT(inside, 0) << char('A' + i);
    }
}

// Every tray icon is drawn in the same ink, so none tells the player what colour to look for: the
// solid, dark pixels of each icon (its letter, not its white outline) have the same tint, however
// much of the ink's top-to-bottom shading a letter's shape takes.
TEST_F(Pack, TrayIconsShareOneInk)
{
    // The tint of letter A, which every later letter is compared with.
    double first[2] = { 0, 0 };
    for (int i = 0; i < 26; ++i) {
        const Pixels icon = readPixels(file(content::assets::trayIcon(i)));
        double greenOverRed = 0, blueOverRed = 0;
        int count = 0;
        for (std::uint32_t pixel : icon.argb) {
            const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
            // Full alpha means the premultiplied channels are the true colours. A sum under 480, a
            // mean below 160, leaves out the white outline.
            if ((pixel >> 24) == 0xff && r + g + b < 3 * 160) {
                // Taking red away cancels shading that moves all channels alike: (40, 60, 100) and
                // (50, 70, 110) both give 20 and 60.
                greenOverRed += g - r;
                blueOverRed += b - r;
                ++count;
            }
        }
        // Besides asking for a fair sample, this guards the divisions below against a count of
        // zero.
        ASSERT_GT(count, 10) << char('A' + i);
        const double tint[2] = { greenOverRed / count, blueOverRed / count };
        for (int c = 0; c < 2; ++c) {
            if (i == 0)
                first[c] = tint[c];
            EXPECT_NEAR(tint[c], first[c], 3) << char('A' + i);
        }
    }
}

// Returns the text of the element that follows a plist key, or an empty string if the key is
// missing. For example, <key>duration</key><real>0.2</real> gives "0.2".
std::string between(const std::string& text, const std::string& key)
{
    const std::size_t k = text.find("<key>" + key + "</key>");
    if (k == std::string::npos)
        return {};
    // The 11 is the length of <key> and </key> together, so the search for the value's tag begins
    // just after the key element.
    const std::size_t open = text.find('>', text.find('<', k + key.size() + 11)) + 1;
    return text.substr(open, text.find('<', open) - open);
}

std::string decodeBase64(const std::string& text)
{
    std::string out;
    int bits = 0, value = 0;
    for (char c : text) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        // strchr would match the string's terminator for a zero character, hence the test of c.
        // Padding and line breaks are not among the digits and are skipped.
        const char* at = c ? std::strchr(digits, c) : nullptr;
        if (!at)
            continue;
        value = value << 6 | static_cast<int>(at - digits);
        bits += 6;
        if (bits >= 8) {
            // Takes the top 8 of the pending bits and keeps the rest for the next digit. "Zg=="
            // gives 25 and 32, so value is 1632 with 12 bits; shifted by 4 that is 102, an "f",
            // and the last 4 bits are dropped.
            bits -= 8;
            out.push_back(static_cast<char>((value >> bits) & 0xff));
        }
    }
    return out;
}

TEST_F(Pack, FindBurstEmbedsItsTextureAndHintGlowNamesAFileOfThePack)
{
    const std::string burst = readFile(file("Right_click.plist"));
    EXPECT_NE(burst.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_EQ(between(burst, "textureFileName"), "");
    const std::string packed = decodeBase64(between(burst, "textureImageData"));
    std::string png(1 << 16, '\0');
    uLongf length = png.size();
    z_stream z {};
    ASSERT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(png.data());
    z.avail_out = static_cast<uInt>(length);
    // The texture has to unpack in one call into the 64 KiB buffer; a larger one would not reach
    // the end of the stream.
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    png.resize(z.total_out);
    inflateEnd(&z);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // A missing duration reads as an empty string, which atof turns into 0, so it fails here too.
    EXPECT_GT(std::atof(between(burst, "duration").c_str()), 0.0);
    EXPECT_LE(std::atof(between(burst, "duration").c_str()), 0.3);

    const std::string glow = readFile(file("hideen_obj_hint_partical.plist"));
    const std::string texture = between(glow, "textureFileName");
    ASSERT_FALSE(texture.empty());
    // pngSize gives 0 for a file that is missing or not a PNG, so a positive width proves the
    // named texture was written.
    EXPECT_GT(pngSize(texture).width, 0) << texture << " is not in the pack";
    EXPECT_GT(std::atof(between(glow, "duration").c_str()), 0.0) << "the glow must end by itself";
}

TEST_F(Pack, MusicAndFanfareAreMonoMp3At96Kilobits)
{
    for (const char* name : { "BGM.mp3", "BGM_Level.mp3", "Level_Finish.mp3" }) {
        const std::string bytes = readFile(file(name));
        ASSERT_GE(bytes.size(), 4u) << name;
        const auto b = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
        // The first frame header must be at byte 0, so a file that opens with a tag block fails.
        EXPECT_EQ(b(0), 0xff) << name;
        // The mask drops the lowest bit, which tells whether a checksum follows, so 0xfa and 0xfb
        // both pass.
        EXPECT_EQ(b(1) & 0xfe, 0xfa) << name << ": MPEG-1 layer III";
        EXPECT_EQ(b(2) >> 4, 7) << name << ": 96 kbps";
        EXPECT_EQ((b(2) >> 2) & 3, 0) << name << ": 44100 Hz";
        EXPECT_EQ(b(3) >> 6, 3) << name << ": mono";
    }
    // 96 kbps is 12000 bytes a second: the loops last 20 to 40 seconds.
    for (const char* name : { "BGM.mp3", "BGM_Level.mp3" }) {
        // The limits come to 240000 and 480000 bytes. The sum holds for a constant bit rate, of
        // which only the first frame is checked above.
        const double seconds = static_cast<double>(fs::file_size(file(name))) / 12000.0;
        EXPECT_GE(seconds, 20.0) << name;
        EXPECT_LE(seconds, 40.0) << name;
    }
}

}
