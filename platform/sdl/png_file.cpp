#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace desktop {

namespace {

// An SDL stream that appends what is written to a byte vector.
std::vector<unsigned char>& bytesOf(SDL_RWops* rw)
{
    return *static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
}

Sint64 SDLCALL memorySize(SDL_RWops* rw)
{
    return Sint64(bytesOf(rw).size());
}

Sint64 SDLCALL memorySeek(SDL_RWops* rw, Sint64, int whence)
{
    // Only asking where the end is makes sense for a stream that only grows.
    return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? Sint64(bytesOf(rw).size()) : -1;
}

size_t SDLCALL memoryRead(SDL_RWops*, void*, size_t, size_t)
{
    return 0;
}

size_t SDLCALL memoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    auto* from = static_cast<const unsigned char*>(data);
    bytesOf(rw).insert(bytesOf(rw).end(), from, from + size * count);
    return count;
}

int SDLCALL memoryClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

std::string systemError(const char* what)
{
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

}

std::string writePng(SDL_Surface* surface, const std::string& file)
{
    std::vector<unsigned char> png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return std::string("no memory for the picture (") + SDL_GetError() + ")";
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->size = memorySize;
    rw->seek = memorySeek;
    rw->read = memoryRead;
    rw->write = memoryWrite;
    rw->close = memoryClose;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || png.empty())
        return std::string("cannot encode the picture (") + SDL_GetError() + ")";

    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return systemError("cannot create the file");
    bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    std::string problem = written ? std::string() : systemError("cannot write the file");
    if (std::fclose(out) != 0 && problem.empty())
        problem = systemError("cannot close the file");
    return problem;
}

}
