// Level picture 10: a carpenter's workshop.
#include "detail.h"
#include "pictures.h"
#include "scene_parts.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// (x, y) is the top of the handle or blade and s is roughly the length downwards from there, while
// some heads and grips rise above y, the saw's by 0.25 s. Any kind outside 0 to 2 draws the
// screwdriver; the callers below pass 0 to 3.
void tool(cairo_t* cr, int kind, double x, double y, double s)
{
    switch (kind) {
    case 0: // hammer
        roundedRect(cr, x - s * 0.06, y, s * 0.12, s, s * 0.04);
        fillWith(cr, hex(0xa1683a));
        roundedRect(cr, x - s * 0.3, y - s * 0.1, s * 0.6, s * 0.2, s * 0.04);
        fillWith(cr, hex(0x607d8b));
        break;
    case 1: // saw
        cairo_move_to(cr, x - s * 0.15, y);
        cairo_line_to(cr, x + s * 0.15, y);
        cairo_line_to(cr, x + s * 0.1, y + s);
        cairo_line_to(cr, x - s * 0.05, y + s);
        cairo_close_path(cr);
        fillWith(cr, hex(0xb0bec5));
        roundedRect(cr, x - s * 0.2, y - s * 0.25, s * 0.4, s * 0.28, s * 0.08);
        fillWith(cr, hex(0xe53935));
        break;
    case 2: // wrench
        roundedRect(cr, x - s * 0.06, y, s * 0.12, s, s * 0.05);
        fillWith(cr, hex(0x90a4ae));
        circle(cr, x, y, s * 0.16);
        fillWith(cr, hex(0x90a4ae));
        circle(cr, x, y - s * 0.06, s * 0.08);
        fillWith(cr, hex(0x5d4037));
        break;
    default: // screwdriver
        roundedRect(cr, x - s * 0.1, y, s * 0.2, s * 0.4, s * 0.08);
        fillWith(cr, hex(0xfdd835));
        cairo_rectangle(cr, x - s * 0.03, y + s * 0.4, s * 0.06, s * 0.55);
        fillWith(cr, hex(0x9e9e9e));
        break;
    }
}

}

