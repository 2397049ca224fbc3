// Reusable pieces of scenery for the level pictures and the menu backgrounds: sky, clouds, hills,
// trees, flowers, and a few household and street objects.
#pragma once

#include "draw.h"

namespace assetgen {

void sky(cairo_t* cr, double width, double height, Colour top, Colour bottom);
void sun(cairo_t* cr, double cx, double cy, double radius, Colour colour, int rays);
void cloud(cairo_t* cr, double cx, double cy, double scale, Colour colour);
// A rolling hill band from y = base (with waves of `amplitude`) down to the bottom of the image.
void hill(
    cairo_t* cr, double width, double height, double base, double amplitude, double phase, Colour colour);
// A round-topped tree standing at (x, groundY).
void roundTree(cairo_t* cr, double x, double groundY, double height, Colour leaves, Random& random);
// A pine tree standing at (x, groundY).
void pineTree(cairo_t* cr, double x, double groundY, double height, Colour leaves);
void flower(
    cairo_t* cr, double cx, double cy, double radius, Colour petals, Colour heart, int petalCount = 6);
void bush(cairo_t* cr, double cx, double groundY, double width, double height, Colour colour, Random& random);
// Grass tufts scattered along a band.
void grassTufts(
    cairo_t* cr, double x0, double x1, double y0, double y1, int count, Colour colour, Random& random);
// A row of books on a shelf board, from x0 to x1 with their bottoms at `baseY`.
void bookRow(cairo_t* cr, double x0, double x1, double baseY, double maxHeight, Random& random);
// A framed window with panes, showing a sky gradient.
void window(
    cairo_t* cr, double x, double y, double w, double h, Colour frame, Colour skyTop, Colour skyBottom);
// A potted plant standing at (cx, baseY).
void pottedPlant(
    cairo_t* cr, double cx, double baseY, double size, Colour pot, Colour leaves, Random& random);
// A striped awning over a stall.
void awning(cairo_t* cr, double x, double y, double w, double h, Colour a, Colour b, int stripes);
// A round fruit with a leaf and a highlight.
void fruit(cairo_t* cr, double cx, double cy, double radius, Colour colour);
// A fish facing right.
void fish(cairo_t* cr, double cx, double cy, double length, Colour body, Colour fin);
// A hot-air balloon with a striped envelope and a basket.
void hotAirBalloon(cairo_t* cr, double cx, double cy, double size, Colour a, Colour b);
// A diamond kite with a wavy tail running down-left to (tailX, tailY).
void kite(cairo_t* cr, double cx, double cy, double size, Colour a, Colour b, double tailX, double tailY);
// A few birds, drawn as soft "m" strokes.
void birds(cairo_t* cr, double x0, double y0, double x1, double y1, int count, Colour colour, Random& random);
// Small random confetti of shapes in a region, to make surfaces busy.
void speckles(cairo_t* cr, double x0, double y0, double x1, double y1, int count, double size, Colour a,
    Colour b, Random& random);

}
