// Level picture 8: a shelf of toys.
#include "detail.h"
#include "pictures.h"
#include "scene_parts.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// baseY is the line the toy stands on and x is its centre. The body's lower edge just touches
// baseY and the ears reach 1.09 s: 163.5 pixels at the s of 150 used below, which fits the 166
// clear pixels between two shelves.
void teddy(cairo_t* cr, double x, double baseY, double s, Colour fur)
{
    circle(cr, x - s * 0.28, baseY - s * 0.95, s * 0.14);
    circle(cr, x + s * 0.28, baseY - s * 0.95, s * 0.14);
    fillWith(cr, shade(fur, -0.1));
    ellipse(cr, x, baseY - s * 0.35, s * 0.36, s * 0.35);
    circle(cr, x, baseY - s * 0.78, s * 0.28);
    fillWith(cr, fur);
    ellipse(cr, x, baseY - s * 0.7, s * 0.12, s * 0.09);
    fillWith(cr, shade(fur, 0.4));
    circle(cr, x - s * 0.1, baseY - s * 0.82, s * 0.035);
    circle(cr, x + s * 0.1, baseY - s * 0.82, s * 0.035);
    circle(cr, x, baseY - s * 0.73, s * 0.04);
    fillWith(cr, hex(0x222222));
}

// Here x is the left edge, not the centre. Blocks 0 and 1 stand side by side on baseY, and block 2
// sits across both, half a block in and one block higher.
void blockStack(cairo_t* cr, double x, double baseY, double s, Random& random)
{
    const char* digits = "123456";
    for (int i = 0; i < 3; ++i) {
        const double bx = x + (i == 2 ? s * 0.5 : i * s * 1.05), by = baseY - (i == 2 ? 2 : 1) * s;
        roundedRect(cr, bx, by, s, s, s * 0.12);
        fillWith(cr, hex(brightPaint[random.range(0, 7)]));
        roundedRect(cr, bx + s * 0.12, by + s * 0.12, s * 0.76, s * 0.76, s * 0.08);
        fillWith(cr, { 1, 1, 1, 0.85 });
        // The digit is passed as a C string, so it needs a terminating zero after it.
        const char t[2] = { digits[random.range(0, 5)], 0 };
        centredText(cr, t, bx + s / 2, by + s / 2, s * 0.5, hex(brightPaint[random.range(0, 7)]));
    }
}

void ball(cairo_t* cr, double x, double y, double r, Colour a, Colour b)
{
    circle(cr, x, y, r);
    fillWith(cr, a);
    // The stripe is a plain rectangle as wide as the ball, so it is clipped to the circle to round
    // its ends. The circle is built again because the fill has used up the first path, and the
    // restore keeps the clip from cutting later drawing.
    cairo_save(cr);
    circle(cr, x, y, r);
    cairo_clip(cr);
    cairo_rectangle(cr, x - r, y - r * 0.25, r * 2, r * 0.5);
    fillWith(cr, b);
    cairo_restore(cr);
    circle(cr, x - r * 0.35, y - r * 0.4, r * 0.2);
    fillWith(cr, { 1, 1, 1, 0.5 });
}

}

