/*
 * Fills areas of a picture with many small shapes, built as Cairo paths, then filled or stroked
 * through the helpers of draw.h. Sizes, places and colours come from the caller's Random, and each
 * draw moves it on, so adding or removing a single draw changes whatever is drawn after it. Shapes
 * are laid in loop order, later ones over earlier ones. Regions bound where shapes are placed, not
 * where their pixels end: canopy alone clips, so elsewhere shapes can reach past the edge.
 */
#include "detail.h"

#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// The list must hold at least one colour: range() includes both ends, and an empty list would ask
// it for 0 to -1, a division by zero.
Colour pick(std::span<const Colour> colours, Random& random)
{
    return colours[static_cast<std::size_t>(random.range(0, static_cast<int>(colours.size()) - 1))];
}

double inside(Random& random, double lo, double hi)
{
    return random.uniform(lo, hi);
}

// Adds a leaf lying along the x axis and centred on the origin, so callers translate and rotate
// first. The curves reach only three quarters of the way to their control points: a width of 8
// gives 6 pixels on either side of the axis.
void leafShape(cairo_t* cr, double length, double width)
{
    cairo_move_to(cr, -length / 2, 0);
    cairo_curve_to(cr, -length / 4, -width, length / 4, -width, length / 2, 0);
    cairo_curve_to(cr, length / 4, width, -length / 4, width, -length / 2, 0);
    cairo_close_path(cr);
}

}

void leafMass(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> colours, Random& random)
{
    for (int i = 0; i < count; ++i) {
        const double x = inside(random, region.x0, region.x1), y = inside(random, region.y0, region.y1);
        const double length = size * random.uniform(0.7, 1.3);
        const Colour c = shade(pick(colours, random), random.uniform(-0.18, 0.18));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.uniform(0, 2 * M_PI));
        leafShape(cr, length, length * 0.32);
        fillWith(cr, c);
        // The fill has used up the leaf's path, so the midrib is a new one. It stops at 0.45 of
        // the length, just short of the tips at 0.5.
        cairo_move_to(cr, -length * 0.45, 0);
        cairo_line_to(cr, length * 0.45, 0);
        strokeWith(cr, withAlpha(shade(c, -0.35), 0.8), 1.0);
        cairo_restore(cr);
    }
}

void flowerField(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> petals, Random& random)
{
    for (int i = 0; i < count; ++i) {
        const double x = inside(random, region.x0, region.x1), y = inside(random, region.y0, region.y1);
        // A size of 10 gives r from 6 up to 12.
        const double r = size * random.uniform(0.6, 1.2);
        flower(cr, x, y, r, shade(pick(petals, random), random.uniform(-0.1, 0.1)), hex(0xfff3c4),
            random.range(5, 7));
    }
}

void pebbles(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> colours, Random& random)
{
    for (int i = 0; i < count; ++i) {
        const double x = inside(random, region.x0, region.x1), y = inside(random, region.y0, region.y1);
        // ry is always less than rx, and the tilt below stays within 0.6 radians (about 34
        // degrees), so the stones look as if they lie flat.
        const double rx = size * random.uniform(0.5, 1.0), ry = rx * random.uniform(0.55, 0.9);
        const Colour c = shade(pick(colours, random), random.uniform(-0.15, 0.15));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.uniform(-0.6, 0.6));
        ellipse(cr, 0, 0, rx, ry);
        fillWith(cr, c);
        // The outline is built again because fillWith() cleared it.
        ellipse(cr, 0, 0, rx, ry);
        strokeWith(cr, withAlpha(shade(c, -0.4), 0.7), 1.2);
        // The highlight sits towards the upper left in the stone's own turned frame and stays
        // within its outline.
        ellipse(cr, -rx * 0.3, -ry * 0.35, rx * 0.3, ry * 0.2);
        fillWith(cr, withAlpha(shade(c, 0.5), 0.6));
        cairo_restore(cr);
    }
}

void starField(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> colours, Random& random)
{
    for (int i = 0; i < count; ++i) {
        const double x = inside(random, region.x0, region.x1), y = inside(random, region.y0, region.y1);
        const Colour c = pick(colours, random);
        const double s = size * random.uniform(0.3, 1.0);
        // About half the shapes are stars, with inner corners at 0.4 of the outer radius; the rest
        // are slightly transparent dots about a third of that size.
        if (random.chance(0.5)) {
            star(cr, x, y, s, s * 0.4, random.chance(0.5) ? 4 : 5, random.uniform(0, 1));
            fillWith(cr, c);
        } else {
            circle(cr, x, y, s * 0.35);
            fillWith(cr, withAlpha(c, 0.85));
        }
    }
}

