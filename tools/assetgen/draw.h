// Small drawing toolkit on top of Cairo shared by every picture of the pack: colours, shapes,
// gradients, text in the game's font, a seeded random source and PNG output.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace assetgen {

// An RGBA colour with components in 0..1.
struct Colour {
    double r, g, b, a = 1.0;
};

// Colour from 0xRRGGBB, with an optional alpha.
Colour hex(std::uint32_t rgb, double alpha = 1.0);
// Mix two colours: t = 0 gives a, t = 1 gives b.
Colour mix(Colour a, Colour b, double t);
// Lighter (amount > 0) or darker (amount < 0) version of a colour, amount in -1..1.
Colour shade(Colour c, double amount);
Colour withAlpha(Colour c, double alpha);

// A fixed-seed pseudo-random source (splitmix64), so every picture comes out the same on every run.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : state_(seed)
    {
    }
    std::uint64_t next();
    // Uniform in [lo, hi).
    double uniform(double lo = 0.0, double hi = 1.0);
    // Uniform integer in [lo, hi].
    int range(int lo, int hi);
    bool chance(double p) { return uniform() < p; }

private:
    std::uint64_t state_;
};

// How the pictures' rows are filtered: for a quick decode (the pack's own), or as cairo's PNG
// writer chose (a pack for measuring what the quick filters buy).
enum class RowFilters { Quick, Writers };
void writeRowFilters(RowFilters filters);

// An image being drawn: an ARGB surface and its context. Closes both when it goes out of scope.
class Image {
public:
    Image(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Writes the image as PNG (pngBytes()); false when the file cannot be written.
    bool save(const std::string& path) const;
    // The PNG bytes of the image, its rows filtered to decode quickly (png_filters.h), or as
    // cairo filtered them where writeRowFilters says so.
    std::string pngBytes() const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColour(cairo_t* cr, Colour c);
void fillWith(cairo_t* cr, Colour c);
void strokeWith(cairo_t* cr, Colour c, double width);

// Path builders (they only add to the current path).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0.0);
void heart(cairo_t* cr, double cx, double cy, double size);

// Vertical linear gradient from top colour at y0 to bottom colour at y1, used as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom);
// Radial gradient from inner colour at the centre to outer colour at radius, used as the source.
void radialGradient(cairo_t* cr, double cx, double cy, double radius, Colour inner, Colour outer);

// A glossy round badge: the base of every round button of the game.
void glossyDisc(cairo_t* cr, double cx, double cy, double radius, Colour base);
// A glossy rounded-rectangle plate: the base of every wide button and panel.
void glossyPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Colour base);

// Text in the game's font (Liberation Sans bold), centred on (cx, cy) by its ink box.
void centredText(cairo_t* cr, std::string_view text, double cx, double cy, double size, Colour fill,
    Colour outline = { 0, 0, 0, 0 }, double outlineWidth = 0.0);
// Sets the game's font at the given size on the context.
void useGameFont(cairo_t* cr, double size);

}
