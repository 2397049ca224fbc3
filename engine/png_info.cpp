/*
 * Judges a PNG by its first 33 bytes and has libpng decode it only when those pass. readPngSize
 * reads the header and gives nothing for a bad one; checkPngHeader turns that into words, and
 * decodePng goes through it before any pixel memory is asked for. checkPngDecodes runs the whole
 * path and keeps only the problem.
 */
#include "engine/png_info.h"

#include <cstring>
#include <memory>
#include <new>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace engine {

namespace {

std::uint32_t be32(const std::uint8_t* q)
{
    return (std::uint32_t(q[0]) << 24) | (std::uint32_t(q[1]) << 16) | (std::uint32_t(q[2]) << 8) | q[3];
}

}

std::optional<Size> readPngSize(std::span<const std::uint8_t> bytes)
{
    // The signature, then the IHDR chunk: length (13), type, width, height, depth, colour type...
    if (bytes.size() < pngHeaderBytes || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::nullopt;
    // From here the length is at p, the type at p + 4, the data at p + 8 and the CRC at p + 21,
    // whose last byte is the 33rd of the file.
    const std::uint8_t* p = bytes.data() + 8;
    if (be32(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0)
        return std::nullopt;
    std::uint32_t width = be32(p + 8);
    std::uint32_t height = be32(p + 12);
    std::uint8_t depth = p[16];
    std::uint8_t colourType = p[17];
    if (width == 0 || height == 0 || width > maxImageSide || height > maxImageSide)
        return std::nullopt;
    // Depth and colour type are tested apart, so a pair PNG does not allow, such as 16 bits with a
    // palette, passes here and is left to libpng.
    bool depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    bool typeOk = colourType == 0 || colourType == 2 || colourType == 3 || colourType == 4 || colourType == 6;
    if (!depthOk || !typeOk)
        return std::nullopt;
    // The chunk's CRC must match, so a damaged header is not taken for a picture.
    std::uint32_t crc = png_uint_32(crc32(0, p + 4, 17));
    // The sum covers the type and the data, 4 + 13 = 17 bytes, and not the length.
    if (crc != be32(p + 21))
        return std::nullopt;
    return Size { float(width), float(height) };
}

Result<> checkPngHeader(std::span<const std::uint8_t> bytes)
{
    if (readPngSize(bytes))
        return {};
    // A header otherwise sound that claims too many pixels is told apart, with its size.
    if (bytes.size() >= pngHeaderBytes && png_sig_cmp(bytes.data(), 0, 8) == 0
        && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        std::uint32_t width = be32(bytes.data() + 16), height = be32(bytes.data() + 20);
        if (width > maxImageSide || height > maxImageSide)
            return Problem { "is " + std::to_string(width) + " x " + std::to_string(height)
                + " pixels, larger than " + std::to_string(maxImageSide) + " x "
                + std::to_string(maxImageSide) };
    }
    return Problem { bytes.size() < pngHeaderBytes ? "is not a PNG picture (too short for its header)"
                                                   : "is not a PNG picture" };
}

Result<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes)
{
    if (Result<> header = checkPngHeader(bytes); !header.ok())
        return Problem { header.problem() };
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Problem { std::string("does not decode (") + image.message + ")" };
    // Set before the buffer is sized, since PNG_IMAGE_SIZE works from the format: four bytes a
    // pixel, so at most 4096 x 4096 x 4 = 67108864 bytes after the header check.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels;
    try {
        pixels.resize(PNG_IMAGE_SIZE(image));
    } catch (const std::bad_alloc&) {
        // The finishing read is not reached on this path, so what the begin call allocated is
        // freed here.
        png_image_free(&image);
        return Problem { "does not decode (no memory for its pixels)" };
    }
    // A row stride of 0 means rows without gaps, which is the layout the buffer was sized for.
    bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    Result<DecodedPicture> decoded = ok ? Result<DecodedPicture>(DecodedPicture {
                                         { float(image.width), float(image.height) }, std::move(pixels) })
                                        : Problem { std::string("does not decode (") + image.message + ")" };
    png_image_free(&image);
    return decoded;
}

Result<> checkPngDecodes(std::span<const std::uint8_t> bytes)
{
    if (Result<DecodedPicture> decoded = decodePng(bytes); !decoded.ok())
        return Problem { decoded.problem() };
    return {};
}

}
