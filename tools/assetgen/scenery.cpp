/*
 * Paints ready-made shapes into the cairo context the caller hands in, so the result depends on
 * the transform and clip already set there. Parts are painted back to front, and later ones cover
 * the joints of earlier ones. The gradient helpers only set the source, so a cairo_fill has to
 * follow them. Measures are largely fractions of a size argument, and y grows downwards, so
 * subtracting moves up. Irregular shapes also draw from the caller's Random, and apart from that
 * and the context the functions share no changing state.
 */
#include "scenery.h"

#include <cmath>

namespace assetgen {

void sky(cairo_t* cr, double width, double height, Colour top, Colour bottom)
{
    cairo_rectangle(cr, 0, 0, width, height);
    verticalGradient(cr, 0, height, top, bottom);
    cairo_fill(cr);
}

// The halo comes first, then the rays, then the disc. A ray is a triangle reaching 0.08 radians to
// either side of its angle, from 1.15 to 1.6 radii out, clear of the disc. With rays at 0 the loop
// does not run, and only halo and disc appear.
void sun(cairo_t* cr, double cx, double cy, double radius, Colour colour, int rays)
{
    radialGradient(cr, cx, cy, radius * 2.6, withAlpha(colour, 0.45), withAlpha(colour, 0));
    circle(cr, cx, cy, radius * 2.6);
    cairo_fill(cr);
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * M_PI / rays;
        cairo_move_to(cr, cx + std::cos(a - 0.08) * radius * 1.15, cy + std::sin(a - 0.08) * radius * 1.15);
        cairo_line_to(cr, cx + std::cos(a) * radius * 1.6, cy + std::sin(a) * radius * 1.6);
        cairo_line_to(cr, cx + std::cos(a + 0.08) * radius * 1.15, cy + std::sin(a + 0.08) * radius * 1.15);
        cairo_close_path(cr);
    }
    fillWith(cr, withAlpha(colour, 0.8));
    circle(cr, cx, cy, radius);
    radialGradient(cr, cx - radius * 0.3, cy - radius * 0.3, radius * 1.3, shade(colour, 0.5), colour);
    cairo_fill(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double s, Colour colour)
{
    // Each row is x offset, y offset and radius in units of 60 * s, so the cloud spans 81 * s to
    // either side of cx.
    const double puffs[][3] = { { -0.9, 0.1, 0.45 }, { -0.4, -0.2, 0.6 }, { 0.25, -0.3, 0.7 },
        { 0.85, 0.05, 0.5 }, { 0.0, 0.15, 0.55 } };
    for (const auto& p : puffs)
        circle(cr, cx + p[0] * 60 * s, cy + p[1] * 60 * s + 6 * s, p[2] * 60 * s);
    // The first set of puffs, 6 * s lower, is the darker underside and takes the cloud's own
    // alpha. Each set of five is one path with one fill, so overlaps do not build up when the
    // colour is translucent.
    fillWith(cr, withAlpha(shade(colour, -0.12), colour.a));
    for (const auto& p : puffs)
        circle(cr, cx + p[0] * 60 * s, cy + p[1] * 60 * s, p[2] * 60 * s);
    fillWith(cr, colour);
}

void hill(
    cairo_t* cr, double width, double height, double base, double amplitude, double phase, Colour colour)
{
    cairo_move_to(cr, 0, height);
    // Going up to width + 8 makes the outline reach the right edge even when width is not a
    // multiple of 8. The two waves together move the ridge at most 1.4 amplitudes from base: with
    // base 500 and amplitude 40 it stays between 444 and 556. The gradient starts at that upper
    // limit.
    for (double x = 0; x <= width + 8; x += 8)
        cairo_line_to(cr, x,
            base - amplitude * std::sin(x / width * 2.6 * M_PI + phase)
                - amplitude * 0.4 * std::sin(x / width * 6.1 * M_PI + phase * 1.7));
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    verticalGradient(cr, base - amplitude * 1.4, height, shade(colour, 0.12), shade(colour, -0.18));
    cairo_fill(cr);
}

void roundTree(cairo_t* cr, double x, double groundY, double height, Colour leaves, Random& random)
{
    const double trunkW = height * 0.12;
    cairo_rectangle(cr, x - trunkW / 2, groundY - height * 0.5, trunkW, height * 0.5);
    fillWith(cr, hex(0x7a4a26));
    const double r = height * 0.3;
    const double cy = groundY - height * 0.62;
    // Seven jittered puffs make the dark rim of the crown. They reach at most 0.995 of height
    // above the ground, so the tree keeps to its size, and the crown hides the top of the trunk.
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7 + random.uniform(0, 0.5);
        circle(cr, x + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.5, r * random.uniform(0.55, 0.75));
    }
    fillWith(cr, shade(leaves, -0.15));
    circle(cr, x, cy - r * 0.15, r * 0.85);
    circle(cr, x - r * 0.4, cy - r * 0.3, r * 0.55);
    fillWith(cr, leaves);
    circle(cr, x - r * 0.35, cy - r * 0.45, r * 0.3);
    fillWith(cr, withAlpha(shade(leaves, 0.35), 0.7));
}