void drawWorkshop(cairo_t* cr, Random& random)
{
    // Plank wall.
    for (double x = 0; x < 1024; x += 64) {
        cairo_rectangle(cr, x, 0, 64, 768);
        fillWith(cr, mix(hex(0xd7a86e), hex(0xc08a4e), random.uniform()));
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 768);
        strokeWith(cr, hex(0x8d5a2b), 2);
        circle(cr, x + 32, random.uniform(100, 600), 4);
        fillWith(cr, hex(0x8d5a2b));
    }
    // The grain of the planks, and the workshop's odds and ends hung all over them on nails: small
    // tools, coils of wire, rulers and old keys.
    ripples(cr, { 0, 0, 1024, 768 }, 3200, 14, withAlpha(hex(0xf3d9a4), 0.55), withAlpha(hex(0x6d4c41), 0.6),
        random);
    // These are scattered down to y 430, and the pegboard, shelves, window and bench are painted
    // afterwards and hide whatever lies beneath them. On average 90 of the 150 are small tools and
    // the rest are rings hanging below their nail.
    for (int i = 0; i < 150; ++i) {
        const double x = random.uniform(0, 1024), y = random.uniform(80, 430);
        circle(cr, x, y - 3, 1.8);
        fillWith(cr, hex(0x5d4037));
        if (random.chance(0.6)) {
            tool(cr, random.range(0, 3), x, y, random.uniform(22, 40));
        } else {
            circle(cr, x, y + 8, random.uniform(5, 9));
            strokeWith(cr, hex(random.chance(0.5) ? 0xe57373 : 0x90a4ae), 2);
        }
    }
    // Pegboard with tools.
    roundedRect(cr, 60, 110, 560, 240, 10);
    fillWith(cr, hex(0xefdcc0));
    // Both loops stop inside the board's edges: 10 rows from y 125 to 323 and 25 columns from x 75
    // to 603. The 250 holes build up in one path and take a single fill.
    for (double y = 125; y < 345; y += 22)
        for (double x = 75; x < 615; x += 22)
            circle(cr, x, y, 2.5);
    fillWith(cr, hex(0xbfa37c));
    for (int i = 0; i < 9; ++i)
        tool(cr, i % 4, 100 + i * 60, 140 + (i % 2) * 20, random.uniform(120, 160));
    // Jars of screws, nails and washers on little shelves between the tools and round the window.
    const Colour hardware[]
        = { hex(0xbdbdbd), hex(0x90a4ae), hex(0xd7a86e), hex(0xffb74d), hex(0x78909c), hex(0xe57373) };
    // These boards come after the tools, so the upper one crosses in front of them. The lower one
    // ends at y 350, level with the pegboard's bottom edge.
    for (double shelfY : { 250.0, 345.0 }) {
        smallWares(cr, 70, 610, shelfY, 30, hardware, random);
        cairo_rectangle(cr, 66, shelfY, 548, 5);
        fillWith(cr, hex(0x6d4c41));
    }
    smallWares(cr, 660, 1000, 130, 40, hardware, random);
    cairo_rectangle(cr, 660, 130, 340, 8);
    fillWith(cr, hex(0x6d4c41));
    smallWares(cr, 660, 1000, 290, 40, hardware, random);
    cairo_rectangle(cr, 660, 290, 340, 8);
    fillWith(cr, hex(0x6d4c41));
    // Shelf with paint tins and jars of screws.
    cairo_rectangle(cr, 660, 230, 340, 12);
    fillWith(cr, hex(0x6d4c41));
    for (int i = 0; i < 5; ++i) {
        const double x = 675 + i * 64;
        cairo_rectangle(cr, x, 170, 50, 60);
        fillWith(cr, hex(brightPaint[i]));
        ellipse(cr, x + 25, 170, 25, 6);
        fillWith(cr, hex(0xbdbdbd));
        cairo_rectangle(cr, x + 5, 190, 40, 20);
        fillWith(cr, hex(0xfafafa));
    }
    window(cr, 700, 300, 260, 120, hex(0x8d6e63), hex(0xffcc80), hex(0xfff3e0));
    // Workbench with a vice, a half-built birdhouse, planks and shavings.
    cairo_rectangle(cr, 20, 440, 984, 40);
    verticalGradient(cr, 440, 480, hex(0xa1683a), hex(0x7b4a22));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 20, 440, 984, 40);
    cairo_clip(cr);
    // ripples takes two corners, where cairo_rectangle takes a corner and a size: 20 + 984 gives
    // 1004 and 440 + 40 gives 480. The clip holds the grain to the bench top, however far a stroke
    // reaches.
    ripples(cr, { 20, 440, 1004, 480 }, 500, 12, withAlpha(hex(0xd7a86e), 0.6), withAlpha(hex(0x4e342e), 0.6),
        random);
    cairo_restore(cr);
    // The legs run to y 710, but the floor is painted later from y 700, so their last 10 pixels
    // are hidden.
    for (double x : { 60.0, 500.0, 940.0 }) {
        cairo_rectangle(cr, x - 15, 480, 30, 230);
        fillWith(cr, hex(0x6d4c41));
    }
    cairo_rectangle(cr, 40, 600, 944, 16);
    fillWith(cr, hex(0x6d4c41));
    cairo_rectangle(cr, 120, 380, 90, 60);
    fillWith(cr, hex(0x546e7a));
    cairo_rectangle(cr, 100, 400, 130, 14);
    fillWith(cr, hex(0x78909c));
    cairo_move_to(cr, 330, 440);
    cairo_line_to(cr, 330, 350);
    cairo_line_to(cr, 390, 300);
    cairo_line_to(cr, 450, 350);
    cairo_line_to(cr, 450, 440);
    cairo_close_path(cr);
    fillWith(cr, hex(0xffb74d));
    circle(cr, 390, 380, 16);
    fillWith(cr, hex(0x4e342e));
    // The path stays open so that only the two slopes are stroked. They overhang the walls by 10
    // pixels on each side.
    cairo_move_to(cr, 320, 356);
    cairo_line_to(cr, 390, 296);
    cairo_line_to(cr, 460, 356);
    strokeWith(cr, hex(0xd84315), 10);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 560 + i * 10, 425 - i * 12, 260, 12);
        // Dividing by 3.0 rather than 3 avoids integer division, so the boards shade evenly from
        // the first colour to the second.
        fillWith(cr, mix(hex(0xe0b07a), hex(0xc8945a), i / 3.0));
    }
    for (int i = 0; i < 40; ++i) {
        const double x = random.uniform(30, 1000), y = random.uniform(430, 445);
        // An arc of 1.4 pi is 252 degrees, an open curl. cairo_arc would join it by a line to any
        // point left in the path, so each curl is stroked before the next begins.
        cairo_arc(cr, x, y, random.uniform(3, 7), 0, M_PI * 1.4);
        strokeWith(cr, hex(0xf3d9a4), 2);
    }
    // Toolbox and sawdust floor.
    cairo_rectangle(cr, 0, 700, 1024, 68);
    fillWith(cr, hex(0x8d6e63));
    speckles(cr, 0, 700, 1024, 768, 200, 3, hex(0xd7a86e), hex(0xf3d9a4), random);
    roundedRect(cr, 640, 620, 200, 90, 8);
    fillWith(cr, hex(0xd32f2f));
    cairo_rectangle(cr, 640, 645, 200, 10);
    fillWith(cr, hex(0xb71c1c));
    cairo_move_to(cr, 700, 620);
    cairo_line_to(cr, 700, 595);
    cairo_line_to(cr, 780, 595);
    cairo_line_to(cr, 780, 620);
    strokeWith(cr, hex(0x424242), 7);
    // Drawers under the bench top, labelled by colour.
    for (int bank = 0; bank < 2; ++bank)
        for (int d = 0; d < 4; ++d) {
            // The banks cover x 90 to 460 and 530 to 900, leaving the middle leg visible at 485 to
            // 515. bank * 4 + d gives 0 to 7, a different paint index for each drawer.
            const double x = 90 + bank * 440 + d * 95;
            roundedRect(cr, x, 488, 85, 50, 5);
            fillWith(cr, hex(0xc08a4e));
            roundedRect(cr, x + 25, 500, 35, 14, 3);
            fillWith(cr, hex(brightPaint[(bank * 4 + d) % 8]));
            circle(cr, x + 42, 526, 4);
            fillWith(cr, hex(0x5d4037));
        }
    // The lower shelf: tins, a bucket of brushes, a coil of rope, a box of nails, a stack of offcuts.
    for (int i = 0; i < 3; ++i) {
        const double x = 90 + i * 55;
        cairo_rectangle(cr, x, 555, 44, 45);
        fillWith(cr, hex(brightPaint[i + 3]));
        ellipse(cr, x + 22, 555, 22, 5);
        fillWith(cr, hex(0xbdbdbd));
    }
    cairo_move_to(cr, 290, 545);
    cairo_line_to(cr, 360, 545);
    cairo_line_to(cr, 352, 600);
    cairo_line_to(cr, 298, 600);
    cairo_close_path(cr);
    fillWith(cr, hex(0x78909c));
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 300 + i * 13, 515 - (i % 2) * 8, 6, 34);
        fillWith(cr, hex(0x8d5524));
        cairo_rectangle(cr, 298 + i * 13, 505 - (i % 2) * 8, 10, 12);
        fillWith(cr, hex(brightPaint[i]));
    }
    for (int ring = 0; ring < 4; ++ring) {
        // The radii shrink from 38 by 20 to 17 by 8, and the outermost ring meets the shelf at y
        // 600.
        ellipse(cr, 420, 580, 38 - ring * 7, 20 - ring * 4);
        strokeWith(cr, hex(0xd7b377), 5);
    }
    cairo_rectangle(cr, 560, 560, 70, 40);
    fillWith(cr, hex(0xa1887f));
    speckles(cr, 565, 560, 625, 575, 20, 2.5, hex(0x9e9e9e), hex(0xe0e0e0), random);
    for (int i = 0; i < 5; ++i) {
        // Each offcut lies 10 pixels higher and 6 further left than the one before, the lowest
        // resting on the shelf at y 600.
        cairo_rectangle(cr, 820 - i * 6, 590 - i * 10, 120, 10);
        fillWith(cr, mix(hex(0xe0b07a), hex(0xb57b42), i / 4.0));
    }
}

}
