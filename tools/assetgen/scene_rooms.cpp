// Level pictures 1 and 6: a living room and a kitchen.
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// Patterned wallpaper: soft stripes with small flowers between them.
void wallpaper(cairo_t* cr, double bottom, Colour base, Colour stripe, Random& random)
{
    // The base colour goes down first and stays visible between the stripes.
    cairo_rectangle(cr, 0, 0, 1024, bottom);
    fillWith(cr, base);
    for (double x = 0; x < 1024; x += 64) {
        cairo_rectangle(cr, x, 0, 26, bottom);
        fillWith(cr, stripe);
    }
    // Stripes cover 0 to 26 of each 64, so 45 is the middle of the bare gap from 26 to 64. Each
    // column draws its own starting height, which keeps the flowers from lining up in level rows.
    for (double x = 45; x < 1024; x += 64)
        for (double y = 20 + random.uniform(0, 10); y < bottom; y += 48)
            flower(cr, x, y, 5, withAlpha(shade(stripe, -0.25), 0.6), withAlpha(hex(0xffffff), 0.7), 5);
}

// Fills everything from `top` to the picture's lower edge, then gathers the seams and board ends
// into one path and strokes it once. Stroking inside the loops would darken the translucent lines
// wherever they meet.
void floorBoards(cairo_t* cr, double top, Colour wood, Random& random)
{
    cairo_rectangle(cr, 0, top, 1024, 768 - top);
    verticalGradient(cr, top, 768, shade(wood, 0.1), shade(wood, -0.2));
    cairo_fill(cr);
    for (double y = top; y < 768; y += 34) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 1024, y);
        // Every row takes a fresh first joint and uneven board lengths, so the ends are staggered.
        // With top = 480 the last row starts at 752 and its joints run to 786, past the edge at
        // 768, where they are simply cut off.
        for (double x = random.uniform(0, 200); x < 1024; x += random.uniform(150, 260)) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 34);
        }
    }
    strokeWith(cr, withAlpha(shade(wood, -0.45), 0.6), 2);
}

void pictureFrame(cairo_t* cr, double x, double y, double w, double h, Colour frame, Colour inside, Random& random)
{
    cairo_rectangle(cr, x, y, w, h);
    fillWith(cr, frame);
    // The opening is inset by 7 on all sides, hence the 14 taken off width and height; w and h
    // must therefore exceed 14.
    cairo_rectangle(cr, x + 7, y + 7, w - 14, h - 14);
    verticalGradient(cr, y, y + h, shade(inside, 0.3), inside);
    cairo_fill(cr);
    hill(cr, w - 14, h - 14, (h - 14) * 0.6, 6, random.uniform(0, 3), hex(0x6fbf4a));
}

// (x, y) is the top left of the backrest, not of the whole sofa: the arms reach 30 beyond x and x
// + w, and the feet 18 below y + h. For x = 340, w = 360 it covers 310 to 730.
void sofa(cairo_t* cr, double x, double y, double w, double h, Colour c)
{
    roundedRect(cr, x, y, w, h * 0.6, 30);
    verticalGradient(cr, y, y + h * 0.6, shade(c, 0.15), shade(c, -0.1));
    cairo_fill(cr);
    roundedRect(cr, x - 30, y + h * 0.35, 70, h * 0.65, 26);
    roundedRect(cr, x + w - 40, y + h * 0.35, 70, h * 0.65, 26);
    fillWith(cr, shade(c, -0.08));
    roundedRect(cr, x + 30, y + h * 0.5, w - 60, h * 0.35, 18);
    fillWith(cr, shade(c, 0.05));
    for (int i = 0; i < 3; ++i) {
        // The first line falls on the seat's left edge and the other two split it into three
        // cushions: for x = 340, w = 360 they stand at 370, 470 and 570.
        cairo_move_to(cr, x + 30 + (w - 60) * i / 3.0, y + h * 0.52);
        cairo_line_to(cr, x + 30 + (w - 60) * i / 3.0, y + h * 0.83);
    }
    strokeWith(cr, withAlpha(shade(c, -0.3), 0.6), 2);
    cairo_rectangle(cr, x - 10, y + h, 16, 18);
    cairo_rectangle(cr, x + w - 6, y + h, 16, 18);
    fillWith(cr, hex(0x4e342e));
}

}

