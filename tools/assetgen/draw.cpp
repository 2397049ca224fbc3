/*
 * Wraps Cairo in small steps: the shape functions add to the current path, then fillWith() or
 * strokeWith() sets a colour, paints and clears that path. The gradient functions set the source
 * instead, so they are followed by a plain cairo_fill(), as fillWith() would replace the gradient.
 * The glossy bases stack these steps from back to front. Image owns the surface and context and
 * turns the pixels into PNG bytes, by way of a row filter setting shared by all images.
 */
#include "draw.h"

#include "png_filters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

// 0xff8000 becomes 1.0, about 0.502 and 0.0.
Colour hex(std::uint32_t rgb, double alpha)
{
    return { ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha };
}

Colour mix(Colour a, Colour b, double t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}

Colour shade(Colour c, double amount)
{
    const Colour target = amount >= 0 ? Colour { 1, 1, 1, c.a } : Colour { 0, 0, 0, c.a };
    return mix(c, target, std::fabs(amount));
}

Colour withAlpha(Colour c, double alpha)
{
    return { c.r, c.g, c.b, alpha };
}

std::uint64_t Random::next()
{
    // Unsigned overflow wraps, and the arithmetic relies on it. Changing a constant or shift
    // changes every picture drawn from a seed.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

double Random::uniform(double lo, double hi)
{
    // The top 53 bits are divided by 2 to the 53rd, as many as a double holds exactly, so the
    // fraction stays below 1.
    return lo + (hi - lo) * static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::range(int lo, int hi)
{
    // The remainder picks one of hi - lo + 1 values, four for range(0, 3); hi must not be below
    // lo.
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

// The context is made from the surface, so surface_ has to stay declared before cr_ in the class:
// that order decides which is initialised first.
Image::Image(int width, int height)
    : width_(width)
    , height_(height)
    , surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
    , cr_(cairo_create(surface_))
{
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Image::~Image()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Image::save(const std::string& path) const
{
    const std::string bytes = pngBytes();
    // Empty bytes open no file, so an existing picture is not truncated for nothing.
    std::FILE* f = bytes.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing can fail too, when buffered bytes are flushed. It comes first in the condition so
    // that the file is closed even after a short write.
    return std::fclose(f) == 0 && written;
}

namespace {
// Read on each pngBytes() call, so a change affects images encoded afterwards, even ones already
// drawn.
RowFilters g_rowFilters = RowFilters::Quick;
}

void writeRowFilters(RowFilters filters)
{
    g_rowFilters = filters;
}

std::string Image::pngBytes() const
{
    std::string bytes;
    cairo_surface_flush(surface_);
    cairo_surface_write_to_png_stream(
        surface_,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo hands over the PNG in pieces, so each is appended.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    switch (g_rowFilters) {
    case RowFilters::Quick:
        return withQuickFilters(bytes);
    case RowFilters::Writers:
        return bytes;
    }
    return bytes;
}

void setColour(cairo_t* cr, Colour c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void fillWith(cairo_t* cr, Colour c)
{
    setColour(cr, c);
    cairo_fill(cr);
}

void strokeWith(cairo_t* cr, Colour c, double width)
{
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The radius is capped at half the shorter side: a 10 by 40 box asked for 12 gets 5 and round
    // ends.
    radius = std::min({ radius, w / 2, h / 2 });
    cairo_new_sub_path(cr);
    // Cairo joins each arc to the previous one with a straight line, which draws the sides; the
    // corners must therefore stay in this clockwise order.
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double radius)
{
    // Starting a new sub-path prevents a line from the previous shape to this circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    // The path keeps its stretched shape after the restore, while a later stroke gets an even line
    // width. Neither radius may be zero, as Cairo rejects such a scale.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // With no turn the first point faces straight up. Five points make ten corners 36 degrees
        // apart, alternating between the outer and inner radius.
        const double a = turn - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so only ours is dropped here.
    cairo_pattern_destroy(p);
}

void radialGradient(cairo_t* cr, double cx, double cy, double radius, Colour inner, Colour outer)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void glossyDisc(cairo_t* cr, double cx, double cy, double radius, Colour base)
{
    // Soft drop shadow, a dark rim, the body with a light-to-dark gradient, then a highlight.
    circle(cr, cx, cy + radius * 0.06, radius);
    fillWith(cr, { 0, 0, 0, 0.28 });
    circle(cr, cx, cy, radius * 0.97);
    fillWith(cr, shade(base, -0.45));
    // The body ends at 0.88 of the radius and the dark disc at 0.97, leaving a 9 pixel rim at
    // radius 100.
    circle(cr, cx, cy, radius * 0.88);
    verticalGradient(cr, cy - radius, cy + radius, shade(base, 0.25), shade(base, -0.2));
    cairo_fill(cr);
    ellipse(cr, cx, cy - radius * 0.42, radius * 0.62, radius * 0.36);
    verticalGradient(cr, cy - radius * 0.8, cy - radius * 0.05, { 1, 1, 1, 0.55 }, { 1, 1, 1, 0.0 });
    cairo_fill(cr);
}

void glossyPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Colour base)
{
    // At h = 100 the shadow covers 5 to 100 and the plate 0 to 95, so the shadow shows below
    // without leaving the given box.
    roundedRect(cr, x, y + h * 0.05, w, h * 0.95, radius);
    fillWith(cr, { 0, 0, 0, 0.28 });
    roundedRect(cr, x, y, w, h * 0.95, radius);
    fillWith(cr, shade(base, -0.45));
    // The minimum of 2 keeps the rim visible on plates less than 40 high.
    const double inset = std::max(2.0, h * 0.05);
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h * 0.95 - 2 * inset, radius - inset);
    verticalGradient(cr, y, y + h, shade(base, 0.25), shade(base, -0.2));
    cairo_fill(cr);
    roundedRect(cr, x + inset * 2.5, y + inset * 1.6, w - 5 * inset, h * 0.38, radius * 0.7);
    verticalGradient(cr, y + inset, y + h * 0.45, { 1, 1, 1, 0.5 }, { 1, 1, 1, 0.05 });
    cairo_fill(cr);
}

void useGameFont(cairo_t* cr, double size)
{
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

void centredText(cairo_t* cr, std::string_view text, double cx, double cy, double size, Colour fill,
    Colour outline, double outlineWidth)
{
    // Cairo needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    useGameFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_new_path(cr);
    // The bearings lead from the pen position to the ink. With cy 50, height 20 and y_bearing -20
    // the baseline is at 60 and the ink spans 40 to 60.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        setColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The path is kept for the fill, which then covers the inner half of the outline: a width
        // of 6 shows as 3.
        cairo_stroke_preserve(cr);
    }
    fillWith(cr, fill);
}

}