void motifWallpaper(cairo_t* cr, Region region, double pitch, std::span<const Colour> colours, Random& random)
{
    int row = 0;
    // Rows 0.87 of a pitch apart, with odd rows moved by half a pitch, put neighbours at nearly
    // equal distances: at pitch 40 the next row is 34.8 down and 20 across, about 40.1 away. Both
    // loops run past the far edges so that the pattern does not stop short there.
    for (double y = region.y0; y < region.y1 + pitch; y += pitch * 0.87, ++row) {
        const double offset = (row % 2) ? pitch / 2 : 0;
        for (double x = region.x0 - offset; x < region.x1 + pitch; x += pitch) {
            const double cx = x + random.uniform(-2, 2), cy = y + random.uniform(-2, 2);
            const Colour c = pick(colours, random);
            switch (random.range(0, 3)) {
            case 0:
                flower(cr, cx, cy, pitch * 0.26, c, hex(0xfff3c4), 5);
                break;
            case 1:
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                // Half a turn covers every direction, since the leaf looks the same from either
                // end.
                cairo_rotate(cr, random.uniform(0, M_PI));
                leafShape(cr, pitch * 0.55, pitch * 0.16);
                fillWith(cr, c);
                cairo_restore(cr);
                break;
            case 2:
                circle(cr, cx, cy, pitch * 0.12);
                fillWith(cr, c);
                circle(cr, cx + pitch * 0.22, cy + pitch * 0.1, pitch * 0.07);
                fillWith(cr, shade(c, -0.2));
                break;
            default:
                heart(cr, cx, cy, pitch * 0.3);
                fillWith(cr, c);
                break;
            }
        }
    }
}

void brickWall(
    cairo_t* cr, Region region, double brickWidth, double brickHeight, Colour colour, Random& random)
{
    int row = 0;
    for (double y = region.y0; y < region.y1; y += brickHeight, ++row) {
        // Odd rows start half a brick to the left, which staggers the joints and leaves no gap at
        // the left edge.
        for (double x = region.x0 - ((row % 2) ? brickWidth / 2 : 0); x < region.x1; x += brickWidth) {
            // One pixel is left free on each side, so a 40 by 20 brick is painted 38 by 18. The
            // mortar is whatever was already painted underneath, so the caller lays that colour
            // first.
            cairo_rectangle(cr, x + 1, y + 1, brickWidth - 2, brickHeight - 2);
            fillWith(cr, shade(colour, random.uniform(-0.22, 0.18)));
        }
    }
}

void patternedTiles(
    cairo_t* cr, Region region, double tile, Colour ground, std::span<const Colour> colours, Random& random)
{
    for (double y = region.y0; y < region.y1; y += tile)
        for (double x = region.x0; x < region.x1; x += tile) {
            cairo_rectangle(cr, x + 1, y + 1, tile - 2, tile - 2);
            fillWith(cr, shade(ground, random.uniform(-0.06, 0.06)));
            const Colour c = pick(colours, random);
            const double cx = x + tile / 2, cy = y + tile / 2;
            // The cases only build a path; the single fill after the switch paints whichever was
            // chosen. A new case must leave its path unfilled.
            switch (random.range(0, 2)) {
            case 0:
                star(cr, cx, cy, tile * 0.32, tile * 0.14, 4, 0.0);
                break;
            case 1:
                circle(cr, cx, cy, tile * 0.22);
                break;
            default:
                cairo_move_to(cr, cx, cy - tile * 0.3);
                cairo_line_to(cr, cx + tile * 0.3, cy);
                cairo_line_to(cr, cx, cy + tile * 0.3);
                cairo_line_to(cr, cx - tile * 0.3, cy);
                cairo_close_path(cr);
                break;
            }
            fillWith(cr, c);
            for (int k = 0; k < 4; ++k)
                circle(cr, x + (k % 2 ? tile - 5 : 5), y + (k / 2 ? tile - 5 : 5), 1.8);
            // The four corner dots are filled as one path. k % 2 selects the right side and k / 2
            // the lower one, so k = 2 is the bottom left.
            fillWith(cr, shade(c, -0.2));
        }
}

void smallWares(cairo_t* cr, double x0, double x1, double baseY, double maxHeight,
    std::span<const Colour> colours, Random& random)
{
    double x = x0 + random.uniform(0, 4);
    // A ware is started only while more than 8 pixels remain, which keeps the last one from being
    // a sliver.
    while (x < x1 - 8) {
        // The width is cut to the space left: with 10 pixels to go, a draw of 15 becomes 10, and
        // the shelf's end is not overrun.
        const double w = std::min(random.uniform(9, 22), x1 - x);
        const double h = maxHeight * random.uniform(0.45, 1.0);
        const Colour c = shade(pick(colours, random), random.uniform(-0.15, 0.15));
        switch (random.range(0, 3)) {
        case 0: // a jar with a lid
            roundedRect(cr, x, baseY - h, w, h, 3);
            fillWith(cr, c);
            // The lid is 5 pixels high but starts 4 above the jar, so it overlaps the rounded top
            // by one.
            cairo_rectangle(cr, x - 1, baseY - h - 4, w + 2, 5);
            fillWith(cr, shade(c, -0.35));
            cairo_rectangle(cr, x + 2, baseY - h * 0.7, w - 4, h * 0.35);
            fillWith(cr, withAlpha(hex(0xfffaf0), 0.75));
            break;
        case 1: // a bottle
            roundedRect(cr, x, baseY - h * 0.7, w, h * 0.7, 4);
            // The neck reaches slightly into the body: at h = 50 it ends 34 above the shelf while
            // the body starts at 35. Both are in one path and run the same way round, so the
            // overlap is filled too.
            cairo_rectangle(cr, x + w * 0.35, baseY - h, w * 0.3, h * 0.32);
            fillWith(cr, c);
            break;
        case 2: // a box with a band
            cairo_rectangle(cr, x, baseY - h * 0.8, w, h * 0.8);
            fillWith(cr, c);
            cairo_rectangle(cr, x, baseY - h * 0.5, w, 4);
            fillWith(cr, shade(c, 0.35));
            break;
        default: // a round tin
            roundedRect(cr, x, baseY - h * 0.6, w, h * 0.6, w * 0.3);
            fillWith(cr, c);
            circle(cr, x + w / 2, baseY - h * 0.3, w * 0.2);
            fillWith(cr, shade(c, 0.4));
            break;
        }
        x += w + random.uniform(1, 5);
    }
}