// Works from the back wall forward to the clutter on the floor, with each piece covering what it
// stands before. Coordinates are fixed to the 1024 by 768 picture, so furniture that touches has
// to be moved together.
void drawLivingRoom(cairo_t* cr, Random& random)
{
    wallpaper(cr, 480, hex(0xf7e3c4), hex(0xf0d2a8), random);
    floorBoards(cr, 480, hex(0xc0824a), random);
    // Skirting board.
    cairo_rectangle(cr, 0, 470, 1024, 16);
    fillWith(cr, hex(0xfff6e6));

    window(cr, 60, 120, 220, 220, hex(0xffffff), hex(0x7cc7f4), hex(0xcdefff));
    // Curtains.
    for (int side = 0; side < 2; ++side) {
        // Both curtains have the same shape, shifted and not mirrored, one on each side of the
        // window that spans 60 to 280.
        const double x = side ? 282 : 20;
        cairo_move_to(cr, x, 100);
        cairo_curve_to(cr, x + 20, 200, x - 10, 300, x + 10, 380);
        cairo_line_to(cr, x + 50, 380);
        cairo_curve_to(cr, x + 30, 300, x + 60, 200, x + 40, 100);
        cairo_close_path(cr);
        fillWith(cr, hex(0xd9534f));
        for (int k = 0; k < 4; ++k)
            circle(cr, x + 25, 130 + k * 65, 7);
        fillWith(cr, hex(0xf7c6c4));
    }
    // The rail comes after the curtains so that it covers their top edges at y = 100.
    cairo_rectangle(cr, 10, 92, 330, 12);
    fillWith(cr, hex(0x6d4c41));

    pictureFrame(cr, 380, 110, 150, 110, hex(0xb8860b), hex(0x8fd3ff), random);
    pictureFrame(cr, 560, 140, 90, 120, hex(0x6d4c41), hex(0xffc8a2), random);
    // Wall clock.
    circle(cr, 720, 170, 46);
    fillWith(cr, hex(0x8d5524));
    circle(cr, 720, 170, 38);
    fillWith(cr, hex(0xfffdf5));
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees around a ring of 30, inside the face of 38. The circles gather in
        // one path, so the fill after the loop colours all twelve marks.
        const double a = i * M_PI / 6;
        circle(cr, 720 + std::cos(a) * 30, 170 + std::sin(a) * 30, 2.5);
    }
    fillWith(cr, hex(0x333333));
    // The long hand points straight up and the short one goes 18 right and 10 down, about 119
    // degrees clockwise from the top, so the clock reads four.
    cairo_move_to(cr, 720, 170);
    cairo_line_to(cr, 720, 145);
    cairo_move_to(cr, 720, 170);
    cairo_line_to(cr, 738, 180);
    strokeWith(cr, hex(0x333333), 3);

    // Bookshelf on the right.
    cairo_rectangle(cr, 800, 100, 210, 390);
    fillWith(cr, hex(0x8d5a2b));
    for (int shelf = 0; shelf < 4; ++shelf) {
        // The pitch of 95 is an 85 recess plus a 10 board, so the shelves stack without gaps. The
        // last base is 475 and its board ends at 485, just inside the case, which ends at 490.
        const double base = 190 + shelf * 95;
        cairo_rectangle(cr, 812, base - 85, 186, 85);
        fillWith(cr, hex(0x5d3a1a));
        bookRow(cr, 815, 995, base, 78, random);
        cairo_rectangle(cr, 806, base, 198, 10);
        fillWith(cr, hex(0xa86f3a));
    }
    pottedPlant(cr, 900, 100, 60, hex(0xe07a5f), hex(0x4caf50), random);

    // Rug, sofa, cushions, side table and lamp.
    ellipse(cr, 500, 640, 360, 80);
    fillWith(cr, hex(0x3f8fd2));
    ellipse(cr, 500, 640, 320, 62);
    strokeWith(cr, hex(0xf4c430), 6);
    ellipse(cr, 500, 640, 250, 42);
    strokeWith(cr, hex(0xffffff), 3);
    sofa(cr, 340, 380, 360, 170, hex(0x43a047));
    const std::uint32_t cushions[] = { 0xf4c430, 0xe2553f, 0x8a5cc9 };
    for (int i = 0; i < 3; ++i) {
        // The button's centre at (430, 435) is this corner plus half the cushion's 80 by 70, so
        // the two calls must shift together.
        roundedRect(cr, 390 + i * 100, 400, 80, 70, 18);
        fillWith(cr, hex(cushions[i]));
        circle(cr, 430 + i * 100, 435, 8);
        fillWith(cr, withAlpha(hex(0xffffff), 0.6));
    }
    cairo_rectangle(cr, 110, 440, 130, 14);
    fillWith(cr, hex(0x6d4c41));
    cairo_rectangle(cr, 120, 454, 10, 110);
    cairo_rectangle(cr, 220, 454, 10, 110);
    fillWith(cr, hex(0x5d4037));
    // The lamp post ends at 440, exactly on the table top, and its centre of 172 is shared by the
    // lampshade and the glow.
    cairo_rectangle(cr, 168, 330, 8, 110);
    fillWith(cr, hex(0x795548));
    cairo_move_to(cr, 130, 330);
    cairo_line_to(cr, 214, 330);
    cairo_line_to(cr, 196, 270);
    cairo_line_to(cr, 148, 270);
    cairo_close_path(cr);
    fillWith(cr, hex(0xffcc80));
    radialGradient(cr, 172, 360, 140, { 1, 0.95, 0.7, 0.35 }, { 1, 0.95, 0.7, 0 });
    // Paints the whole surface, but the gradient has faded to alpha 0 by radius 140 and stays
    // there, so only the area around the lamp changes. What is drawn later, such as the cat, is
    // not tinted by it.
    cairo_paint(cr);
    // A sleeping cat on the rug.
    ellipse(cr, 760, 600, 70, 34);
    fillWith(cr, hex(0xf39a2b));
    circle(cr, 820, 585, 26);
    fillWith(cr, hex(0xf39a2b));
    // The step of 2 skips 0, leaving -1 and 1, which mirror one ear about the head's centre at
    // 820.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 820 + side * 8, 565);
        cairo_line_to(cr, 820 + side * 24, 556);
        cairo_line_to(cr, 820 + side * 22, 578);
        cairo_close_path(cr);
    }
    fillWith(cr, hex(0xe07a1f));
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 720 + k * 22, 572);
        cairo_line_to(cr, 728 + k * 22, 600);
    }
    strokeWith(cr, hex(0xc85f10), 4);
    // Toys and clutter on the floor.
    for (int i = 0; i < 8; ++i) {
        const double x = random.uniform(60, 980), y = random.uniform(600, 700);
        circle(cr, x, y, random.uniform(8, 16));
        fillWith(cr, hex(cushions[i % 3]));
    }
    pottedPlant(cr, 290, 620, 110, hex(0x8d6e63), hex(0x2e7d32), random);
}

