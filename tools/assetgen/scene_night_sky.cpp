// Level picture 9: a night sky over a little town.
#include "detail.h"
#include "pictures.h"
#include "scene_parts.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

// Layers go down back to front on a 1024 by 768 picture, so statement order is stacking order.
void drawNightSky(cairo_t* cr, Random& random)
{
    sky(cr, 1024, 768, hex(0x283a7a), hex(0x6a5fb0));
    // Milky band, stars of every size, a crescent moon, planets and a comet.
    cairo_move_to(cr, 0, 420);
    // The upper edge runs rightwards and the lower one comes back; they stand 140 apart at both
    // sides (420 to 560, then 80 to 220).
    cairo_curve_to(cr, 300, 200, 700, 300, 1024, 80);
    cairo_line_to(cr, 1024, 220);
    cairo_curve_to(cr, 700, 420, 300, 330, 0, 560);
    cairo_close_path(cr);
    fillWith(cr, { 0.7, 0.6, 1.0, 0.12 });
    for (int i = 0; i < 260; ++i) {
        const double x = random.uniform(0, 1024), y = random.uniform(0, 600), r = random.uniform(0.8, 2.4);
        circle(cr, x, y, r);
        fillWith(cr, mix(hex(0xffffff), hex(0xfff59d), random.uniform()));
    }
    const std::uint32_t starColours[] = { 0xfff176, 0xffffff, 0x80deea, 0xf48fb1, 0xffcc80 };
    for (int i = 0; i < 40; ++i) {
        const double x = random.uniform(20, 1000), y = random.uniform(110, 600), r = random.uniform(6, 14);
        star(cr, x, y, r, r * 0.42, 5, random.uniform(0, 1));
        fillWith(cr, hex(starColours[i % 5]));
    }
    // The crescent: a full disc with an offset disc cut out of it, then a soft halo.
    radialGradient(cr, 860, 200, 150, { 1, 0.95, 0.7, 0.25 }, { 1, 0.95, 0.7, 0 });
    circle(cr, 860, 200, 150);
    cairo_fill(cr);
    // The group gives the moon its own surface, so the CLEAR below erases part of the disc and not
    // the sky behind it. Popping the group also restores the operator, so later drawing blends
    // normally.
    cairo_push_group(cr);
    circle(cr, 860, 200, 70);
    radialGradient(cr, 830, 230, 90, hex(0xfffbe0), hex(0xffe58a));
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cutting disc sits 33 right and 22 up, about 39.7 from the moon's centre, leaving a
    // crescent 70 - (62 - 39.7) = 47.7 thick at the lower left.
    circle(cr, 893, 178, 62);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    circle(cr, 300, 180, 34);
    fillWith(cr, hex(0xff8a65));
    ellipse(cr, 300, 180, 56, 10);
    strokeWith(cr, hex(0xffccbc), 4);
    circle(cr, 600, 420, 22);
    fillWith(cr, hex(0x4dd0e1));
    cairo_move_to(cr, 420, 300);
    cairo_line_to(cr, 560, 240);
    cairo_line_to(cr, 425, 312);
    cairo_close_path(cr);
    fillWith(cr, { 1, 1, 1, 0.35 });
    // The head hides the tail's blunt end, whose corners lie 6 and about 7.8 from this centre.
    circle(cr, 420, 306, 8);
    fillWith(cr, hex(0xffffff));
    // Constellation lines.
    double px = 120, py = 300;
    for (int i = 0; i < 6; ++i) {
        const double nx = px + random.uniform(40, 90), ny = py + random.uniform(-50, 50);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, nx, ny);
        px = nx;
        py = ny;
    }
    // One stroke for all six segments keeps the translucent joints from doubling up and showing
    // brighter.
    strokeWith(cr, { 1, 1, 1, 0.3 }, 1.5);
    // Moonlit clouds drifting across, a rocket on its way, and kites of stars.
    cloud(cr, 660, 300, 0.9, withAlpha(hex(0x5c6bc0), 0.75));
    cloud(cr, 180, 420, 0.7, withAlpha(hex(0x5c6bc0), 0.7));
    cloud(cr, 900, 440, 0.6, withAlpha(hex(0x7986cb), 0.6));
    cairo_save(cr);
    // The rocket is drawn around its own origin: (0, 0) lands on (470, 170) and the turn of 0.7
    // radians pivots there. The restore afterwards keeps both from moving the lanterns and the
    // town.
    cairo_translate(cr, 470, 170);
    cairo_rotate(cr, 0.7);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 0, 46 + i * 12, 9 - i * 2, 14);
        fillWith(cr, hex(i == 0 ? 0xffeb3b : 0xff7043));
    }
    cairo_move_to(cr, -16, 34);
    cairo_line_to(cr, -24, 52);
    cairo_line_to(cr, 24, 52);
    cairo_line_to(cr, 16, 34);
    cairo_close_path(cr);
    fillWith(cr, hex(0xe53935));
    ellipse(cr, 0, 0, 16, 40);
    fillWith(cr, hex(0xeceff1));
    circle(cr, 0, -6, 7);
    fillWith(cr, hex(0x4fc3f7));
    cairo_restore(cr);

    // The night of the lantern festival: paper lanterns rising over the town among the stars.
    {
        const Colour lights[] = { hex(0xfff176), hex(0xffffff), hex(0x80deea), hex(0xf48fb1), hex(0xffcc80) };
        starField(cr, { 0, 90, 1024, 600 }, 1400, 9, lights, random);
        for (int i = 0; i < 160; ++i) {
            const double lx = random.uniform(0, 1024), ly = random.uniform(100, 600),
                         s = random.uniform(5, 10);
            roundedRect(cr, lx - s / 2, ly - s * 0.7, s, s * 1.4, s * 0.4);
            fillWith(cr, mix(hex(0xffa726), hex(0xffe082), random.uniform()));
            // The dark strip ends flush with the paper: for s = 10 the body spans ly - 7 to ly + 7
            // and the strip ly + 5.5 to ly + 7.
            cairo_rectangle(cr, lx - s / 2, ly + s * 0.55, s, s * 0.15);
            fillWith(cr, hex(0xbf360c));
        }
    }
    // Rooftops of a sleeping town with lit windows.
    hill(cr, 1024, 768, 580, 14, 2.0, hex(0x1b2a5e));
    const std::uint32_t walls[] = { 0x3949ab, 0x5c6bc0, 0x283593, 0x7986cb };
    double x = -10;
    while (x < 1024) {
        const double w = random.uniform(70, 130), h = random.uniform(90, 200);
        house(cr, x, 720, w, h, hex(walls[random.range(0, 3)]), hex(0x1a237e), true, random);
        // Roofs overhang by 8 on each side, so a gap under 16 lets the next house's eaves cover
        // this one's.
        x += w + random.uniform(4, 16);
    }
    // Starts 20 above the houses' base line of 720, so their feet sink into the dark ground.
    cairo_rectangle(cr, 0, 700, 1024, 68);
    fillWith(cr, hex(0x101a40));
    pineTree(cr, 80, 720, 180, hex(0x0f2f2f));
    pineTree(cr, 960, 720, 200, hex(0x0f2f2f));
}

}
