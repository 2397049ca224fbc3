#include "platform/sdl/png_file.h"

#include "platform/sdl/sdl_owned.h"
#include <SDL.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

namespace desktop {

namespace {

engine::Problem systemError(const char* what)
{
    return { std::string(what) + " (" + std::strerror(errno) + ")" };
}

// The picture as PNG bytes, written with libpng's simplified API: RGBA when the surface has an
// alpha channel, RGB otherwise, each pixel's values as they are.
engine::Result<std::vector<unsigned char>> encode(SDL_Surface* surface)
{
    const bool alpha = surface->format->Amask != 0 || surface->format->palette;
    // SDL's byte-order formats: R, G, B (and A) in memory, as libpng takes them.
    SurfacePtr pixels(
        SDL_ConvertSurfaceFormat(surface, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
    if (!pixels)
        return engine::Problem { std::string("no memory for the picture (") + SDL_GetError() + ")" };
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels->w);
    image.height = png_uint_32(pixels->h);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // Written once into room for the largest PNG such a picture can make, then cut to size.
    std::vector<unsigned char> png(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = png.size();
    // The row step in bytes, for 8-bit components.
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels->pixels, pixels->pitch, nullptr)) {
        engine::Problem problem { std::string("cannot encode the picture (") + image.message + ")" };
        png_image_free(&image);
        return problem;
    }
    png.resize(size);
    return png;
}

}

engine::Result<> writePng(SDL_Surface* surface, const std::string& file)
{
    engine::Result<std::vector<unsigned char>> png = encode(surface);
    if (!png.ok())
        return engine::Problem { png.problem() };

    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return systemError("cannot create the file");
    const std::vector<unsigned char>& bytes = png.value();
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    engine::Result<> result = written ? engine::Result<>() : systemError("cannot write the file");
    if (std::fclose(out) != 0 && result.ok())
        return systemError("cannot close the file");
    return result;
}

}