// The line y = 420 ties the lower half together: it is the counter's top edge, and the kettle and
// fruit bowl are placed by it.
void drawKitchen(cairo_t* cr, Random& random)
{
    // Tiled wall.
    cairo_rectangle(cr, 0, 0, 1024, 768);
    fillWith(cr, hex(0xe8f4f0));
    // Odd rows shift by half a tile, 20. The row at 400 runs down to 440, and the counter drawn
    // later from 420 covers the excess.
    for (double y = 0; y < 420; y += 40)
        for (double x = (static_cast<int>(y / 40) % 2) * 20; x < 1024; x += 40) {
            cairo_rectangle(cr, x + 1, y + 1, 38, 38);
            fillWith(cr, random.chance(0.15) ? hex(0x9ad3c4) : hex(0xd3ede6));
        }
    // Upper cabinets.
    for (int i = 0; i < 4; ++i) {
        const double x = 40 + i * 130;
        roundedRect(cr, x, 96, 120, 150, 8);
        fillWith(cr, hex(0xf39a2b));
        roundedRect(cr, x + 10, 106, 100, 130, 6);
        fillWith(cr, hex(0xf7b866));
        // Even doors get the knob on the right and odd ones on the left, so they pair up: the
        // first two knobs are at 142 and 188, on either side of the gap.
        circle(cr, x + (i % 2 ? 18 : 102), 200, 5);
        fillWith(cr, hex(0x6d4c41));
    }
    window(cr, 600, 110, 250, 170, hex(0xffffff), hex(0x88cff7), hex(0xd8f3ff));
    // Shelf with jars and spices.
    cairo_rectangle(cr, 580, 320, 420, 12);
    fillWith(cr, hex(0x8d5a2b));
    const std::uint32_t jars[] = { 0xe2553f, 0xf4c430, 0x4caf50, 0x8a5cc9, 0x2f8fdc, 0xf39a2b };
    for (int i = 0; i < 9; ++i) {
        const double x = 600 + i * 44, h = random.uniform(40, 70);
        // The height is taken off the shelf line at 320, so jars of any height stand on it. The
        // lid then overlaps the rim by 3 and the label starts at 0.6 of the height.
        roundedRect(cr, x, 320 - h, 34, h, 6);
        fillWith(cr, withAlpha(hex(jars[i % 6]), 0.85));
        cairo_rectangle(cr, x + 3, 314 - h, 28, 9);
        fillWith(cr, hex(0x6d4c41));
        cairo_rectangle(cr, x + 6, 320 - h * 0.6, 22, 14);
        fillWith(cr, hex(0xfff8e1));
    }
    // Hanging pans.
    cairo_rectangle(cr, 30, 270, 520, 8);
    fillWith(cr, hex(0x9e9e9e));
    for (int i = 0; i < 5; ++i) {
        const double x = 70 + i * 100, r = random.uniform(28, 40);
        cairo_move_to(cr, x, 278);
        cairo_line_to(cr, x, 310);
        strokeWith(cr, hex(0x616161), 4);
        // Centring at 310 + r makes the pan's top meet the end of its hook whatever its size; the
        // largest, r = 40, reaches 390 and clears the counter.
        circle(cr, x, 310 + r, r);
        fillWith(cr, i % 2 ? hex(0xb87333) : hex(0x455a64));
        circle(cr, x - r * 0.3, 310 + r * 0.7, r * 0.35);
        fillWith(cr, { 1, 1, 1, 0.25 });
    }
    // Counter with a checked cloth, fruit bowl, kettle, cake and cups.
    cairo_rectangle(cr, 0, 420, 1024, 40);
    fillWith(cr, hex(0xa1887f));
    cairo_rectangle(cr, 0, 460, 1024, 308);
    fillWith(cr, hex(0x6d9dc5));
    for (int i = 0; i < 6; ++i) {
        roundedRect(cr, 20 + i * 170, 490, 150, 200, 10);
        fillWith(cr, hex(0x5b8db8));
        cairo_rectangle(cr, 75 + i * 170, 510, 40, 8);
        fillWith(cr, hex(0xe0e0e0));
    }
    ellipse(cr, 230, 420, 110, 26);
    fillWith(cr, hex(0xfff3e0));
    for (int i = 0; i < 7; ++i)
        fruit(cr, 160 + i * 24, 395 - (i % 2) * 18, 20, hex(jars[i % 6]));
    roundedRect(cr, 430, 330, 90, 90, 30);
    fillWith(cr, hex(0xd9534f));
    cairo_move_to(cr, 520, 350);
    cairo_line_to(cr, 560, 330);
    strokeWith(cr, hex(0xd9534f), 10);
    circle(cr, 475, 330, 12);
    fillWith(cr, hex(0x333333));
    // A layered cake.
    for (int layer = 0; layer < 3; ++layer) {
        // Each layer moves in by 15 and loses 30 of width, which keeps the centre at 860. The
        // layers rise by 35 but are 38 high, so each overlaps the one below by 3.
        roundedRect(cr, 760 + layer * 15, 400 - layer * 35, 200 - layer * 30, 38, 10);
        fillWith(cr, hex(layer % 2 ? 0xf8bbd0 : 0xfff3e0));
    }
    for (int i = 0; i < 8; ++i)
        circle(cr, 800 + i * 18, 300, 5);
    fillWith(cr, hex(0xe53935));
    // Checked floor.
    for (double y = 690; y < 768; y += 30)
        for (double x = 0; x < 1024; x += 30)
            if ((static_cast<int>(x / 30) + static_cast<int>(y / 30)) % 2 == 0) {
                // Only the dark squares are painted; the others keep the colour of the counter
                // front beneath. At y = 690 the row number is 23, so that row's first dark square
                // is at x = 30.
                cairo_rectangle(cr, x, y, 30, 30);
                fillWith(cr, hex(0x37474f));
            }
    // The band from 430 to 458 stays within the counter top, which spans 420 to 460.
    speckles(cr, 20, 430, 1000, 458, 40, 4, hex(0x8d6e63), hex(0xbcaaa4), random);
}

}
