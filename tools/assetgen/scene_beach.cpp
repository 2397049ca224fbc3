// Level picture 3: a beach below a hillside village.
#include "detail.h"
#include "pictures.h"
#include "scene_parts.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// Paints a seaside picture through a cairo context in a fixed 1024 by 768 space, working from back
// to front: sky, village hill, sea, sand, beach things, and last the extras in the air and on the
// water. Later shapes cover earlier ones, so moving a block changes what is hidden. The helpers
// build small props around a given point, and the main routine places them. Shapes share the
// context's single current path, so one has to be filled or stroked before an unrelated one is
// begun. The Random passed in varies positions, sizes and colours.
void umbrella(cairo_t* cr, double x, double y, double r, Colour a, Colour b)
{
    // The pole goes down before the canopy so that the canopy hides its upper end. With y = 430
    // and r = 90 it leans 10 to the right and ends at y = 628.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 10, y + r * 2.2);
    strokeWith(cr, hex(0x6d4c41), 5);
    // Six wedges of 30 degrees run from pi to 2 pi, which is the upper half because y grows
    // downwards. They meet at (x, y), but the arc's centre lies 0.3 r lower, so the rim hangs
    // below the meeting point and the underside of the canopy looks peaked. Even wedges take b,
    // odd ones a.
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y + r * 0.3, r, M_PI + i * M_PI / 6, M_PI + (i + 1) * M_PI / 6);
        cairo_close_path(cr);
        fillWith(cr, i % 2 ? a : b);
    }
}

void shell(cairo_t* cr, double x, double y, double s, Colour c)
{
    cairo_move_to(cr, x, y + s * 0.5);
    // Seven rim points, 30 degrees apart, fan out over the hinge point at y + s * 0.5; straight
    // edges between them give the scalloped outline.
    for (int i = 0; i <= 6; ++i) {
        const double a = M_PI + i * M_PI / 6;
        cairo_line_to(cr, x + std::cos(a) * s, y + std::sin(a) * s);
    }
    cairo_close_path(cr);
    fillWith(cr, c);
    // The two outermost rays are left out because they are edges of the outline. The five ribs
    // stop at 0.9 of the radius to stay inside the shell, and are collected in one path for a
    // single stroke.
    for (int i = 1; i < 6; ++i) {
        const double a = M_PI + i * M_PI / 6;
        cairo_move_to(cr, x, y + s * 0.5);
        cairo_line_to(cr, x + std::cos(a) * s * 0.9, y + std::sin(a) * s * 0.9);
    }
    strokeWith(cr, shade(c, -0.3), 1.5);
}

}

