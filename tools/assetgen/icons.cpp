/*
 * Draws the button pictograms as cairo paths measured in fractions of the side s around the
 * origin. drawIcon moves the origin to the icon's centre and picks a case, which builds a path,
 * often through one of the shape functions, and hands it to fillShape or strokes it. The shape
 * functions only add to the current path, so the path must be empty when they start and be painted
 * before the next part begins. Line joins, caps and the moved origin last until the closing
 * restore.
 */
#include "icons.h"

#include <cmath>

namespace assetgen {

namespace {

void playShape(cairo_t* cr, double s)
{
    cairo_move_to(cr, -0.28 * s, -0.36 * s);
    cairo_line_to(cr, 0.4 * s, 0);
    cairo_line_to(cr, -0.28 * s, 0.36 * s);
    cairo_close_path(cr);
}

// The outline runs clockwise from the roof's tip. The door is a notch open at the bottom, not a
// second path, so the fill rule does not matter.
void homeShape(cairo_t* cr, double s)
{
    cairo_move_to(cr, 0, -0.42 * s);
    cairo_line_to(cr, 0.44 * s, -0.02 * s);
    cairo_line_to(cr, 0.3 * s, -0.02 * s);
    cairo_line_to(cr, 0.3 * s, 0.38 * s);
    cairo_line_to(cr, 0.08 * s, 0.38 * s);
    cairo_line_to(cr, 0.08 * s, 0.14 * s);
    cairo_line_to(cr, -0.08 * s, 0.14 * s);
    cairo_line_to(cr, -0.08 * s, 0.38 * s);
    cairo_line_to(cr, -0.3 * s, 0.38 * s);
    cairo_line_to(cr, -0.3 * s, -0.02 * s);
    cairo_line_to(cr, -0.44 * s, -0.02 * s);
    cairo_close_path(cr);
}

// The body ends at x = 0.02 s, which leaves the right side free for the sound arcs or the cross.
void speakerShape(cairo_t* cr, double s)
{
    cairo_move_to(cr, -0.42 * s, -0.13 * s);
    cairo_line_to(cr, -0.22 * s, -0.13 * s);
    cairo_line_to(cr, 0.02 * s, -0.36 * s);
    cairo_line_to(cr, 0.02 * s, 0.36 * s);
    cairo_line_to(cr, -0.22 * s, 0.13 * s);
    cairo_line_to(cr, -0.42 * s, 0.13 * s);
    cairo_close_path(cr);
}

void arrowShape(cairo_t* cr, double s, bool right)
{
    // Mirrors x only, so both arrows come from one list of points.
    const double d = right ? 1 : -1;
    cairo_move_to(cr, -0.36 * s * d, -0.12 * s);
    cairo_line_to(cr, 0.02 * s * d, -0.12 * s);
    cairo_line_to(cr, 0.02 * s * d, -0.34 * s);
    cairo_line_to(cr, 0.4 * s * d, 0);
    cairo_line_to(cr, 0.02 * s * d, 0.34 * s);
    cairo_line_to(cr, 0.02 * s * d, 0.12 * s);
    cairo_line_to(cr, -0.36 * s * d, 0.12 * s);
    cairo_close_path(cr);
}

void birdShape(cairo_t* cr, double s)
{
    // A small round songbird facing right: body, raised wing, tail and beak.
    cairo_move_to(cr, -0.42 * s, -0.2 * s);
    cairo_curve_to(cr, -0.2 * s, -0.02 * s, 0.0, 0.0, 0.08 * s, -0.02 * s);
    cairo_curve_to(cr, 0.02 * s, -0.3 * s, 0.26 * s, -0.4 * s, 0.36 * s, -0.26 * s);
    cairo_line_to(cr, 0.48 * s, -0.3 * s);
    cairo_line_to(cr, 0.4 * s, -0.18 * s);
    cairo_curve_to(cr, 0.42 * s, 0.16 * s, 0.1 * s, 0.38 * s, -0.22 * s, 0.3 * s);
    cairo_curve_to(cr, -0.06 * s, 0.24 * s, 0.02 * s, 0.16 * s, 0.02 * s, 0.14 * s);
    cairo_curve_to(cr, -0.24 * s, 0.16 * s, -0.4 * s, 0.0, -0.42 * s, -0.2 * s);
    cairo_close_path(cr);
}

void bulbShape(cairo_t* cr, double s)
{
    // Without a new subpath the arc would be joined by a line to any current point.
    cairo_new_sub_path(cr);
    // With y pointing down, angles grow clockwise. The arc sweeps 1.44 pi over the top and leaves
    // a gap of 0.56 pi centred on straight down, which the neck's lines close.
    cairo_arc(cr, 0, -0.1 * s, 0.27 * s, M_PI * 0.78, M_PI * 2.22);
    cairo_line_to(cr, 0.12 * s, 0.24 * s);
    cairo_line_to(cr, -0.12 * s, 0.24 * s);
    cairo_close_path(cr);
    roundedRect(cr, -0.13 * s, 0.28 * s, 0.26 * s, 0.07 * s, 0.03 * s);
    roundedRect(cr, -0.1 * s, 0.38 * s, 0.2 * s, 0.06 * s, 0.03 * s);
}

}

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Colour ink)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const Colour edge = { 0, 0, 0, 0.3 };
    // Each icon builds a filled path; some add strokes of their own.
    auto fillShape = [&] {
        // cairo_copy_path gives points in the user space of the moment, so a copy taken after the
        // shift holds y values 0.03 s smaller. Appended under that same shift, it lands where the
        // path was built and is filled dark. Appended after the restore, it lands 0.03 s higher
        // and is filled with ink, leaving the dark edge showing below. For s = 100 the two are 3
        // apart. The order of translate and copy therefore decides which of them moves.
        cairo_save(cr);
        cairo_translate(cr, 0, s * 0.03);
        cairo_path_t* p = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, p);
        fillWith(cr, edge);
        cairo_restore(cr);
        cairo_append_path(cr, p);
        // The copy belongs to this function and is freed only after its second use.
        cairo_path_destroy(p);
        fillWith(cr, ink);
    };
    auto strokeArc = [&](double r, double a0, double a1, double width) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, s * 0.03, r, a0, a1);
        strokeWith(cr, edge, width);
        cairo_arc(cr, 0, 0, r, a0, a1);
        strokeWith(cr, ink, width);
    };
    switch (icon) {
    case Icon::Play:
        playShape(cr, s);
        fillShape();
        break;
    case Icon::Home:
        homeShape(cr, s);
        fillShape();
        break;
    case Icon::Pause:
        roundedRect(cr, -0.28 * s, -0.34 * s, 0.2 * s, 0.68 * s, 0.05 * s);
        roundedRect(cr, 0.08 * s, -0.34 * s, 0.2 * s, 0.68 * s, 0.05 * s);
        fillShape();
        break;
    case Icon::SoundOn:
        speakerShape(cr, s);
        fillShape();
        // Both arcs open 0.8 radians, about 46 degrees, above and below straight right.
        strokeArc(0.2 * s, -0.8, 0.8, 0.07 * s);
        strokeArc(0.36 * s, -0.8, 0.8, 0.07 * s);
        break;
    case Icon::SoundOff:
        speakerShape(cr, s);
        fillShape();
        cairo_new_path(cr);
        cairo_move_to(cr, 0.14 * s, -0.16 * s);
        cairo_line_to(cr, 0.42 * s, 0.16 * s);
        cairo_move_to(cr, 0.42 * s, -0.16 * s);
        cairo_line_to(cr, 0.14 * s, 0.16 * s);
        strokeWith(cr, hex(0xd32f2f), 0.09 * s);
        break;
    case Icon::Hint:
        bulbShape(cr, s);
        fillShape();
        // Five rays fan out 0.55 radians apart, with i = 0 pointing straight up. They share the
        // centre of the bulb's arc and start at 0.36 s, clear of its 0.27 s radius.
        for (int i = -2; i <= 2; ++i) {
            const double a = -M_PI / 2 + i * 0.55;
            cairo_move_to(cr, std::cos(a) * 0.36 * s, -0.1 * s + std::sin(a) * 0.36 * s);
            cairo_line_to(cr, std::cos(a) * 0.46 * s, -0.1 * s + std::sin(a) * 0.46 * s);
        }
        strokeWith(cr, ink, 0.05 * s);
        break;
    case Icon::Restart: {
        // A circular arrow running clockwise, its head at the top pointing right.
        const double r = 0.27 * s, a0 = 0.05 * M_PI, a1 = 1.6 * M_PI;
        // The ring is stroked first so that the head covers its end.
        strokeArc(r, a0, a1, 0.11 * s);
        const double px = std::cos(a1) * r, py = std::sin(a1) * r;
        // (tx, ty) is the direction of travel at the arc's end and (nx, ny) points outward from
        // the centre. At 1.6 pi the travel is about (0.95, 0.31), right and slightly down. The tip
        // lies 0.2 s ahead, and the base reaches 0.17 s to either side of the ring's line.
        const double tx = -std::sin(a1), ty = std::cos(a1);
        const double nx = std::cos(a1), ny = std::sin(a1);
        cairo_move_to(cr, px + tx * 0.2 * s, py + ty * 0.2 * s);
        cairo_line_to(cr, px + nx * 0.17 * s, py + ny * 0.17 * s);
        cairo_line_to(cr, px - nx * 0.17 * s, py - ny * 0.17 * s);
        cairo_close_path(cr);
        fillShape();
        break;
    }
    case Icon::Next:
        arrowShape(cr, s, true);
        fillShape();
        break;
    case Icon::Back:
        arrowShape(cr, s, false);
        fillShape();
        break;
    case Icon::Share:
        // The links are stroked before the three dots, which then cover their ends.
        cairo_move_to(cr, 0.24 * s, -0.24 * s);
        cairo_line_to(cr, -0.22 * s, 0);
        cairo_line_to(cr, 0.24 * s, 0.24 * s);
        strokeWith(cr, ink, 0.07 * s);
        circle(cr, 0.24 * s, -0.24 * s, 0.12 * s);
        circle(cr, -0.22 * s, 0, 0.12 * s);
        circle(cr, 0.24 * s, 0.24 * s, 0.12 * s);
        fillShape();
        break;
    case Icon::Bird:
        birdShape(cr, s);
        fillShape();
        break;
    case Icon::LetterF:
        centredText(cr, "f", 0.04 * s, 0.04 * s, s * 0.8, ink);
        break;
    case Icon::More:
        // Dots of radius 0.1 s set 0.26 s apart leave gaps of 0.06 s.
        for (int i = -1; i <= 1; ++i)
            circle(cr, i * 0.26 * s, 0, 0.1 * s);
        fillShape();
        break;
    }
    cairo_restore(cr);
}

}
