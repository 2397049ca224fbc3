// The pack's pictures rewritten with quick filters: the same pixels as cairo wrote, only the
// None, Sub and Up filters, nothing but header, data and end; anything else left as it was.
#include "draw.h"
#include "png_filters.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace assetgen;

// Gives the bytes cairo writes by itself, the reference that the rewritten pictures are compared
// with.
std::string cairoPng(const Image& image)
{
    std::string bytes;
    cairo_surface_flush(image.surface());
    // Cairo hands over the file in pieces. The lambda captures nothing, so that it can serve as a
    // C callback, and reaches the string through the closure pointer.
    cairo_surface_write_to_png_stream(
        image.surface(),
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

// Straight RGBA pixels as libpng reads them; empty when it cannot.
std::vector<unsigned char> pixelsOf(const std::string& png)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return {};
    // Asking for RGBA makes libpng convert RGB files too, so both colour types can be compared. It
    // has to be set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: 200
    // by 120 pixels take 96000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    return pixels;
}

std::uint32_t be32(const std::string& b, std::size_t at)
{
    return std::uint32_t(static_cast<unsigned char>(b[at])) << 24
        | std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 16
        | std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 8 | static_cast<unsigned char>(b[at + 3]);
}

struct Layout {
    std::vector<std::string> chunks;
    // Each filter type is kept once, so the size of the set tells how many different ones the rows
    // use.
    std::set<int> filters;
};

// The chunk types in order and the filter type of every row.
Layout layoutOf(const std::string& png)
{
    Layout layout;
    std::string data;
    std::uint32_t width = 0, height = 0, pixel = 0;
    // Starts after the 8-byte signature. Each chunk adds 12 bytes to its data, for length, type
    // and checksum, so the loop stops when not even an empty chunk would fit.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = be32(png, at);
        std::string type = png.substr(at + 4, 4);
        layout.chunks.push_back(type);
        if (type == "IHDR") {
            width = be32(png, at + 8);
            height = be32(png, at + 12);
            // The colour type is byte 9 of the header's data, which begins at + 8. Type 6 is RGBA
            // and anything else is taken as RGB, both at 8 bits a channel.
            pixel = png[at + 17] == 6 ? 4 : 3;
        } else if (type == "IDAT")
            data += png.substr(at + 8, length);
        at += 12 + length;
    }
    // Every row has one filter byte before its pixels. An RGB picture 200 wide has rows of 601
    // bytes, so the filter bytes are at 0, 601, 1202 and so on.
    std::vector<unsigned char> rows((width * pixel + 1) * height);
    uLongf size = uLongf(rows.size());
    EXPECT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(data.data()), uLong(data.size())),
        Z_OK);
    for (std::uint32_t y = 0; y < height; ++y)
        layout.filters.insert(rows[y * (width * pixel + 1)]);
    return layout;
}

enum class Backdrop { Opaque, SeeThrough };

// A picture with flat colour, gradients and edges, on a sky or on nothing.
void draw(Image& image, Backdrop backdrop)
{
    cairo_t* cr = image.cr();
    // Without this backdrop the untouched pixels stay transparent. With it, even the
    // half-transparent shapes below end up opaque, which leads cairo to write RGB instead of RGBA.
    if (backdrop == Backdrop::Opaque) {
        verticalGradient(cr, 0, image.height(), hex(0x4aa3df), hex(0xe8f6ff));
        cairo_paint(cr);
    }
    radialGradient(cr, 60, 50, 40, hex(0xffcc00), hex(0xff5500, 0.3));
    circle(cr, 60, 50, 40);
    cairo_fill(cr);
    star(cr, 140, 70, 45, 20, 5);
    fillWith(cr, hex(0x7a3cff, 0.6));
    roundedRect(cr, 10, 95, 180, 20, 8);
    strokeWith(cr, hex(0x203040), 3);
}

TEST(QuickFilters, RewrittenPicturesKeepCairosPixelsAndUseOnlyNoneSubAndUp)
{
    for (Backdrop backdrop : { Backdrop::Opaque, Backdrop::SeeThrough }) {
        const bool opaque = backdrop == Backdrop::Opaque;
        Image image(200, 120);
        draw(image, backdrop);
        const std::string before = cairoPng(image);
        const std::string after = image.pngBytes();
        // pixelsOf gives nothing for a PNG it cannot read, so two failures would otherwise compare
        // equal.
        ASSERT_FALSE(pixelsOf(before).empty());
        EXPECT_EQ(pixelsOf(after), pixelsOf(before)) << (opaque ? "opaque" : "translucent");
        // Byte 25 is the colour type: 8 of signature, 8 of chunk length and type, then 9 into the
        // header. 2 is RGB and 6 is RGBA.
        EXPECT_EQ(static_cast<unsigned char>(after[25]), opaque ? 2 : 6) << "cairo's colour type is kept";
        Layout layout = layoutOf(after);
        EXPECT_EQ(layout.chunks, (std::vector<std::string> { "IHDR", "IDAT", "IEND" }));
        // Filter types are numbered None 0, Sub 1, Up 2, Average 3 and Paeth 4.
        for (int filter : layout.filters)
            EXPECT_LE(filter, 2) << "a row filtered with Average or Paeth";
        EXPECT_GT(layout.filters.size(), 1u) << "rows get the filter that suits them";
    }
}

// A PNG the rewrite does not know how to keep exactly, or one that is not whole.
TEST(QuickFilters, OtherOrDamagedPicturesComeBackAsTheyWere)
{
    Image image(40, 30);
    draw(image, Backdrop::Opaque);
    const std::string plain = cairoPng(image);
    std::string withText = plain;
    // A text chunk after the header: a chunk the rewrite would have to carry over.
    const std::string text = std::string("\0\0\0\x04tEXtabcd\0\0\0\0", 16);
    // The header chunk ends at 33: 8 for the signature and 12 + 13 for the chunk. The inserted
    // chunk is 16 bytes, given explicitly because the literal contains zeros.
    withText.insert(33, text);
    std::string damaged = plain;
    // XOR with a nonzero value changes the byte whatever it was, so the copy is sure to differ.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5a);
    png_image grey {};
    grey.version = PNG_IMAGE_VERSION;
    grey.width = 8;
    grey.height = 8;
    grey.format = PNG_FORMAT_GRAY;
    std::vector<unsigned char> greyPixels(64, 128);
    std::vector<unsigned char> greyBytes(1024);
    // Goes in as the room in the buffer and comes back as the bytes written, which is the length
    // taken for greyPng.
    png_alloc_size_t greySize = greyBytes.size();
    ASSERT_TRUE(
        png_image_write_to_memory(&grey, greyBytes.data(), &greySize, 0, greyPixels.data(), 0, nullptr));
    const std::string greyPng(reinterpret_cast<const char*>(greyBytes.data()), greySize);

    const std::pair<const char*, std::string> cases[] = {
        { "empty", "" },
        { "not a PNG", "GIF89a and then some bytes that are not a picture at all" },
        { "cut after its header", plain.substr(0, 40) },
        { "damaged data", damaged },
        { "a chunk it does not carry", withText },
        { "a grey picture", greyPng },
    };
    // The comparison is on the bytes, not the pixels: an input that is turned down must come back
    // unchanged, the empty one included.
    for (const auto& [what, png] : cases)
        EXPECT_EQ(withQuickFilters(png), png) << what;
}

}