void ripples(cairo_t* cr, Region region, int count, double size, Colour light, Colour dark, Random& random)
{
    for (int i = 0; i < count; ++i) {
        const double x = inside(random, region.x0, region.x1), y = inside(random, region.y0, region.y1);
        const double s = size * random.uniform(0.6, 1.3);
        cairo_move_to(cr, x - s, y);
        // The stroke arches upwards, but only to three quarters of the control height: s = 20
        // rises 5.25 pixels.
        cairo_curve_to(cr, x - s / 2, y - s * 0.35, x + s / 2, y - s * 0.35, x + s, y);
        strokeWith(cr, random.chance(0.5) ? light : dark, random.uniform(1.2, 2.6));
    }
}

}

namespace assetgen {

// Needs at least one colour, since the first also gives the dark disc that shows between the
// leaves.
void canopy(cairo_t* cr, double cx, double cy, double radius, std::span<const Colour> colours, Random& random)
{
    circle(cr, cx, cy, radius);
    fillWith(cr, shade(colours[0], -0.3));
    cairo_save(cr);
    // Filling the disc cleared its path, so the circle is added again for the clip, which trims
    // overhanging leaves to a round edge.
    circle(cr, cx, cy, radius);
    cairo_clip(cr);
    // Radius 60 gives 180 leaves about 9.6 pixels long. Below a radius of about 4.5 the count
    // truncates to zero and only the disc is drawn.
    const int count = static_cast<int>(radius * radius * 0.05);
    leafMass(
        cr, { cx - radius, cy - radius, cx + radius, cy + radius }, count, radius * 0.16, colours, random);
    // This also removes the clip; without it, later drawing on the context would be cut to this
    // circle.
    cairo_restore(cr);
}

}

namespace assetgen {

void scatteredToys(
    cairo_t* cr, Region region, int count, double size, std::span<const Colour> colours, Random& random)
{
    for (int i = 0; i < count; ++i) {
        const double x = random.uniform(region.x0, region.x1), y = random.uniform(region.y0, region.y1);
        const double s = size * random.uniform(0.6, 1.3);
        const Colour c = shade(pick(colours, random), random.uniform(-0.12, 0.12));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Turning by up to 1.2 radians (about 69 degrees) either way lets every toy be drawn
        // upright around the origin.
        cairo_rotate(cr, random.uniform(-1.2, 1.2));
        switch (random.range(0, 3)) {
        case 0: // a building block with its letterless studs
            cairo_rectangle(cr, -s / 2, -s / 2, s, s);
            fillWith(cr, c);
            circle(cr, -s / 4, -s / 4, s / 8);
            circle(cr, s / 4, -s / 4, s / 8);
            fillWith(cr, shade(c, 0.3));
            break;
        case 1: // a book lying open or shut
            cairo_rectangle(cr, -s, -s * 0.6, s * 2, s * 1.2);
            fillWith(cr, c);
            cairo_rectangle(cr, -s + 2, -s * 0.6 + 2, s * 2 - 4, s * 0.3);
            fillWith(cr, shade(c, 0.45));
            break;
        case 2: // a ball
            circle(cr, 0, 0, s * 0.6);
            fillWith(cr, c);
            // With y pointing down, 0 to pi is the lower half of the ball before it is turned; the
            // fill closes the arc along the diameter.
            cairo_arc(cr, 0, 0, s * 0.6, 0, M_PI);
            fillWith(cr, shade(c, 0.4));
            break;
        default: // a crayon
            cairo_rectangle(cr, -s, -s * 0.15, s * 2, s * 0.3);
            fillWith(cr, c);
            // The tip begins where the barrel ends and reaches 1.35 s, so a crayon extends further
            // to one side of its position.
            cairo_move_to(cr, s, -s * 0.15);
            cairo_line_to(cr, s * 1.35, 0);
            cairo_line_to(cr, s, s * 0.15);
            cairo_close_path(cr);
            fillWith(cr, shade(c, -0.3));
            break;
        }
        cairo_restore(cr);
    }
}

}
