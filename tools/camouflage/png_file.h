// PNG files as plain 8-bit RGBA pixels (straight alpha), read and written through libpng.
#pragma once

#include "audit/delta_e.h"

#include <cstdint>
#include <string>
#include <vector>

namespace camouflage {

// An image that owns its pixels.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    audit::PixelView view() const { return { width, height, rgba }; }
};

enum class FileStatus { Done, Failed };

// Reads `path` into `image`; Failed (and a message on standard error) when it is no readable PNG.
[[nodiscard]] FileStatus readPng(const std::string& path, PixelImage& image);
[[nodiscard]] FileStatus writePng(const std::string& path, const PixelImage& image);

}
