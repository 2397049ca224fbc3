// Reads the pixel size of a PNG image from its bytes, without decoding the pixels, and decodes
// one whole to tell whether it can be drawn. Pure functions of the bytes: broken, truncated or
// oversized images give no size.
#pragma once

#include "geometry.h"
#include "result.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Largest width or height accepted, in pixels.
inline constexpr std::uint32_t maxImageSide = 4096;
// The signature and the header chunk: all readPngSize looks at.
inline constexpr std::size_t pngHeaderBytes = 33;

[[nodiscard]] std::optional<Size> readPngSize(std::span<const std::uint8_t> bytes);

// Whether readPngSize gives the header's size; if not, what is wrong in a few words ("is not a
// PNG picture", "is 5000 x 5000 pixels, larger than 4096 x 4096").
Result<> checkPngHeader(std::span<const std::uint8_t> bytes);

// A whole picture as 8-bit RGBA rows, top row first, straight alpha.
struct DecodedPicture {
    Size size;
    std::vector<std::uint8_t> rgba; // size.width * size.height * 4 bytes
};

// Decodes the whole picture to RGBA with libpng, as the desktop draws it, or says what went
// wrong ("does not decode (...)").
Result<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes);
// The same, the pixels thrown away: whether the picture can be drawn.
Result<> checkPngDecodes(std::span<const std::uint8_t> bytes);

}