void pineTree(cairo_t* cr, double x, double groundY, double height, Colour leaves)
{
    cairo_rectangle(cr, x - height * 0.04, groundY - height * 0.2, height * 0.08, height * 0.2);
    fillWith(cr, hex(0x6b3f1f));
    // Each lower tier is painted over the foot of the one above. For height 100 they span 100 to
    // 45, 78 to 30 and 56 to 15 above the ground, with half widths 20, 27 and 34. The last one
    // covers the top of the trunk, which ends at 20.
    for (int i = 0; i < 3; ++i) {
        const double top = groundY - height * (1.0 - i * 0.22);
        const double bottom = groundY - height * (0.45 - i * 0.15);
        const double half = height * (0.2 + i * 0.07);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
        fillWith(cr, shade(leaves, -0.1 * i));
    }
}

void flower(cairo_t* cr, double cx, double cy, double r, Colour petals, Colour heart, int petalCount)
{
    for (int i = 0; i < petalCount; ++i) {
        const double a = i * 2 * M_PI / petalCount;
        ellipse(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.45, r * 0.45);
    }
    fillWith(cr, petals);
    circle(cr, cx, cy, r * 0.35);
    fillWith(cr, heart);
}

void bush(cairo_t* cr, double cx, double groundY, double width, double height, Colour colour, Random& random)
{
    // t runs from -0.5 to 0.5, so the centres span 0.8 of width. The radii depend on height
    // instead, so a tall bush can grow wider than width, and undersides can dip up to 0.2 of
    // height below groundY.
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0 - 0.5;
        circle(cr, cx + t * width * 0.8, groundY - height * random.uniform(0.35, 0.55),
            height * random.uniform(0.4, 0.55));
    }
    fillWith(cr, colour);
    for (int i = 0; i < 4; ++i) {
        const double t = i / 3.0 - 0.5;
        circle(cr, cx + t * width * 0.6, groundY - height * 0.6, height * 0.22);
    }
    fillWith(cr, withAlpha(shade(colour, 0.2), 0.8));
}

void grassTufts(
    cairo_t* cr, double x0, double x1, double y0, double y1, int count, Colour colour, Random& random)
{
    for (int i = 0; i < count; ++i) {
        const double x = random.uniform(x0, x1), y = random.uniform(y0, y1), h = random.uniform(6, 14);
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, x + b * 2.5 - 1.5, y);
            cairo_line_to(cr, x + b * 5, y - h * (b == 0 ? 1.0 : 0.7));
            cairo_line_to(cr, x + b * 2.5 + 1.5, y);
            cairo_close_path(cr);
        }
    }
    fillWith(cr, colour);
}

