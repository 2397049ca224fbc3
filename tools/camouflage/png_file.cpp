/*
 * Converts between PNG files and PixelImage with libpng's simplified API, turning each libpng
 * failure into a message on standard error and FileStatus::Failed.
 */
#include "camouflage/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace camouflage {

FileStatus readPng(const std::string& path, PixelImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), png.message);
        return FileStatus::Failed;
    }
    // Must precede PNG_IMAGE_SIZE, which depends on it: four bytes a pixel, so 1024 x 768 needs
    // 3145728.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    // The image already has its new size here, so a failed decode does not leave the caller's old
    // picture.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "cannot decode %s: %s\n", path.c_str(), png.message);
        png_image_free(&png);
        return FileStatus::Failed;
    }
    return FileStatus::Done;
}

FileStatus writePng(const std::string& path, const PixelImage& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Stride 0 means tightly packed rows; libpng isn't told the buffer's length, so rgba must hold
    // width * height * 4 bytes.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), png.message);
        return FileStatus::Failed;
    }
    return FileStatus::Done;
}

}
