// Fine detail for the level pictures: the many small things of a scene (leaves, flowers,
// pebbles, stars, bricks, tiles, small wares on shelves) laid densely over a region, so that the
// parts of a picture where letters hide are busy at the scale of a letter and a glyph that only
// darkens the picture a little has to be looked for. Everything is drawn in the picture's own
// kinds of things and over whole regions of the scene, never around one place.
#pragma once

#include "draw.h"

#include <span>

namespace assetgen {

// A rectangle in picture pixels, origin top left.
struct Region {
    double x0, y0, x1, y1;
};

// Overlapping leaves of the given colours, each with a midrib, about `size` pixels long.
void leafMass(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> colours, Random& random);
// A round tree top of leaves, centred on (cx, cy).
void canopy(
    cairo_t* cr, double cx, double cy, double radius, std::span<const Colour> colours, Random& random);
// Small flowers of the given petal colours, with pale hearts.
void flowerField(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> petals, Random& random);
// Rounded stones of the given colours, each with a darker rim and a small highlight.
void pebbles(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> colours, Random& random);
// Stars of four and five points and small dots of light.
void starField(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> colours, Random& random);
// A wallpaper of small motifs (flowers, leaves, dots) on a grid of the given pitch, each nudged a
// little, in the given colours, over the region.
void motifWallpaper(
    cairo_t* cr, Region region, double pitch, std::span<const Colour> colours, Random& random);
// Bricks in rows, each its own shade of `colour`, with mortar lines.
void brickWall(
    cairo_t* cr, Region region, double brickWidth, double brickHeight, Colour colour, Random& random);
// Square tiles, each with a small painted motif in one of the colours.
void patternedTiles(
    cairo_t* cr, Region region, double tile, Colour ground, std::span<const Colour> colours, Random& random);
// Small wares standing on a shelf line at `baseY` between x0 and x1: jars, tins, boxes and bottles
// of the given colours, up to `maxHeight` tall.
void smallWares(cairo_t* cr, double x0, double x1, double baseY, double maxHeight,
    std::span<const Colour> colours, Random& random);
// Toys left lying about: building blocks, books, balls and crayons, each turned its own way.
void scatteredToys(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> colours, Random& random);
// Short curved strokes of light and shade, as ripples on water or waves of grass.
void ripples(cairo_t* cr, Region region, int count, double size, Colour light, Colour dark, Random& random);

}