void bookRow(cairo_t* cr, double x0, double x1, double baseY, double maxHeight, Random& random)
{
    static const std::uint32_t colours[] = { 0xc0392b, 0x2e86c1, 0x27ae60, 0xf1c40f, 0x8e44ad, 0xe67e22,
        0x16a085, 0xd35400, 0x34495e, 0xe84393 };
    double x = x0;
    while (x < x1 - 8) {
        // The loop condition leaves more than 8 pixels, and the min trims the last book to fit:
        // with x1 at 500 and x at 488, a draw of 20 becomes 12. No book passes x1.
        const double w = std::min(random.uniform(9, 22), x1 - x);
        const double h = maxHeight * random.uniform(0.68, 1.0);
        const Colour c = hex(colours[random.range(0, 9)]);
        // Lying down swaps the measures: h becomes the length along the shelf and w the thickness,
        // so the free space is tested against h.
        if (random.chance(0.12) && x + h < x1) {
            // A book lying flat.
            cairo_rectangle(cr, x, baseY - w, h, w);
            fillWith(cr, c);
            x += h + 2;
            continue;
        }
        cairo_rectangle(cr, x, baseY - h, w, h);
        verticalGradient(cr, baseY - h, baseY, shade(c, 0.1), shade(c, -0.2));
        cairo_fill(cr);
        cairo_rectangle(cr, x + 1, baseY - h * 0.75, w - 2, h * 0.08);
        fillWith(cr, withAlpha(shade(c, 0.5), 0.7));
        x += w + 1;
    }
}

void window(
    cairo_t* cr, double x, double y, double w, double h, Colour frame, Colour skyTop, Colour skyBottom)
{
    roundedRect(cr, x - 8, y - 8, w + 16, h + 16, 6);
    fillWith(cr, frame);
    cairo_rectangle(cr, x, y, w, h);
    verticalGradient(cr, y, y + h, skyTop, skyBottom);
    cairo_fill(cr);
    // The cloud is scaled to the pane, 0.65 for a width of 260, and painted before the bars so
    // that they cross in front of it.
    cloud(cr, x + w * 0.35, y + h * 0.3, w / 400.0, { 1, 1, 1, 0.85 });
    cairo_rectangle(cr, x + w / 2 - 4, y, 8, h);
    cairo_rectangle(cr, x, y + h / 2 - 4, w, 8);
    fillWith(cr, frame);
    cairo_move_to(cr, x + w * 0.1, y + h * 0.42);
    cairo_line_to(cr, x + w * 0.3, y + h * 0.08);
    strokeWith(cr, { 1, 1, 1, 0.35 }, 5);
}

void pottedPlant(cairo_t* cr, double cx, double baseY, double s, Colour pot, Colour leaves, Random& random)
{
    for (int i = 0; i < 7; ++i) {
        const double a = -M_PI / 2 + (i - 3) * 0.35 + random.uniform(-0.1, 0.1);
        const double len = s * random.uniform(0.7, 1.0);
        cairo_save(cr);
        // Each leaf is drawn upright from a root inside the pot and then tilted by the rotation.
        // Upright is already rotation 0 here, so M_PI / 2 is added back to a. The save and restore
        // stop the tilts from adding up, and the pot, painted later, hides the roots. Leaves can
        // rise to 1.4 * s above baseY.
        cairo_translate(cr, cx, baseY - s * 0.4);
        cairo_rotate(cr, a + M_PI / 2);
        ellipse(cr, 0, -len * 0.5, s * 0.12, len * 0.5);
        fillWith(cr, i % 2 ? leaves : shade(leaves, -0.15));
        cairo_restore(cr);
    }
    cairo_move_to(cr, cx - s * 0.3, baseY - s * 0.45);
    cairo_line_to(cr, cx + s * 0.3, baseY - s * 0.45);
    cairo_line_to(cr, cx + s * 0.22, baseY);
    cairo_line_to(cr, cx - s * 0.22, baseY);
    cairo_close_path(cr);
    verticalGradient(cr, baseY - s * 0.45, baseY, shade(pot, 0.1), shade(pot, -0.2));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.33, baseY - s * 0.5, s * 0.66, s * 0.1);
    fillWith(cr, shade(pot, 0.15));
}

