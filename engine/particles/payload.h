// Decodes the texture a particle definition may carry inside itself: base64 text of a
// gzip-compressed PNG. Pure functions of their input, safe on any bytes, with a size cap.
#pragma once

#include "engine/geometry.h"
#include "engine/result.h"
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The most an embedded texture may inflate to.
inline constexpr std::size_t maxEmbeddedImageBytes = 16u << 20;

// The bytes, or in a few words what went wrong.
using DecodedBytes = Result<std::vector<std::uint8_t>>;

// Standard base64 (A-Z a-z 0-9 + /), '=' padding optional, line breaks and spaces skipped.
DecodedBytes decodeBase64(std::string_view text, std::size_t maxBytes);

// One gzip member; output beyond maxBytes is a problem, not a truncation.
DecodedBytes inflateGzip(std::span<const std::uint8_t> compressed, std::size_t maxBytes);

// The PNG of an embedded texture, with its pixel size read from the header.
struct EmbeddedImage {
    std::vector<std::uint8_t> png;
    Size size;
};

// base64, then gunzip, then a PNG header check.
Result<EmbeddedImage> decodeEmbeddedImage(
    std::string_view base64, std::size_t maxBytes = maxEmbeddedImageBytes);

}
