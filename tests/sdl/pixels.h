// Small helpers the back-end tests share: SDL started once for the whole test program, pixels
// read from surfaces and PNG files, and regions compared.
#pragma once

#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>

namespace sdltest {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

struct Rgb {
    int r { 0 }, g { 0 }, b { 0 };
    [[nodiscard]] int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

// A loaded PNG converted to ARGB8888, or null.
Surface loadPng(const std::string& file);
Surface newSurface(int w, int h);
Rgb pixelAt(SDL_Surface* s, int x, int y);
// Mean colour of the box [x0, x1) x [y0, y1), clipped to the surface.
Rgb meanOf(SDL_Surface* s, int x0, int y0, int x1, int y1);
// Fraction of pixels in the box that differ between two same-sized surfaces by more than `tolerance`.
double changedFraction(SDL_Surface* a, SDL_Surface* b, int x0, int y0, int x1, int y1, int tolerance = 24);
// This test program's scratch folder; removed at the end when every test passed, kept otherwise.
std::filesystem::path scratchRoot();
// Writes a w x h PNG of one opaque colour (for test textures).
bool writeSolidPng(const std::string& file, int w, int h, Rgb colour);

}
