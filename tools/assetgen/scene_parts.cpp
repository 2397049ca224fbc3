/*
 * Paints a pitched-roof house, a standing figure and a brick-fronted building straight onto the
 * caller's cairo context. Each measures from a ground line and lays its shapes back to front, so
 * walls come before the windows and trim that cover them. They keep no state between calls; what
 * varies comes from the caller's Random, and a larger front has more windows and so makes more
 * draws.
 */
#include "scene_parts.h"
#include "detail.h"

namespace assetgen {

void house(cairo_t* cr, double x, double baseY, double w, double h, Colour wall, Colour roof, bool lit,
    Random& random)
{
    cairo_rectangle(cr, x, baseY - h, w, h);
    fillWith(cr, wall);
    cairo_move_to(cr, x - 8, baseY - h);
    cairo_line_to(cr, x + w / 2, baseY - h - w * 0.45);
    cairo_line_to(cr, x + w + 8, baseY - h);
    cairo_close_path(cr);
    fillWith(cr, roof);
    // With w = 100 the columns start at x + 10, 36 and 62, and the next, 88, fails the limit of
    // 82. The limits keep a 14 by 18 pane inside the wall.
    for (double wy = baseY - h + 14; wy < baseY - 24; wy += 30)
        for (double wx = x + 10; wx < x + w - 18; wx += 26) {
            cairo_rectangle(cr, wx, wy, 14, 18);
            // An unlit house short-circuits here and draws nothing from random.
            fillWith(cr, lit && random.chance(0.65) ? hex(0xffe082) : shade(wall, -0.35));
        }
}

void person(cairo_t* cr, double x, double groundY, double h, Colour shirt, Colour skin)
{
    roundedRect(cr, x - h * 0.12, groundY - h * 0.45, h * 0.09, h * 0.45, 4);
    roundedRect(cr, x + h * 0.03, groundY - h * 0.45, h * 0.09, h * 0.45, 4);
    fillWith(cr, hex(0x37474f));
    // The shirt reaches down to 0.40 h, covering the tops of the legs at 0.45 h so no gap opens.
    roundedRect(cr, x - h * 0.17, groundY - h * 0.82, h * 0.34, h * 0.42, h * 0.1);
    fillWith(cr, shirt);
    circle(cr, x, groundY - h * 0.92, h * 0.11);
    fillWith(cr, skin);
}

void building(cairo_t* cr, double x, double top, double w, double groundY, Colour wall, Random& random)
{
    cairo_rectangle(cr, x, top, w, groundY - top);
    fillWith(cr, wall);
    // Bricks of the wall's own colour, each a shade off, so the whole front is finely patterned.
    cairo_save(cr);
    cairo_rectangle(cr, x, top, w, groundY - top);
    cairo_clip(cr);
    brickWall(cr, { x, top, x + w, groundY }, 18, 9, wall, random);
    // Lifts the clip before the cornice, which reaches 4 beyond the wall on both sides and would
    // otherwise be cut off.
    cairo_restore(cr);
    cairo_rectangle(cr, x - 4, top - 10, w + 8, 12);
    fillWith(cr, shade(wall, -0.3));
    for (double wy = top + 20; wy < groundY - 120; wy += 56)
        for (double wx = x + 14; wx < x + w - 30; wx += 40) {
            cairo_rectangle(cr, wx, wy, 24, 34);
            fillWith(cr, random.chance(0.3) ? hex(0xfff59d) : hex(0x90caf9));
            cairo_rectangle(cr, wx - 3, wy + 34, 30, 5);
            fillWith(cr, shade(wall, -0.25));
            // Curtains in some windows, flower boxes under many.
            if (random.chance(0.5)) {
                cairo_rectangle(cr, wx, wy, 7, 34);
                cairo_rectangle(cr, wx + 17, wy, 7, 34);
                fillWith(cr, hex(produceColours[random.range(0, 6)]));
            }
            if (random.chance(0.7)) {
                const Colour petals[]
                    = { hex(produceColours[random.range(0, 6)]), hex(0xffffff), hex(0xf48fb1) };
                const Colour leaves[] = { hex(0x43a047), hex(0x7cb342) };
                leafMass(cr, { wx - 2, wy + 26, wx + 26, wy + 34 }, 14, 7, leaves, random);
                flowerField(cr, { wx, wy + 26, wx + 24, wy + 32 }, 5, 3, petals, random);
            }
        }
}

}
