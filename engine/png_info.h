// Reads the pixel size of a PNG image from its bytes, without decoding the pixels.
// A pure function of the bytes: broken, truncated or oversized images give no size.
#pragma once

#include "geometry.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// Largest width or height accepted, in pixels.
inline constexpr std::uint32_t maxImageSide = 4096;
// The signature and the header chunk: all readPngSize looks at.
inline constexpr std::size_t pngHeaderBytes = 33;

[[nodiscard]] std::optional<Size> readPngSize(std::span<const std::uint8_t> bytes);

}
