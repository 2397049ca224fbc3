// The objects the letters hide in, one painter per style. Each covers its letter's whole box
// with the hiding colour and its weave, and keeps its decoration (tassels, lids, pins, rims) in
// the margin around the box, so what lies under the letter is the same in every style.
#include "hideouts.h"
#include "scenery.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Edges in picture pixels with y growing downward, so y0 is the top edge and y1 the bottom one.
struct Box {
    double x0, y0, x1, y1;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

Box letterBox(const Hideout& p)
{
    return { p.left, p.top, p.left + p.width, p.top + p.height };
}

// The letter's box widened by its reach on each side. With left 100, width 40, reachLeft 12 and
// reachRight 5 it runs from x 88 to 145. keepClearOf never takes a reach below zero, so this box
// contains the letter's box.
Box outerBox(const Hideout& p)
{
    return { p.left - p.reachLeft, p.top - p.reachUp, p.left + p.width + p.reachRight,
        p.top + p.height + p.reachDown };
}

// The largest corner radius whose rounding still covers the letter's box.
double coveringRadius(const Hideout& p, double wanted)
{
    // A corner of radius r cuts the diagonal at r * (1 - 1/sqrt(2)) in from both edges, and that
    // point must not pass the letter's corner. The smallest reach stands for all four corners: 12
    // allows a radius up to about 40.9, 4 about 13.6, and 0 forces square corners.
    const double reach = std::min({ p.reachLeft, p.reachRight, p.reachUp, p.reachDown });
    return std::min(wanted, reach / (1 - M_SQRT1_2));
}

// The body's outline, which the shadow and the fill share.
void shape(cairo_t* cr, PropStyle style, const Hideout& p)
{
    // Only builds the path and paints nothing. Callers run it again whenever a fill, clip or
    // stroke has used the path up.
    const Box o = outerBox(p);
    switch (style) {
    case PropStyle::Cushion:
        roundedRect(cr, o.x0, o.y0, o.width(), o.height(), coveringRadius(p, 22));
        break;
    case PropStyle::Jar:
        roundedRect(cr, o.x0, o.y0, o.width(), o.height(), coveringRadius(p, 14));
        break;
    case PropStyle::Lantern:
    case PropStyle::LeafPile:
        // At the full reach of 12 the wanted 40 just fits under the covering limit; any shorter
        // reach tightens the curve.
        roundedRect(cr, o.x0, o.y0, o.width(), o.height(), coveringRadius(p, 40));
        break;
    case PropStyle::Bush: {
        roundedRect(cr, o.x0 + 3, o.y0 + 3, o.width() - 6, o.height() - 6, coveringRadius(p, 10));
        // Leafy bumps along the rim, kept inside the reach.
        const double r = 6;
        // Centres 10 apart with radius 6 make neighbouring bumps overlap by 2, so the rim has no
        // gaps between them.
        for (double x = o.x0 + r; x <= o.x1 - r; x += 10) {
            circle(cr, x, o.y0 + r, r);
            circle(cr, x, o.y1 - r, r);
        }
        for (double y = o.y0 + r; y <= o.y1 - r; y += 10) {
            circle(cr, o.x0 + r, y, r);
            circle(cr, o.x1 - r, y, r);
        }
        break;
    }
    case PropStyle::Towel:
    case PropStyle::Crate:
    case PropStyle::Poster:
    case PropStyle::Block:
    case PropStyle::PaintCan:
        roundedRect(cr, o.x0, o.y0, o.width(), o.height(), coveringRadius(p, 3));
        break;
    }
}

// The margin strips of the outer box left and right of the letter's box.
void sideBands(cairo_t* cr, const Hideout& p, double width, Colour colour)
{
    const Box o = outerBox(p), b = letterBox(p);
    // A band starts 1 inside the outer edge, so taking that 1 off the reach stops it at the
    // letter's box. A reach of 4 leaves 3 of band; a reach of 2 leaves 1, which is too thin and is
    // skipped.
    const double left = std::min(width, b.x0 - o.x0 - 1), right = std::min(width, o.x1 - b.x1 - 1);
    if (left > 1)
        cairo_rectangle(cr, o.x0 + 1, o.y0 + 2, left, o.height() - 4);
    if (right > 1)
        cairo_rectangle(cr, o.x1 - 1 - right, o.y0 + 2, right, o.height() - 4);
    fillWith(cr, colour);
}

// Runs last, over the finished body. Only the Bush case draws from `random`, which the whole
// picture shares, so changing its number of draws shifts the blossoms of every later bush.
void decorate(cairo_t* cr, PropStyle style, const Hideout& p, Colour c, Random& random)
{
    const Box o = outerBox(p), b = letterBox(p);
    const double cx = (o.x0 + o.x1) / 2;
    switch (style) {
    case PropStyle::Cushion:
        // Piping inside the rim and tassels at the corners.
        roundedRect(cr, o.x0 + 2.5, o.y0 + 2.5, o.width() - 5, o.height() - 5, coveringRadius(p, 22) - 2);
        strokeWith(cr, withAlpha(shade(c, 0.45), 0.8), 1.5);
        // The four circles gather in one path for a single fill. Centred 2 inside the corner with
        // radius 3, each sticks out 1 past the edge.
        for (double x : { o.x0 + 2, o.x1 - 2 })
            for (double y : { o.y0 + 2, o.y1 - 2 })
                circle(cr, x, y, 3);
        fillWith(cr, shade(c, -0.3));
        break;
    case PropStyle::Bush:
        // Small blossoms in the leaves around the letter.
        for (int i = 0; i < 6; ++i) {
            const double x = random.uniform(o.x0 + 2, o.x1 - 2);
            // Half the blossoms go above the letter and half below. The max and min keep each
            // range at least 0.5 long when the reach is small: with reachUp 0, y is drawn from
            // o.y0 + 1 to o.y0 + 1.5.
            const double y = random.chance(0.5) ? random.uniform(o.y0 + 1, std::max(o.y0 + 1.5, b.y0 - 1))
                                                : random.uniform(std::min(b.y1 + 1, o.y1 - 1.5), o.y1 - 1);
            flower(cr, x, y, 4, hex(0xfff8e1), hex(0xffca28), 5);
        }
        break;
    case PropStyle::Towel:
        sideBands(cr, p, 4, withAlpha(hex(0xffffff), 0.85));
        // The fringe, a 3 pixel thread every 4 pixels down both sides, lies outside the outer box.
        for (double y = o.y0 + 3; y < o.y1 - 2; y += 4) {
            cairo_move_to(cr, o.x0, y);
            cairo_line_to(cr, o.x0 - 3, y);
            cairo_move_to(cr, o.x1, y);
            cairo_line_to(cr, o.x1 + 3, y);
        }
        strokeWith(cr, shade(c, 0.3), 1.2);
        break;
    case PropStyle::Crate:
        sideBands(cr, p, 5, shade(c, -0.25));
        for (double x : { o.x0 + 3, o.x1 - 3 })
            for (double y : { o.y0 + 4, o.y1 - 4 })
                circle(cr, x, y, 1.3);
        fillWith(cr, hex(0x424242));
        break;
    case PropStyle::LeafPile:
        // A stalk at the top and the leaf's rim lighter.
        cairo_move_to(cr, cx, o.y0 + 3);
        cairo_curve_to(cr, cx + 2, o.y0 - 2, cx + 5, o.y0 - 5, cx + 8, o.y0 - 7);
        strokeWith(cr, shade(c, -0.4), 2);
        break;
    case PropStyle::Jar: {
        // The lid ends at least 1 above the letter's box. A reachUp of 12 gives the full 7, 4
        // gives 3, and 2 or less gives no lid.
        const double lid = std::min(7.0, b.y0 - o.y0 - 1);
        if (lid > 1) {
            roundedRect(cr, o.x0 + 2, o.y0 - 1, o.width() - 4, lid + 1, 2);
            fillWith(cr, hex(0xb0bec5));
        }
        cairo_move_to(cr, o.x0 + 4, o.y0 + lid + 4);
        cairo_line_to(cr, o.x0 + 4, o.y1 - 6);
        strokeWith(cr, withAlpha(hex(0xffffff), 0.5), 2);
        break;
    }
    case PropStyle::Poster:
        // The 2.5 wide line is centred 1.5 inside the edge, so it covers the strip from 0.25 to
        // 2.75.
        roundedRect(cr, o.x0 + 1.5, o.y0 + 1.5, o.width() - 3, o.height() - 3, 2);
        strokeWith(cr, withAlpha(hex(0xfafafa), 0.9), 2.5);
        circle(cr, cx, o.y0 + 2, 2.5);
        fillWith(cr, hex(0xe53935));
        break;
    case PropStyle::Block:
        sideBands(cr, p, 4, withAlpha(shade(c, 0.3), 0.9));
        break;
    case PropStyle::Lantern: {
        // The cap may touch the letter's box but not enter it. It starts 2 above the outer box,
        // hence the cap + 2 in its height.
        const double cap = std::min(6.0, b.y0 - o.y0);
        if (cap > 1) {
            roundedRect(cr, cx - o.width() * 0.25, o.y0 - 2, o.width() * 0.5, cap + 2, 2);
            fillWith(cr, hex(0xffc107));
        }
        cairo_move_to(cr, cx, o.y0 - 2);
        cairo_line_to(cr, cx, o.y0 - 10);
        strokeWith(cr, hex(0x5d4037), 1.2);
        break;
    }
    case PropStyle::PaintCan: {
        const double rim = std::min(5.0, b.y0 - o.y0);
        if (rim > 1) {
            cairo_rectangle(cr, o.x0, o.y0, o.width(), rim);
            fillWith(cr, hex(0x9e9e9e));
        }
        // A drip of paint running down one side.
        const double x = o.x1 + 1;
        cairo_move_to(cr, x - 3, o.y0 + rim);
        cairo_line_to(cr, x - 3, o.y0 + rim + 14);
        strokeWith(cr, c, 3);
        break;
    }
    }
}

}

