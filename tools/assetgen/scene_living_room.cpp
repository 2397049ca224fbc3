// Level picture 1: a living room.
#include "detail.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// Patterned wallpaper: soft stripes with small flowers between them.
void wallpaper(cairo_t* cr, double bottom, Colour base, Colour stripe, Random& random)
{
    cairo_rectangle(cr, 0, 0, 1024, bottom);
    fillWith(cr, base);
    // Stripes 26 wide on a pitch of 64 leave 38 units of the base colour between them. The canvas
    // width is 16 whole pitches, so the pattern ends evenly at the right edge.
    for (double x = 0; x < 1024; x += 64) {
        cairo_rectangle(cr, x, 0, 26, bottom);
        fillWith(cr, stripe);
    }
    const Colour motifs[]
        = { hex(0xc9776b), hex(0x7fa37a), hex(0x5f9ea0), hex(0xd4a24c), hex(0x9b7bb0), hex(0xb5835a) };
    motifWallpaper(cr, { 0, 0, 1024, bottom }, 13, motifs, random);
}

// Lays the shaded floor, then gathers the seams and board ends of all rows into one path and
// strokes it once, and finally adds the grain on top. With top = 480 there are nine rows; the last
// starts at 752 and runs past the bottom of the canvas.
void floorBoards(cairo_t* cr, double top, Colour wood, Random& random)
{
    cairo_rectangle(cr, 0, top, 1024, 768 - top);
    verticalGradient(cr, top, 768, shade(wood, 0.1), shade(wood, -0.2));
    cairo_fill(cr);
    for (double y = top; y < 768; y += 34) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 1024, y);
        // A fresh random start for each row keeps the board ends from lining up across rows.
        // Boards are 150 to 260 long, and since the step is greater than zero the loop ends.
        for (double x = random.uniform(0, 200); x < 1024; x += random.uniform(150, 260)) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 34);
        }
    }
    // The colour is translucent. Stroking the whole path in one go keeps the crossings of seams
    // and board ends from being darkened twice.
    strokeWith(cr, withAlpha(shade(wood, -0.45), 0.6), 2);
    ripples(cr, { 0, top, 1024, 768 }, 900, 16, withAlpha(shade(wood, 0.35), 0.5),
        withAlpha(shade(wood, -0.4), 0.5), random);
}

// Draws a frame 7 wide with a small landscape inside. Both w and h must be greater than 14,
// because the inner picture is what remains after taking the frame off both sides.
void pictureFrame(
    cairo_t* cr, double x, double y, double w, double h, Colour frame, Colour inside, Random& random)
{
    cairo_rectangle(cr, x, y, w, h);
    fillWith(cr, frame);
    cairo_rectangle(cr, x + 7, y + 7, w - 14, h - 14);
    verticalGradient(cr, y, y + h, shade(inside, 0.3), inside);
    cairo_fill(cr);
    // A little landscape painted inside the frame.
    cairo_save(cr);
    cairo_rectangle(cr, x + 7, y + 7, w - 14, h - 14);
    cairo_clip(cr);
    // The clip is set first, in room coordinates, and stays put when the origin moves. From here
    // the landscape is laid out from 0: a 150 by 110 frame has a 136 by 96 picture with its sun at
    // 102, 28.8.
    cairo_translate(cr, x + 7, y + 7);
    sun(cr, (w - 14) * 0.75, (h - 14) * 0.3, (h - 14) * 0.1, hex(0xfff176), 8);
    hill(cr, w - 14, h - 14, (h - 14) * 0.6, 6, random.uniform(0, 3), hex(0x6fbf4a));
    cairo_restore(cr);
}

