#include "engine/png_info.h"

#include <cstring>
#include <png.h>
#include <zlib.h>

namespace engine {

std::optional<Size> readPngSize(std::span<const std::uint8_t> bytes)
{
    // The signature, then the IHDR chunk: length (13), type, width, height, depth, colour type...
    if (bytes.size() < pngHeaderBytes || png_sig_cmp(bytes.data(), 0, 8) != 0)
        return std::nullopt;
    const std::uint8_t* p = bytes.data() + 8;
    auto be32 = [](const std::uint8_t* q) {
        return (std::uint32_t(q[0]) << 24) | (std::uint32_t(q[1]) << 16) | (std::uint32_t(q[2]) << 8) | q[3];
    };
    if (be32(p) != 13 || std::memcmp(p + 4, "IHDR", 4) != 0)
        return std::nullopt;
    std::uint32_t width = be32(p + 8);
    std::uint32_t height = be32(p + 12);
    std::uint8_t depth = p[16];
    std::uint8_t colourType = p[17];
    if (width == 0 || height == 0 || width > maxImageSide || height > maxImageSide)
        return std::nullopt;
    bool depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    bool typeOk = colourType == 0 || colourType == 2 || colourType == 3 || colourType == 4 || colourType == 6;
    if (!depthOk || !typeOk)
        return std::nullopt;
    // The chunk's CRC must match, so a damaged header is not taken for a picture.
    std::uint32_t crc = png_uint_32(crc32(0, p + 4, 17));
    if (crc != be32(p + 21))
        return std::nullopt;
    return Size { float(width), float(height) };
}

}