void paintPropShadow(cairo_t* cr, PropStyle style, const Hideout& place)
{
    cairo_save(cr);
    // The offset moves the whole outline right and down, and the restore keeps it from reaching
    // later painting. paintHideouts paints all shadows first, as one painted later would darken a
    // neighbouring object.
    cairo_translate(cr, 2, 3);
    shape(cr, style, place);
    fillWith(cr, { 0, 0, 0, 0.25 });
    cairo_restore(cr);
}

void paintProp(cairo_t* cr, PropStyle style, const Hideout& place, Colour colour, Random& random)
{
    const Box o = outerBox(place);
    shape(cr, style, place);
    verticalGradient(cr, o.y0, o.y1, shade(colour, 0.06), shade(colour, -0.06));
    // The path is kept because paintSpots clips to it.
    cairo_fill_preserve(cr);
    // The spots are seeded by the letter alone and placed from its box's corner, so they move with
    // the letter.
    paintSpots(cr, letterSpots(place.letter, place.width, place.height), place.left, place.top, colour, 0);
    // Clipping consumed the path, and cairo_restore does not bring it back, so the outline is
    // rebuilt here and again before the stroke.
    shape(cr, style, place);
    // This phase makes a stripe pass through the letter box's top-left corner, where x - y is left
    // - top. For left 103 and top 58 that is 45, so the phase is 3. A negative remainder works
    // too, since weave rounds its start down. The extra 2 on each side puts the stripe ends
    // outside the clip.
    weave(cr, o.x0 - 2, o.y0 - 2, o.x1 + 2, o.y1 + 2, std::fmod(place.left - place.top, weavePitch),
        withAlpha(shade(colour, 0.3), 0.2));
    shape(cr, style, place);
    // The outline comes after the spots and weave, which would otherwise paint over its inner
    // half.
    strokeWith(cr, shade(colour, -0.4), 1.5);
    decorate(cr, style, place, colour, random);
}

}