// Builds the sofa from back to front: backrest, arms, seat, seams and feet. The arms reach 30
// beyond x and x + w, and the feet 18 below y + h, so callers must allow for more room than w by
// h.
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
    // The seams split the seat into three equal cushions. For x = 340 and w = 360 they fall at
    // 370, 470 and 570, the first being the seat's left edge.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x + 30 + (w - 60) * i / 3.0, y + h * 0.52);
        cairo_line_to(cr, x + 30 + (w - 60) * i / 3.0, y + h * 0.83);
    }
    strokeWith(cr, withAlpha(shade(c, -0.3), 0.6), 2);
    cairo_rectangle(cr, x - 10, y + h, 16, 18);
    cairo_rectangle(cr, x + w - 6, y + h, 16, 18);
    fillWith(cr, hex(0x4e342e));
}

}

// Paints the room from the wall forward. The window, curtains, frames, clock and bookshelf go over
// the random gallery and hide the photos they overlap, so the gallery has to stay near the start.
// Sections that set a clip restore it before the next begins.
void drawLivingRoom(cairo_t* cr, Random& random)
{
    wallpaper(cr, 480, hex(0xf7e3c4), hex(0xf0d2a8), random);
    floorBoards(cr, 480, hex(0xc0824a), random);
    // A family's gallery of small photos and keepsakes all over the wall.
    for (int i = 0; i < 34; ++i) {
        const double w = random.uniform(26, 46), h = w * random.uniform(0.75, 1.3);
        // The size is drawn before the position because the upper limits depend on it. Photos end
        // by 790, short of the bookshelf at 800, and by 450, above the skirting board at 470.
        const double x = random.uniform(10, 790 - w), y = random.uniform(100, 450 - h);
        const std::uint32_t frames[] = { 0x8d6e63, 0xd4a24c, 0xffffff, 0x37474f };
        const std::uint32_t scenes[] = { 0x90caf9, 0xffcc80, 0xa5d6a7, 0xf48fb1, 0xce93d8 };
        cairo_rectangle(cr, x, y, w, h);
        fillWith(cr, hex(frames[random.range(0, 3)]));
        cairo_rectangle(cr, x + 3, y + 3, w - 6, h - 6);
        fillWith(cr, hex(scenes[random.range(0, 4)]));
        circle(cr, x + w / 2, y + h * 0.45, w * 0.16);
        fillWith(cr, hex(0x8d5524));
        // The band runs from 0.68 of the height down to the inner edge. With h = 40 it starts at
        // 27.2 and is 9.8 high, ending at 37, just inside the 3 wide frame.
        cairo_rectangle(cr, x + 3, y + h * 0.68, w - 6, h * 0.32 - 3);
        fillWith(cr, hex(scenes[random.range(0, 4)]));
    }
    // Skirting board.
    cairo_rectangle(cr, 0, 470, 1024, 16);
    fillWith(cr, hex(0xfff6e6));

    window(cr, 60, 120, 220, 220, hex(0xffffff), hex(0x7cc7f4), hex(0xcdefff));
    // The garden's tree right outside the window.
    {
        const Colour greens[] = { hex(0x5b9f45), hex(0x7cb342), hex(0x3f7d3a), hex(0x9ccc65) };
        cairo_save(cr);
        // The clip lies 10 inside the window on all sides, so the leaves leave the frame
        // uncovered. They start at 150, below the clip's top at 130, which keeps a strip of sky.
        cairo_rectangle(cr, 70, 130, 200, 200);
        cairo_clip(cr);
        leafMass(cr, { 60, 150, 280, 340 }, 520, 16, greens, random);
        cairo_restore(cr);
        cairo_rectangle(cr, 166, 120, 8, 220);
        cairo_rectangle(cr, 60, 226, 220, 8);
        fillWith(cr, hex(0xffffff));
    }
    // Curtains.
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 282 : 20;
        cairo_move_to(cr, x, 100);
        cairo_curve_to(cr, x + 20, 200, x - 10, 300, x + 10, 380);
        cairo_line_to(cr, x + 50, 380);
        cairo_curve_to(cr, x + 30, 300, x + 60, 200, x + 40, 100);
        cairo_close_path(cr);
        cairo_save(cr);
        // The plain clip call would clear the path and leave nothing for the fill below. The
        // preserving form keeps the curtain's outline, so the same path serves as both clip and
        // fill.
        cairo_clip_preserve(cr);
        fillWith(cr, hex(0xd9534f));
        const Colour curtainMotifs[] = { hex(0xf7c6c4), hex(0xf4c430), hex(0xffffff), hex(0x8e2b28) };
        motifWallpaper(cr, { x - 20, 100, x + 70, 380 }, 14, curtainMotifs, random);
        cairo_restore(cr);
    }
    // The rod spans 92 to 104 and comes after the curtains, covering their cut tops at 100.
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
        // Steps of pi / 6 give the twelve hour marks, starting at three o'clock. As y points down,
        // i = 3 lands at 720, 200, the six o'clock mark.
        const double a = i * M_PI / 6;
        circle(cr, 720 + std::cos(a) * 30, 170 + std::sin(a) * 30, 2.5);
    }
    fillWith(cr, hex(0x333333));
    cairo_move_to(cr, 720, 170);
    cairo_line_to(cr, 720, 145);
    cairo_move_to(cr, 720, 170);
    cairo_line_to(cr, 738, 180);
    strokeWith(cr, hex(0x333333), 3);

    // A wall shelf with vases, a snow globe and a framed photo, and paper garlands above the sofa.
    cairo_rectangle(cr, 570, 330, 220, 10);
    fillWith(cr, hex(0x8d5a2b));
    const std::uint32_t vases[] = { 0x26a69a, 0xe2553f, 0xf4c430, 0x8a5cc9 };
    for (int i = 0; i < 4; ++i) {
        const double x = 595 + i * 55, h = 40 + (i % 2) * 18;
        // The outline climbs the left side, crosses the neck and comes down the right side. The
        // second curve lists its control points in reverse order with mirrored offsets, which
        // keeps the vase symmetrical.
        cairo_move_to(cr, x - 10, 330);
        cairo_curve_to(cr, x - 22, 330 - h * 0.5, x - 4, 330 - h * 0.8, x - 6, 330 - h);
        cairo_line_to(cr, x + 6, 330 - h);
        cairo_curve_to(cr, x + 4, 330 - h * 0.8, x + 22, 330 - h * 0.5, x + 10, 330);
        cairo_close_path(cr);
        fillWith(cr, hex(vases[i]));
        // Only the first and third vases hold a flower. It borrows the next vase's colour, so it
        // stands out from its own vase.
        if (i % 2 == 0)
            flower(cr, x, 326 - h, 9, hex(vases[(i + 1) % 4]), hex(0xffffff), 5);
    }
    for (int g = 0; g < 2; ++g) {
        const double y0 = 270 + g * 26;
        cairo_move_to(cr, 350, y0);
        cairo_curve_to(cr, 420, y0 + 40, 500, y0 + 40, 560, y0);
        strokeWith(cr, hex(0x8d6e63), 1.5);
        for (int f = 0; f < 9; ++f) {
            // A cubic curve whose two inner points hang 40 below its ends sags by three quarters
            // of that, hence the 30. At f = 4, t is 0.5 and the pennant sits at x = 455, 30 below
            // y0 plus the 6 added when drawing. The added half keeps pennants away from the
            // string's ends.
            const double t = (f + 0.5) / 9, fx = 350 + t * 210, fy = y0 + 30 * 4 * t * (1 - t);
            circle(cr, fx, fy + 6, 7);
            fillWith(cr, hex(vases[(f + g) % 4]));
        }
    }

    // Bookshelf on the right.
    cairo_rectangle(cr, 800, 100, 210, 390);
    fillWith(cr, hex(0x8d5a2b));
    for (int shelf = 0; shelf < 4; ++shelf) {
        // The pitch of 95 is the 85 high recess plus the 10 thick board. Bases fall at 190, 285,
        // 380 and 475, and the board is painted after the books so that they stand on it.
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
    {
        const Colour rugMotifs[] = { hex(0xf4c430), hex(0xffffff), hex(0x1f5f99), hex(0xe2553f) };
        cairo_save(cr);
        // This ellipse is 4 smaller than the rug in both directions, so a plain blue edge remains
        // around the motifs.
        ellipse(cr, 500, 640, 356, 76);
        cairo_clip(cr);
        motifWallpaper(cr, { 140, 560, 860, 720 }, 22, rugMotifs, random);
        cairo_restore(cr);
    }
    // Toys and clutter on the floor: blocks, books, balls and crayons all over the boards and the rug.
    const Colour toys[]
        = { hex(0xf4c430), hex(0xe2553f), hex(0x8a5cc9), hex(0x3f8fd2), hex(0x43a047), hex(0xffffff) };
    // The toys are scattered over the rug and boards before the furniture is drawn, so the sofa
    // and table hide those behind them.
    scatteredToys(cr, { 10, 484, 1014, 720 }, 380, 8, toys, random);
    sofa(cr, 340, 380, 360, 170, hex(0x43a047));
    // The sofa's flowered cover.
    {
        const Colour coverMotifs[]
            = { hex(0xa5d6a7), hex(0x1b5e20), hex(0xf4c430), hex(0xffffff), hex(0xe57373) };
        cairo_save(cr);
        // The clip covers the sofa with its arms: 340 - 30 = 310, and 360 + 60 = 420 wide. If the
        // sofa call changes, these numbers must follow.
        roundedRect(cr, 310, 380, 420, 170, 30);
        cairo_clip(cr);
        motifWallpaper(cr, { 300, 380, 740, 560 }, 17, coverMotifs, random);
        cairo_restore(cr);
    }
    const std::uint32_t cushions[] = { 0xf4c430, 0xe2553f, 0x8a5cc9 };
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, 390 + i * 100, 400, 80, 70, 18);
        fillWith(cr, hex(cushions[i]));
        const Colour stitching[] = { shade(hex(cushions[i]), 0.4), shade(hex(cushions[i]), -0.3) };
        cairo_save(cr);
        roundedRect(cr, 390 + i * 100, 400, 80, 70, 18);
        cairo_clip(cr);
        // The 385.0 and 475.0 make the sums double. With plain integers, the braces would reject
        // the conversion of a value that depends on i as narrowing.
        motifWallpaper(cr, { 385.0 + i * 100, 395, 475.0 + i * 100, 475 }, 14, stitching, random);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, 110, 440, 130, 14);
    fillWith(cr, hex(0x6d4c41));
    cairo_rectangle(cr, 120, 454, 10, 110);
    cairo_rectangle(cr, 220, 454, 10, 110);
    fillWith(cr, hex(0x5d4037));
    cairo_rectangle(cr, 168, 330, 8, 110);
    fillWith(cr, hex(0x795548));
    cairo_move_to(cr, 130, 330);
    cairo_line_to(cr, 214, 330);
    cairo_line_to(cr, 196, 270);
    cairo_line_to(cr, 148, 270);
    cairo_close_path(cr);
    fillWith(cr, hex(0xffcc80));
    // The paint call below covers the whole canvas, so the glow is bounded only by its outer
    // colour having zero alpha at 140. An opaque outer colour would flood the picture, and a clip
    // left over from above would cut the light off.
    radialGradient(cr, 172, 360, 140, { 1, 0.95, 0.7, 0.35 }, { 1, 0.95, 0.7, 0 });
    cairo_paint(cr);
    // A sleeping cat on the rug.
    ellipse(cr, 760, 600, 70, 34);
    fillWith(cr, hex(0xf39a2b));
    circle(cr, 820, 585, 26);
    fillWith(cr, hex(0xf39a2b));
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
    pottedPlant(cr, 290, 620, 110, hex(0x8d6e63), hex(0x2e7d32), random);
}

}