void awning(cairo_t* cr, double x, double y, double w, double h, Colour a, Colour b, int stripes)
{
    const double sw = w / stripes;
    for (int i = 0; i < stripes; ++i) {
        cairo_move_to(cr, x + i * sw, y);
        cairo_line_to(cr, x + (i + 1) * sw, y);
        cairo_line_to(cr, x + (i + 1) * sw, y + h);
        // With y downwards, the angles from 0 to M_PI pass through the bottom, so the arc hangs as
        // a scallop sw / 2 below y + h. It starts where the line before it ended, and closing the
        // path draws the left side.
        cairo_arc(cr, x + (i + 0.5) * sw, y + h, sw / 2, 0, M_PI);
        cairo_close_path(cr);
        fillWith(cr, i % 2 ? b : a);
        // Each stripe printed with small flowers and dots in a shade of its own colour.
        const Colour print = shade(i % 2 ? b : a, i % 2 ? -0.25 : 0.3);
        for (double py = y + 6; py < y + h + sw / 2 - 4; py += 9)
            for (double px = x + i * sw + 5 + (static_cast<int>((py - y) / 9) % 2) * 4;
                 px < x + (i + 1) * sw - 3; px += 9) {
                circle(cr, px, py, 1.8);
                fillWith(cr, print);
            }
    }
    cairo_rectangle(cr, x, y, w, h * 0.18);
    fillWith(cr, { 0, 0, 0, 0.12 });
}

void fruit(cairo_t* cr, double cx, double cy, double r, Colour colour)
{
    circle(cr, cx, cy, r);
    radialGradient(cr, cx - r * 0.35, cy - r * 0.35, r * 1.4, shade(colour, 0.35), shade(colour, -0.25));
    cairo_fill(cr);
    ellipse(cr, cx + r * 0.35, cy - r * 0.95, r * 0.35, r * 0.16);
    fillWith(cr, hex(0x4e9a2a));
    circle(cr, cx - r * 0.35, cy - r * 0.35, r * 0.2);
    fillWith(cr, { 1, 1, 1, 0.45 });
}

void fish(cairo_t* cr, double cx, double cy, double len, Colour body, Colour fin)
{
    // The tail's tip reaches inside the body, which extends to 0.4 * len, so the body covers the
    // joint.
    cairo_move_to(cr, cx - len * 0.35, cy);
    cairo_line_to(cr, cx - len * 0.55, cy - len * 0.2);
    cairo_line_to(cr, cx - len * 0.55, cy + len * 0.2);
    cairo_close_path(cr);
    fillWith(cr, fin);
    ellipse(cr, cx, cy, len * 0.4, len * 0.22);
    verticalGradient(cr, cy - len * 0.22, cy + len * 0.22, shade(body, 0.25), shade(body, -0.2));
    cairo_fill(cr);
    circle(cr, cx + len * 0.22, cy - len * 0.05, len * 0.05);
    fillWith(cr, hex(0x222222));
    cairo_move_to(cr, cx - len * 0.05, cy - len * 0.2);
    cairo_line_to(cr, cx + len * 0.1, cy - len * 0.34);
    cairo_line_to(cr, cx + len * 0.12, cy - len * 0.18);
    cairo_close_path(cr);
    fillWith(cr, fin);
}

void speckles(cairo_t* cr, double x0, double y0, double x1, double y1, int count, double size, Colour a,
    Colour b, Random& random)
{
    for (int i = 0; i < count; ++i) {
        // Only the centres are kept in the region, so a speck can cross its edge by up to size,
        // the largest radius.
        circle(cr, random.uniform(x0, x1), random.uniform(y0, y1), size * random.uniform(0.5, 1.0));
        fillWith(cr, mix(a, b, random.uniform()));
    }
}