void drawToyShelf(cairo_t* cr, Random& random)
{
    cairo_rectangle(cr, 0, 0, 1024, 768);
    fillWith(cr, hex(0xf6c4d4));
    {
        const Colour motifs[]
            = { hex(0xd81b60), hex(0x1e88e5), hex(0xf9a825), hex(0x43a047), hex(0x8e24aa), hex(0xffffff) };
        motifWallpaper(cr, { 0, 0, 1024, 768 }, 12, motifs, random);
    }
    // Three shelves full of toys.
    cairo_rectangle(cr, 0, 90, 1024, 14);
    fillWith(cr, hex(0x8d5a2b));
    for (int shelf = 0; shelf < 3; ++shelf) {
        // The base is the top of the board, at y 300, 490 and 680. The rug, painted later from y
        // 690, covers the lower part of the last board.
        const double base = 300 + shelf * 190;
        cairo_rectangle(cr, 0, base, 1024, 18);
        fillWith(cr, hex(0xa86f3a));
        cairo_rectangle(cr, 0, base + 18, 1024, 6);
        fillWith(cr, { 0, 0, 0, 0.15 });
        // Small toys crowd the back of each shelf: boxes of crayons, puzzles, skittles, tins.
        const Colour smallToys[] = { hex(brightPaint[0]), hex(brightPaint[1]), hex(brightPaint[2]),
            hex(brightPaint[3]), hex(brightPaint[4]), hex(brightPaint[5]), hex(0xffffff) };
        // The 110 row comes before the 60 row, and both before the large toys, since whatever is
        // painted later lies in front.
        smallWares(cr, 0, 1024, base, 110, smallToys, random);
        smallWares(cr, 0, 1024, base, 60, smallToys, random);
        double x = 20 + random.uniform(0, 30);
        // Starting at the shelf number makes the shelves begin with a teddy, blocks and a ball.
        // With x starting at 30, the top shelf places toys at 30, 170, 290, 400, 510, 670, 810 and
        // 930, then stops at 1040.
        int kind = shelf;
        // Each case must advance x, or the loop would not end. Only a toy's start is tested, so
        // the last one can run over the right edge.
        while (x < 960) {
            switch (kind % 5) {
            case 0:
                teddy(cr, x + 60, base, 150, hex(random.chance(0.5) ? 0xc68642 : 0xbcaaa4));
                x += 140;
                break;
            case 1:
                blockStack(cr, x, base, 46, random);
                x += 120;
                break;
            case 2:
                ball(cr, x + 45, base - 45, 45, hex(brightPaint[random.range(0, 7)]), hex(0xffffff));
                x += 110;
                break;
            case 3: {
                // A toy robot.
                roundedRect(cr, x + 10, base - 110, 70, 70, 10);
                fillWith(cr, hex(0x90a4ae));
                roundedRect(cr, x + 20, base - 160, 50, 45, 8);
                fillWith(cr, hex(0xb0bec5));
                circle(cr, x + 35, base - 140, 7);
                circle(cr, x + 55, base - 140, 7);
                fillWith(cr, hex(0xfdd835));
                cairo_rectangle(cr, x + 20, base - 40, 18, 40);
                cairo_rectangle(cr, x + 52, base - 40, 18, 40);
                fillWith(cr, hex(0x607d8b));
                cairo_move_to(cr, x + 45, base - 160);
                cairo_line_to(cr, x + 45, base - 180);
                strokeWith(cr, hex(0x607d8b), 3);
                circle(cr, x + 45, base - 183, 6);
                fillWith(cr, hex(0xe53935));
                x += 110;
                break;
            }
            default: {
                // A toy train engine.
                roundedRect(cr, x, base - 70, 130, 50, 8);
                fillWith(cr, hex(brightPaint[random.range(0, 7)]));
                cairo_rectangle(cr, x + 80, base - 120, 50, 55);
                fillWith(cr, hex(brightPaint[random.range(0, 7)]));
                cairo_rectangle(cr, x + 20, base - 105, 22, 38);
                fillWith(cr, hex(0x37474f));
                for (int w = 0; w < 3; ++w) {
                    circle(cr, x + 22 + w * 42, base - 16, 15);
                    fillWith(cr, hex(0x263238));
                    circle(cr, x + 22 + w * 42, base - 16, 6);
                    fillWith(cr, hex(0xfdd835));
                }
                x += 160;
                break;
            }
            }
            ++kind;
        }
    }
    // Rug and scattered marbles on the floor.
    cairo_rectangle(cr, 0, 690, 1024, 78);
    fillWith(cr, hex(0x7e57c2));
    for (int i = 0; i < 30; ++i) {
        circle(cr, random.uniform(10, 1014), random.uniform(700, 760), random.uniform(5, 9));
        fillWith(cr, hex(brightPaint[random.range(0, 7)]));
    }
    // Kites and a mobile hanging from the top.
    for (int i = 0; i < 5; ++i) {
        // The strings start at y 104, the underside of the top board, and stop 30 above the star's
        // centre, matching the 30 passed to star. Coming last, the stars hang in front of the top
        // shelf's toys.
        const double x = 100 + i * 200, y = 160 + (i % 2) * 30;
        cairo_move_to(cr, x, 104);
        cairo_line_to(cr, x, y - 30);
        strokeWith(cr, hex(0x9e9e9e), 1.5);
        star(cr, x, y, 30, 13, 5, i * 0.3);
        fillWith(cr, hex(brightPaint[i + 1]));
    }
}

}