void drawBeach(cairo_t* cr, Random& random)
{
    sky(cr, 1024, 768, hex(0x4fc3f7), hex(0xe1f5fe));
    sun(cr, 160, 170, 50, hex(0xffeb3b), 16);
    cloud(cr, 520, 140, 0.8, { 1, 1, 1, 0.9 });
    cloud(cr, 850, 200, 0.6, { 1, 1, 1, 0.85 });
    // The headland behind the bay: a village of little houses climbing a green hill, gardens
    // between them.
    hill(cr, 1024, 768, 170, 30, 1.1, hex(0x8bc34a));
    {
        const Colour greens[] = { hex(0x7cb342), hex(0x558b2f), hex(0x9ccc65), hex(0x33691e) };
        // The greenery and the houses reach a little below y = 300 here; the sea rectangle,
        // painted afterwards from 300 down, trims them to a straight waterline.
        leafMass(cr, { 0, 150, 1024, 310 }, 1800, 12, greens, random);
        const std::uint32_t walls[] = { 0xfff3e0, 0xffe0b2, 0xe1f5fe, 0xfce4ec, 0xfff9c4, 0xd7ccc8 };
        const std::uint32_t roofs[] = { 0xd84315, 0x1e88e5, 0x6d4c41, 0xc62828, 0x00897b };
        for (int row = 0; row < 4; ++row)
            for (double x = random.uniform(-30, 0); x < 1024; x += random.uniform(40, 70)) {
                // Rows are 32 apart with a jitter of 6 either way, so bases in neighbouring rows
                // stay at least 20 apart and a lower row is painted in front of the one above.
                // Steps along a row are at least 40 while houses are at most 40 wide.
                const double w = random.uniform(26, 40), base = 200 + row * 32 + random.uniform(-6, 6);
                // The range limits are tied to the tables: six wall colours (0 to 5) and five roof
                // colours (0 to 4). Change them together.
                house(cr, x, base, w, random.uniform(22, 34), hex(walls[random.range(0, 5)]),
                    hex(roofs[random.range(0, 4)]), false, random);
            }
        const Colour blossom[] = { hex(0xf48fb1), hex(0xfff59d), hex(0xffffff), hex(0xce93d8) };
        flowerField(cr, { 0, 160, 1024, 310 }, 160, 4, blossom, random);
    }
    // Sea with wave bands, a sailing boat and a lighthouse.
    cairo_rectangle(cr, 0, 300, 1024, 200);
    verticalGradient(cr, 300, 500, hex(0x0288d1), hex(0x4dd0e1));
    cairo_fill(cr);
    // Seven bands lie 26 apart, from y = 320 to 476. Adding the band number to the sine's argument
    // shifts each by one radian, so the crests do not line up; one wave is about 251 units long.
    for (int band = 0; band < 7; ++band) {
        const double y = 320 + band * 26;
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= 1024; x += 16)
            cairo_line_to(cr, x, y + std::sin(x / 40 + band) * 4);
        strokeWith(cr, { 1, 1, 1, 0.35 }, 2.5);
    }
    ripples(cr, { 0, 305, 1024, 500 }, 3200, 8, { 1, 1, 1, 0.5 }, withAlpha(hex(0x01579b), 0.55), random);
    // Swimmers, little boats and floats all over the bay.
    for (int i = 0; i < 70; ++i) {
        const double x = random.uniform(0, 1024), y = random.uniform(310, 470);
        const std::uint32_t colours[] = { 0xe53935, 0xfdd835, 0xffffff, 0xff7043, 0x43a047, 0x8e24aa };
        switch (random.range(0, 2)) {
        case 0: // a swimmer's head and arms
            circle(cr, x, y, 4);
            fillWith(cr, hex(random.chance(0.5) ? 0xffcc99 : 0x8d5524));
            cairo_move_to(cr, x - 9, y + 3);
            cairo_line_to(cr, x + 9, y + 3);
            strokeWith(cr, { 1, 1, 1, 0.7 }, 2);
            break;
        case 1: // a rowing boat
            cairo_move_to(cr, x - 12, y);
            cairo_line_to(cr, x + 12, y);
            cairo_line_to(cr, x + 8, y + 6);
            cairo_line_to(cr, x - 8, y + 6);
            cairo_close_path(cr);
            fillWith(cr, hex(colours[random.range(0, 5)]));
            break;
        default: // a float
            circle(cr, x, y, 5);
            circle(cr, x, y, 2.5);
            // The even-odd rule turns the inner circle into a hole. The rule stays set in the
            // context, so it has to go back to winding: cairo_clip obeys it too, and the castle's
            // clip further down is built from overlapping rectangles that would otherwise cancel
            // out where they meet.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillWith(cr, hex(colours[random.range(0, 5)]));
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
    }
    cairo_move_to(cr, 600, 330);
    cairo_line_to(cr, 700, 330);
    cairo_line_to(cr, 685, 350);
    cairo_line_to(cr, 615, 350);
    cairo_close_path(cr);
    fillWith(cr, hex(0x8d5524));
    cairo_move_to(cr, 650, 325);
    cairo_line_to(cr, 650, 230);
    cairo_line_to(cr, 700, 320);
    cairo_close_path(cr);
    fillWith(cr, hex(0xffffff));
    // The two sails stand 5 units apart, and that gap takes the place of a mast.
    cairo_move_to(cr, 645, 325);
    cairo_line_to(cr, 645, 250);
    cairo_line_to(cr, 605, 320);
    cairo_close_path(cr);
    fillWith(cr, hex(0xe53935));
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 900, 200 + i * 20, 40, 20);
        fillWith(cr, i % 2 ? hex(0xffffff) : hex(0xe53935));
    }
    cairo_rectangle(cr, 895, 185, 50, 15);
    fillWith(cr, hex(0x37474f));
    // Sand with towels, umbrellas, castle, shells and a crab.
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 300, 440, 700, 500, 1024, 460);
    cairo_line_to(cr, 1024, 768);
    cairo_line_to(cr, 0, 768);
    cairo_close_path(cr);
    verticalGradient(cr, 440, 768, hex(0xffe0a3), hex(0xf5c16c));
    cairo_fill(cr);
    speckles(cr, 0, 470, 1024, 768, 300, 2.5, hex(0xd9a54e), hex(0xfff3d0), random);
    {
        const Colour stones[] = { hex(0xd7ccc8), hex(0xbcaaa4), hex(0xffe0b2), hex(0xa1887f), hex(0xfff8e1),
            hex(0x8d6e63), hex(0x90a4ae) };
        pebbles(cr, { 0, 470, 1024, 720 }, 1500, 6, stones, random);
    }
    umbrella(cr, 240, 430, 90, hex(0xe53935), hex(0xffffff));
    umbrella(cr, 800, 440, 80, hex(0x1e88e5), hex(0xfdd835));
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Translating before rotating turns each towel about its own centre; the other way round,
        // the centre would swing about the canvas corner. The angles are -0.15, -0.03 and 0.09
        // radians. Without the restore, everything after would be drawn in the turned frame.
        cairo_translate(cr, 120 + i * 320, 600 + (i % 2) * 40);
        cairo_rotate(cr, -0.15 + i * 0.12);
        cairo_rectangle(cr, -90, -30, 180, 60);
        fillWith(cr, hex(i == 1 ? 0x8a5cc9 : 0x26a69a));
        for (int s = 0; s < 5; ++s) {
            cairo_rectangle(cr, -90 + s * 40, -30, 18, 60);
            fillWith(cr, withAlpha(hex(0xffffff), 0.5));
        }
        cairo_restore(cr);
    }
    // Sand castle.
    cairo_rectangle(cr, 430, 480, 160, 80);
    fillWith(cr, hex(0xe0a85a));
    // Towers start at x = 430, 490 and 550, so the last ends at 590, flush with the base. Each
    // dips 10 units into the base and its battlements dip 2 into the tower, which avoids seams.
    for (int t = 0; t < 3; ++t) {
        cairo_rectangle(cr, 430 + t * 60, 430, 40, 60);
        fillWith(cr, hex(0xd49a4a));
        for (int c = 0; c < 3; ++c)
            cairo_rectangle(cr, 430 + t * 60 + c * 15, 420, 10, 12);
        fillWith(cr, hex(0xd49a4a));
    }
    // Wet sand moulded in pails: each layer and every pat of the spade shows.
    {
        cairo_save(cr);
        // The base and three tower bars form one clip that holds the grains and layer lines. Lines
        // above y = 480 therefore show on the towers and not in the gaps between them. A clip can
        // only shrink, so the save and restore pair is what lifts it.
        cairo_rectangle(cr, 430, 480, 160, 80);
        for (int t = 0; t < 3; ++t)
            cairo_rectangle(cr, 430 + t * 60, 420, 40, 70);
        cairo_clip(cr);
        const Colour sand[] = { hex(0xc8893d), hex(0xe8b872), hex(0xb97a30), hex(0xf0c98a) };
        pebbles(cr, { 425, 415, 595, 565 }, 260, 4, sand, random);
        for (double y = 430; y < 560; y += 12) {
            cairo_move_to(cr, 430, y + random.uniform(-2, 2));
            cairo_line_to(cr, 590, y + random.uniform(-2, 2));
        }
        strokeWith(cr, withAlpha(hex(0x9c6426), 0.5), 1.5);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, 495, 520, 30, 40);
    fillWith(cr, hex(0x8d6e63));
    cairo_move_to(cr, 510, 430);
    cairo_line_to(cr, 510, 390);
    strokeWith(cr, hex(0x5d4037), 3);
    cairo_move_to(cr, 510, 390);
    cairo_line_to(cr, 540, 400);
    cairo_line_to(cr, 510, 410);
    cairo_close_path(cr);
    fillWith(cr, hex(0xe53935));
    const std::uint32_t shells[] = { 0xf8bbd0, 0xffccbc, 0xfff9c4, 0xd7ccc8 };
    for (int i = 0; i < 16; ++i)
        shell(cr, random.uniform(30, 1000), random.uniform(520, 740), random.uniform(10, 18),
            hex(shells[i % 4]));
    // Bucket and spade, beach ball, starfish, crab.
    cairo_move_to(cr, 680, 560);
    cairo_line_to(cr, 740, 560);
    cairo_line_to(cr, 730, 630);
    cairo_line_to(cr, 690, 630);
    cairo_close_path(cr);
    fillWith(cr, hex(0xfdd835));
    circle(cr, 380, 690, 34);
    fillWith(cr, hex(0xffffff));
    // Three coloured wedges of 60 degrees start every 120 degrees, leaving three white ones of the
    // disc between them.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 380, 690);
        cairo_arc(cr, 380, 690, 34, i * 2 * M_PI / 3, i * 2 * M_PI / 3 + M_PI / 3);
        cairo_close_path(cr);
        fillWith(cr, hex(i == 0 ? 0xe53935 : (i == 1 ? 0x1e88e5 : 0x43a047)));
    }
    for (int i = 0; i < 4; ++i) {
        star(cr, random.uniform(50, 980), random.uniform(520, 740), 18, 8, 5, random.uniform(0, 1));
        fillWith(cr, hex(0xff7043));
    }
    ellipse(cr, 940, 640, 30, 20);
    fillWith(cr, hex(0xe53935));
    for (int side = -1; side <= 1; side += 2) {
        circle(cr, 940 + side * 36, 620, 10);
        fillWith(cr, hex(0xe53935));
        circle(cr, 940 + side * 8, 620, 5);
        fillWith(cr, hex(0x222222));
    }
    // Things in the air and on the water: gulls, a kite, a balloon, buoys, rings and a dolphin.
    birds(cr, 280, 110, 980, 280, 9, hex(0x455a64), random);
    kite(cr, 400, 170, 70, hex(0xfdd835), hex(0xe53935), 250, 430);
    hotAirBalloon(cr, 790, 190, 100, hex(0x8e24aa), hex(0xffb300));
    cloud(cr, 660, 110, 0.5, { 1, 1, 1, 0.85 });
    for (int i = 0; i < 4; ++i) {
        const double x = 80 + i * 240, y = 360 + (i % 2) * 50;
        circle(cr, x, y, 13);
        fillWith(cr, hex(i % 2 ? 0xff7043 : 0xfdd835));
        cairo_rectangle(cr, x - 13, y - 3, 26, 6);
        fillWith(cr, hex(0xffffff));
    }
    circle(cr, 330, 410, 22);
    circle(cr, 330, 410, 11);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillWith(cr, hex(0xff4081));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, 460, 360);
    cairo_curve_to(cr, 490, 310, 560, 300, 590, 350);
    cairo_curve_to(cr, 560, 330, 520, 335, 500, 360);
    cairo_close_path(cr);
    fillWith(cr, hex(0x607d8b));
    // The fin's base lies just inside the curve of the back, so no gap opens between the two.
    cairo_move_to(cr, 530, 322);
    cairo_line_to(cr, 540, 300);
    cairo_line_to(cr, 552, 320);
    cairo_close_path(cr);
    fillWith(cr, hex(0x546e7a));
    // The exclusive or flips the low six bits of red and leaves green and blue alone, giving the
    // fish tints related to the shells: 0xf8bbd0 becomes 0xc7bbd0.
    for (int i = 0; i < 5; ++i)
        fish(cr, random.uniform(60, 980), random.uniform(380, 470), random.uniform(24, 36),
            hex(shells[i % 4] ^ 0x3f0000), hex(0xff8a65));
}

}