void hotAirBalloon(cairo_t* cr, double cx, double cy, double s, Colour a, Colour b)
{
    auto envelope = [&] {
        cairo_move_to(cr, cx, cy + s * 0.75);
        cairo_curve_to(
            cr, cx - s * 0.2, cy + s * 0.55, cx - s * 0.62, cy + s * 0.15, cx - s * 0.5, cy - s * 0.3);
        cairo_curve_to(
            cr, cx - s * 0.38, cy - s * 0.75, cx + s * 0.38, cy - s * 0.75, cx + s * 0.5, cy - s * 0.3);
        cairo_curve_to(cr, cx + s * 0.62, cy + s * 0.15, cx + s * 0.2, cy + s * 0.55, cx, cy + s * 0.75);
        cairo_close_path(cr);
    };
    envelope();
    fillWith(cr, a);
    cairo_save(cr);
    // The fill has used up the path, so the outline is built again for the clip. The stripes reach
    // 0.8 * s up and down, past the envelope, and rely on that clip. Ropes and basket reach below
    // it and so wait for the restore.
    envelope();
    cairo_clip(cr);
    for (int i = -2; i <= 2; i += 2) {
        ellipse(cr, cx + i * s * 0.13, cy, s * 0.09, s * 0.8);
        fillWith(cr, b);
    }
    ellipse(cr, cx - s * 0.2, cy - s * 0.3, s * 0.12, s * 0.22);
    fillWith(cr, { 1, 1, 1, 0.3 });
    cairo_restore(cr);
    cairo_move_to(cr, cx - s * 0.12, cy + s * 0.72);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.9);
    cairo_move_to(cr, cx + s * 0.12, cy + s * 0.72);
    cairo_line_to(cr, cx + s * 0.1, cy + s * 0.9);
    strokeWith(cr, hex(0x5d4037), std::max(1.0, s * 0.02));
    roundedRect(cr, cx - s * 0.12, cy + s * 0.9, s * 0.24, s * 0.16, s * 0.03);
    fillWith(cr, hex(0xa1683a));
}

void kite(cairo_t* cr, double cx, double cy, double s, Colour a, Colour b, double tailX, double tailY)
{
    cairo_move_to(cr, cx, cy + s * 0.6);
    // The control points sit on opposite sides of the midpoint, giving an S bend. Their offsets
    // are fixed pixels and do not scale with s.
    cairo_curve_to(cr, (cx + tailX) / 2 + 30, (cy + tailY) / 2 - 20, (cx + tailX) / 2 - 30,
        (cy + tailY) / 2 + 20, tailX, tailY);
    strokeWith(cr, hex(0x616161), 1.5);
    const double pts[4][2] = { { 0, -0.6 }, { 0.4, 0 }, { 0, 0.6 }, { -0.4, 0 } };
    for (int q = 0; q < 4; ++q) {
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + pts[q][0] * s, cy + pts[q][1] * s);
        cairo_line_to(cr, cx + pts[(q + 1) % 4][0] * s, cy + pts[(q + 1) % 4][1] * s);
        cairo_close_path(cr);
        fillWith(cr, q % 2 ? a : b);
    }
    for (int i = 1; i <= 3; ++i) {
        // Halving t puts the bows at 1/8, 1/4 and 3/8 of the straight line from the kite's lower
        // tip to the tail's end.
        const double t = i / 4.0;
        const double bx = cx + (tailX - cx) * t * 0.5, by = cy + s * 0.6 + (tailY - cy - s * 0.6) * t * 0.5;
        cairo_move_to(cr, bx - 6, by - 4);
        cairo_line_to(cr, bx + 6, by + 4);
        // The corners are visited crosswise, so the outline crosses itself and fills as two
        // triangles meeting in the middle.
        cairo_line_to(cr, bx + 6, by - 4);
        cairo_line_to(cr, bx - 6, by + 4);
        cairo_close_path(cr);
        fillWith(cr, i % 2 ? a : b);
    }
}

void birds(cairo_t* cr, double x0, double y0, double x1, double y1, int count, Colour colour, Random& random)
{
    for (int i = 0; i < count; ++i) {
        const double x = random.uniform(x0, x1), y = random.uniform(y0, y1), w = random.uniform(9, 16);
        cairo_move_to(cr, x - w, y);
        // w is the length of one wing, so a bird is 18 to 32 pixels wide. Both wings meet at (x,
        // y), and the whole flock shares one stroke.
        cairo_curve_to(cr, x - w * 0.5, y - w * 0.7, x, y - w * 0.35, x, y);
        cairo_curve_to(cr, x, y - w * 0.35, x + w * 0.5, y - w * 0.7, x + w, y);
    }
    strokeWith(cr, colour, 2.5);
}

}
