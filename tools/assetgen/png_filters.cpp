// The rows are read back with libpng's simplified reader, which for such a picture hands over
// the file's own bytes, and written again by hand: signature, the same header, one image data
// chunk of the deflated rows, end.
#include "png_filters.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace assetgen {

namespace {

std::uint32_t be32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void put32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((v >> shift) & 0xff));
}

void putChunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, std::uint32_t(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// The picture's header, when it is an 8-bit RGB or RGBA picture, not interlaced, whose chunks are
// only IHDR, IDAT, IEND and bKGD (cairo's background colour, which no reader of the pack uses
// and the rewrite leaves out); empty otherwise.
std::string plainHeader(std::string_view png)
{
    static constexpr unsigned char signature[8] = { 137, 80, 78, 71, 13, 10, 26, 10 };
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
    if (png.size() < 33 || std::memcmp(bytes, signature, 8) != 0 || be32(bytes + 8) != 13
        || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return {};
    const unsigned char* h = bytes + 16;
    if (h[8] != 8 || (h[9] != 2 && h[9] != 6) || h[10] != 0 || h[11] != 0 || h[12] != 0)
        return {};
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = be32(bytes + at);
        const char* type = png.data() + at + 4;
        bool known = false;
        for (const char* kept : { "IHDR", "IDAT", "IEND", "bKGD" })
            known = known || std::memcmp(type, kept, 4) == 0;
        if (!known)
            return {};
        if (length > png.size() - at - 12)
            return {};
        at += 12 + std::size_t(length);
    }
    return std::string(png.substr(16, 13));
}

// Filters `row` against `above` (zeros for the first row) with the type whose bytes, taken as
// signed, sum smallest: the usual guess at what deflate packs best.
void filterRow(
    const unsigned char* row, const unsigned char* above, std::size_t bytes, int pixel, std::string& out)
{
    std::vector<unsigned char> tried[3];
    long cost[3] = { 0, 0, 0 };
    for (int type = 0; type < 3; ++type) {
        tried[type].resize(bytes);
        for (std::size_t i = 0; i < bytes; ++i) {
            int left = i >= std::size_t(pixel) ? row[i - std::size_t(pixel)] : 0;
            int predicted = type == 0 ? 0 : type == 1 ? left : above[i];
            auto v = static_cast<unsigned char>(row[i] - predicted);
            tried[type][i] = v;
            cost[type] += v < 128 ? v : 256 - v;
        }
    }
    int best = 0;
    for (int type = 1; type < 3; ++type)
        best = cost[type] < cost[best] ? type : best;
    out.push_back(char(best));
    out.append(reinterpret_cast<const char*>(tried[best].data()), bytes);
}

}

std::string withQuickFilters(std::string_view png)
{
    std::string header = plainHeader(png);
    if (header.empty())
        return std::string(png);
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return std::string(png);
    bool alpha = header[9] == 6;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int pixel = alpha ? 4 : 3;
    const std::size_t stride = std::size_t(image.width) * std::size_t(pixel);
    std::vector<unsigned char> pixels(stride * image.height);
    bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!read)
        return std::string(png);

    std::string rows;
    rows.reserve((stride + 1) * image.height);
    const std::vector<unsigned char> zeros(stride, 0);
    for (png_uint_32 y = 0; y < image.height; ++y)
        filterRow(
            &pixels[y * stride], y == 0 ? zeros.data() : &pixels[(y - 1) * stride], stride, pixel, rows);
    uLongf packed = compressBound(uLong(rows.size()));
    std::string data(packed, '\0');
    if (compress2(reinterpret_cast<Bytef*>(data.data()), &packed, reinterpret_cast<const Bytef*>(rows.data()),
            uLong(rows.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        return std::string(png);
    data.resize(packed);

    std::string out(png.substr(0, 8));
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", data);
    putChunk(out, "IEND", {});
    return out;
}

}
