// The hiding places painted into the level pictures: under every letter's placement in a level,
// an object of the letter's hiding colour (a cushion, a flower bush, a towel, a crate...) whose
// diagonal weave continues the one on the letter, so the letter reads as a pattern on the object
// rather than a shape on the scene. The letters themselves are drawn to match (letters.cpp).
#pragma once

#include "draw.h"
#include "layout.h"

#include <array>
#include <vector>

namespace assetgen {

// The kind of object a picture hides its letters in, one per level.
enum class PropStyle { Cushion, Bush, Towel, Crate, LeafPile, Jar, Poster, Block, Lantern, PaintCan };

// Pixel distance between two stripes of the weave on a letter and its hiding place.
inline constexpr double weavePitch = 7.0;

// One letter's place in a level picture: the letter's box (pixels, origin top left), and how
// far its hiding place may reach past each side before it would cover a neighbour's box.
struct Hideout {
    int letter;
    double left, top, width, height;
    double reachLeft, reachRight, reachUp, reachDown;
};

// The hiding places of level 1..10, one per letter, for letters of the given image sizes.
std::vector<Hideout> hideouts(int level, const std::array<Size, 26>& letterSizes);

// Paints the hiding places of level 1..10 over its picture.
void paintHideouts(cairo_t* cr, int level, const std::array<Size, 26>& letterSizes, Random& random);

// The soft shadow one hiding place casts, painted before any of them.
void paintPropShadow(cairo_t* cr, PropStyle style, const Hideout& place);
// One hiding place of the given style, in the hiding colour of its letter.
void paintProp(cairo_t* cr, PropStyle style, const Hideout& place, Colour colour, Random& random);

// The mottled pattern of letter 0..25 and its hiding places: spots of lighter and darker shades
// of the hiding colour, laid out around the letter's box (letter image pixels, origin top left),
// so the pattern on the object runs on unbroken across the letter.
struct Spot {
    double x, y, radius;
    double shade; // -1..1, as for shade()
};
std::vector<Spot> letterSpots(int letter, double width, double height);
// Fills the spots over the current path (which it consumes), shifted by (dx, dy) and each
// lightened or darkened by `lift` on top of its own shade.
void paintSpots(
    cairo_t* cr, const std::vector<Spot>& spots, double dx, double dy, Colour colour, double lift);

// The weave clipped to the current path: stripes of `colour` along x - y = phase (mod weavePitch),
// in picture pixels, the same lines the letter's own stripes fall on.
void weave(cairo_t* cr, double x0, double y0, double x1, double y1, double phase, Colour colour);

}
