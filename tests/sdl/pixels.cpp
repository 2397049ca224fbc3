/*
 * Gives the back-end tests their shared pixel helpers and the program's main. Pictures are brought
 * to 32-bit ARGB8888, the one layout pixelAt decodes, and the region measures read through it
 * pixel by pixel. main starts SDL, SDL_image and SDL_ttf before any test runs and shuts them down
 * in reverse.
 */
#include "tests/sdl/pixels.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace sdltest {

Surface newSurface(int w, int h)
{
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

Surface loadPng(const std::string& file)
{
    Surface raw(IMG_Load(file.c_str()));
    if (!raw)
        return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Rgb pixelAt(SDL_Surface* s, int x, int y)
{
    // A null surface or a point outside it reads as black, so callers can't tell it from a black
    // pixel.
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h)
        return {};
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to 32-bit pixels.
    auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    return { int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255) };
}

Rgb meanOf(SDL_Surface* s, int x0, int y0, int x1, int y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, s->w);
    y1 = std::min(y1, s->h);
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgb p = pixelAt(s, x, y);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    if (n == 0)
        return {};
    return { int(r / n), int(g / n), int(b / n) };
}

double changedFraction(SDL_Surface* a, SDL_Surface* b, int x0, int y0, int x1, int y1, int tolerance)
{
    long changed = 0, n = 0;
    // Only a's size clips the box, and an empty box gives 0, the same as no change.
    for (int y = std::max(y0, 0); y < std::min(y1, a->h); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, a->w); ++x) {
            Rgb p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            // The three channel differences are summed: with tolerance 24, 8 in each channel is
            // unchanged, 9, 8 and 8 is changed.
            changed += d > tolerance;
            ++n;
        }
    return n ? double(changed) / double(n) : 0;
}

std::filesystem::path scratchRoot()
{
    // The process id keeps runs side by side apart, yet every call in one run gives the same
    // folder.
    return std::filesystem::temp_directory_path() / ("letterhunt_sdl_tests_" + std::to_string(::getpid()));
}

bool writeSolidPng(const std::string& file, int w, int h, Rgb c)
{
    Surface s = newSurface(w, h);
    if (!s)
        return false;
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255));
    return IMG_SavePNG(s.get(), file.c_str()) == 0;
}

}

// SDL and its companions, started once for every test in this program.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_EVENTS) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    int status = RUN_ALL_TESTS();
    if (status == 0) {
        std::error_code ec;
        // With an error code given, a failed removal doesn't throw, and the status stays that of
        // the tests.
        std::filesystem::remove_all(sdltest::scratchRoot(), ec);
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}
