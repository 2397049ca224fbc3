// Level picture 6: a kitchen.
#include "detail.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

// Paints a kitchen on a 1024 by 768 canvas in one pass: the wall and what hangs on it, the counter
// and its food, the cabinets below, then the floor with the dog, and crumbs on the counter as the
// last touch. Later shapes cover earlier ones, so the order of the blocks decides what stands in
// front. Patterns that must stay inside an outline are drawn under a clip between cairo_save and
// cairo_restore. The random generator is shared by the helpers, so an extra draw shifts the values
// used by the blocks after it.
void drawKitchen(cairo_t* cr, Random& random)
{
    const std::uint32_t bright[] = { 0xe2553f, 0xf4c430, 0x4caf50, 0x8a5cc9, 0x2f8fdc, 0xf39a2b };
    // Tiled wall.
    cairo_rectangle(cr, 0, 0, 1024, 768);
    fillWith(cr, hex(0xe8f4f0));
    {
        const Colour motifs[] = { hex(0x2f8fdc), hex(0x4caf50), hex(0xf39a2b), hex(0x9ad3c4), hex(0xe2553f) };
        // The tiles reach 430, 10 units below the counter's top edge at 420, so no untiled strip
        // shows above the counter. The counter and lower cabinets cover the rest of the wall.
        patternedTiles(cr, { 0, 0, 1024, 430 }, 24, hex(0xd3ede6), motifs, random);
    }
    // Upper cabinets with glass doors showing cups and plates.
    for (int i = 0; i < 4; ++i) {
        // The cabinets start at 30, 165, 300 and 435. They are 126 wide, so 9 units of wall show
        // between neighbours and the last one ends at 561, clear of the window at 600.
        const double x = 30 + i * 135;
        roundedRect(cr, x, 90, 126, 160, 8);
        fillWith(cr, hex(0xf39a2b));
        {
            const Colour folk[] = { hex(0xe2553f), hex(0xfff3e0), hex(0x4caf50), hex(0x2f8fdc) };
            // A cairo clip can only be narrowed, so the restore is what lets later drawing leave
            // this cabinet door. The same rounded outline is traced for the clip to keep motifs
            // off the wall at the corners.
            cairo_save(cr);
            roundedRect(cr, x, 90, 126, 160, 8);
            cairo_clip(cr);
            motifWallpaper(cr, { x, 90, x + 126, 250 }, 11, folk, random);
            cairo_restore(cr);
        }
        // This panel covers the middle of the folk pattern, which survives only as a border 10
        // wide around the door.
        roundedRect(cr, x + 10, 100, 106, 140, 6);
        fillWith(cr, hex(0xfff3e0));
        cairo_rectangle(cr, x + 10, 168, 106, 6);
        fillWith(cr, hex(0xd9822b));
        for (int k = 0; k < 3; ++k) {
            // Cups on the upper shelf, plates standing on the lower one.
            roundedRect(cr, x + 18 + k * 32, 140, 24, 26, 5);
            fillWith(cr, hex(bright[(i + k) % 6]));
            circle(cr, x + 30 + k * 32, 212, 17);
            // The offset of 3 gives a plate another colour than the cup above it. For i = 0 and k
            // = 0 the cup takes entry 0 and the plate entry 3; the modulo wraps the largest sum,
            // 8, to 2.
            fillWith(cr, hex(bright[(i + k + 3) % 6]));
            circle(cr, x + 30 + k * 32, 212, 10);
            fillWith(cr, hex(0xffffff));
        }
        // Behind the cups and plates, the rest of the crockery: mugs, bowls and egg cups.
        {
            const Colour crockery[]
                = { hex(bright[i % 6]), hex(bright[(i + 2) % 6]), hex(0xffffff), hex(0xfff3e0) };
            smallWares(cr, x + 12, x + 114, 128, 24, crockery, random);
            smallWares(cr, x + 12, x + 114, 236, 18, crockery, random);
        }
        // The pane repeats the panel's outline at a quarter opacity. It must follow the crockery,
        // so that the cups and plates are tinted as if seen through glass.
        roundedRect(cr, x + 10, 100, 106, 140, 6);
        fillWith(cr, { 0.8, 0.95, 1.0, 0.25 });
        // Knobs sit right on even doors and left on odd ones, so doors pair up: the first two
        // knobs are at 136 and 185, on either side of the gap.
        circle(cr, x + (i % 2 ? 20 : 106), 236, 5);
        fillWith(cr, hex(0x6d4c41));
    }
    window(cr, 600, 110, 250, 170, hex(0xffffff), hex(0x88cff7), hex(0xd8f3ff));
    // The neighbour's apple tree fills the window.
    {
        const Colour greens[] = { hex(0x5b9f45), hex(0x7cb342), hex(0x3f7d3a), hex(0x9ccc65) };
        const Colour apples[] = { hex(0xe53935), hex(0xffa726) };
        // The leaves are spread down to 290, past the window's lower edge at 280, and the clip
        // cuts them off there.
        cairo_save(cr);
        cairo_rectangle(cr, 600, 110, 250, 170);
        cairo_clip(cr);
        leafMass(cr, { 600, 110, 850, 290 }, 700, 15, greens, random);
        pebbles(cr, { 600, 110, 850, 280 }, 40, 5, apples, random);
        cairo_restore(cr);
        // The glazing bars are painted after the tree so that it appears to be outside. Their
        // centre lines, 725 and 195, halve the 250 by 170 window.
        cairo_rectangle(cr, 721, 110, 8, 170);
        cairo_rectangle(cr, 600, 191, 250, 8);
        fillWith(cr, hex(0xffffff));
    }
    pottedPlant(cr, 640, 282, 44, hex(0xe07a5f), hex(0x43a047), random);
    pottedPlant(cr, 810, 282, 40, hex(0x5c6bc0), hex(0x66bb6a), random);
    // A wall clock and a calendar beside the window.
    circle(cr, 940, 160, 40);
    fillWith(cr, hex(0xe2553f));
    circle(cr, 940, 160, 32);
    fillWith(cr, hex(0xffffff));
    cairo_move_to(cr, 940, 160);
    cairo_line_to(cr, 940, 138);
    cairo_move_to(cr, 940, 160);
    cairo_line_to(cr, 955, 168);
    strokeWith(cr, hex(0x333333), 3);
    // Shelf with jars.
    cairo_rectangle(cr, 580, 320, 420, 12);
    fillWith(cr, hex(0x8d5a2b));
    for (int i = 0; i < 9; ++i) {
        // The jar's height is measured up from the shelf at 320, so a jar of any height stands on
        // it. With h = 50 the jar starts at 270, its lid spans 264 to 273 and its label 290 to
        // 304.
        const double x = 598 + i * 44, h = random.uniform(40, 70);
        roundedRect(cr, x, 320 - h, 34, h, 6);
        fillWith(cr, withAlpha(hex(bright[i % 6]), 0.85));
        cairo_rectangle(cr, x + 3, 314 - h, 28, 9);
        fillWith(cr, hex(0x6d4c41));
        cairo_rectangle(cr, x + 6, 320 - h * 0.6, 22, 14);
        fillWith(cr, hex(0xfff8e1));
    }
    // Utensils hanging from a rail: ladles, spatulas and a whisk.
    cairo_rectangle(cr, 30, 270, 530, 7);
    fillWith(cr, hex(0x9e9e9e));
    // The heads start at or above 336 while the handles run down to 340, and this overlap keeps
    // the two joined. Numbers 0, 3 and 6 become ladles, 1, 4 and 7 spatulas, 2 and 5 whisks.
    for (int i = 0; i < 8; ++i) {
        const double x = 60 + i * 64;
        cairo_move_to(cr, x, 277);
        cairo_line_to(cr, x, 340);
        strokeWith(cr, hex(0x616161), 4);
        switch (i % 3) {
        case 0:
            circle(cr, x, 350, 14);
            fillWith(cr, hex(0x78909c));
            break;
        case 1:
            roundedRect(cr, x - 12, 336, 24, 34, 5);
            fillWith(cr, hex(bright[i % 6]));
            break;
        default:
            ellipse(cr, x, 352, 12, 22);
            strokeWith(cr, hex(0x90a4ae), 2);
            ellipse(cr, x, 352, 5, 22);
            strokeWith(cr, hex(0x90a4ae), 2);
            break;
        }
    }
    // Counter top with a bowl of fruit, a toaster, a kettle, a chopping board and a cake.
    cairo_rectangle(cr, 0, 420, 1024, 26);
    // The gradient helper only sets the source, so the fill below is still needed. Its limits
    // repeat the rectangle's top and bottom, 420 and 446, and should move with them.
    verticalGradient(cr, 420, 446, hex(0xbcaaa4), hex(0x8d6e63));
    cairo_fill(cr);
    ellipse(cr, 220, 418, 100, 22);
    fillWith(cr, hex(0xfff3e0));
    for (int i = 0; i < 7; ++i)
        fruit(cr, 160 + i * 22, 398 - (i % 2) * 16, 18, hex(bright[i % 6]));
    roundedRect(cr, 330, 360, 80, 60, 14);
    fillWith(cr, hex(0xb0bec5));
    cairo_rectangle(cr, 345, 352, 20, 10);
    cairo_rectangle(cr, 375, 352, 20, 10);
    fillWith(cr, hex(0xd7a86e));
    roundedRect(cr, 440, 340, 80, 80, 28);
    fillWith(cr, hex(0xd9534f));
    cairo_move_to(cr, 520, 360);
    cairo_line_to(cr, 556, 342);
    strokeWith(cr, hex(0xd9534f), 9);
    circle(cr, 480, 340, 10);
    fillWith(cr, hex(0x333333));
    roundedRect(cr, 560, 398, 150, 22, 6);
    fillWith(cr, hex(0xd7a86e));
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 575 + i * 30, 408);
        cairo_line_to(cr, 600 + i * 30, 396);
        strokeWith(cr, hex(0xf57c00), 8);
    }
    // Each layer is 30 narrower and shifted by 15, which keeps all three centred on 875. They rise
    // by 32 but are 34 high, so the 2 units of overlap leave no gap between layers.
    for (int layer = 0; layer < 3; ++layer) {
        roundedRect(cr, 780 + layer * 15, 390 - layer * 32, 190 - layer * 30, 34, 10);
        fillWith(cr, hex(layer % 2 ? 0xf8bbd0 : 0xfff3e0));
    }
    for (int i = 0; i < 6; ++i)
        circle(cr, 832 + i * 17, 322, 6);
    fillWith(cr, hex(0xe53935));
    // Lower cabinets and drawers, an oven in the middle, tea towels on the handles.
    cairo_rectangle(cr, 0, 446, 1024, 322);
    fillWith(cr, hex(0x6d9dc5));
    {
        const Colour folk[] = { hex(0x4a7aa3), hex(0xe3f2fd), hex(0x90caf9), hex(0xf4c430) };
        motifWallpaper(cr, { 0, 446, 1024, 768 }, 12, folk, random);
    }
    // Open shelves under the counter, crowded with the pantry's tins, jars and packets.
    const Colour pantry[] = { hex(0xe2553f), hex(0xf4c430), hex(0x4caf50), hex(0x8a5cc9), hex(0xfff3e0),
        hex(0xf39a2b), hex(0x8d6e63) };
    // Two columns of three shelves. The wares keep 4 units from the sides of their 150 wide box,
    // and 522 lies 4 above the bottom edge at 526, so moving the boxes means moving these numbers
    // as well.
    for (int i = 0; i < 2; ++i) {
        for (int d = 0; d < 3; ++d) {
            roundedRect(cr, 20 + i * 170, 462 + d * 74, 150, 64, 8);
            fillWith(cr, hex(0x3f6d95));
            smallWares(cr, 24 + i * 170, 166 + i * 170, 522 + d * 74, 50, pantry, random);
        }
    }
    roundedRect(cr, 370, 460, 280, 230, 12);
    fillWith(cr, hex(0xeceff1));
    for (int k = 0; k < 4; ++k) {
        circle(cr, 410 + k * 66, 482, 10);
        fillWith(cr, hex(0x455a64));
    }
    roundedRect(cr, 400, 520, 220, 140, 10);
    fillWith(cr, hex(0x37474f));
    roundedRect(cr, 415, 535, 190, 110, 8);
    // The glow is centred at 600, lower than the middle of the glass at 590, which puts the
    // brightest part near the loaf.
    radialGradient(cr, 510, 600, 120, hex(0xffb74d), hex(0xe65100));
    cairo_fill(cr);
    ellipse(cr, 510, 620, 60, 16);
    fillWith(cr, hex(0xc68642));
    cairo_rectangle(cr, 400, 505, 220, 8);
    fillWith(cr, hex(0x9e9e9e));
    // The towel is painted after the oven door and the rail, so it hangs in front of both. Its
    // stripes, at 520, 538 and 556, all fall within its span from 505 to 575.
    cairo_rectangle(cr, 440, 505, 40, 70);
    fillWith(cr, hex(0xe53935));
    for (int s = 0; s < 3; ++s) {
        cairo_rectangle(cr, 440, 520 + s * 18, 40, 6);
        fillWith(cr, hex(0xffffff));
    }
    for (int i = 0; i < 2; ++i) {
        roundedRect(cr, 680 + i * 170, 462, 150, 220, 8);
        fillWith(cr, hex(0x3f6d95));
        for (int d = 0; d < 4; ++d) {
            // The shelf board is drawn after its wares and at the same height, 510 for d = 0, so
            // the row appears to stand on it. Rows are 52 apart, which leaves room for wares 40
            // high.
            smallWares(cr, 686 + i * 170, 824 + i * 170, 510 + d * 52, 40, pantry, random);
            cairo_rectangle(cr, 680 + i * 170, 510 + d * 52, 150, 5);
            fillWith(cr, hex(0x5b8db8));
        }
    }
    // Children's drawings stuck to the cabinet doors.
    for (int i = 0; i < 3; ++i) {
        const double x = 700 + i * 95, y = 490 + (i % 2) * 60;
        cairo_save(cr);
        // Moving the origin before rotating tilts each sheet about its own top left corner. In the
        // other order the sheet's position would swing around the canvas origin. The restore stops
        // the tilts from adding up.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.uniform(-0.2, 0.2));
        cairo_rectangle(cr, 0, 0, 60, 48);
        fillWith(cr, hex(0xffffff));
        sun(cr, 16, 14, 6, hex(0xfdd835), 8);
        hill(cr, 60, 48, 36, 4, i, hex(0x66bb6a));
        circle(cr, 30, -2, 5);
        fillWith(cr, hex(bright[i]));
        cairo_restore(cr);
    }
    // Checked floor, a rug, and a dog waiting for crumbs.
    for (double y = 690; y < 768; y += 30)
        for (double x = 0; x < 1024; x += 30)
            if ((static_cast<int>(x / 30) + static_cast<int>(y / 30)) % 2 == 0) {
                // Only squares whose column and row numbers add up to an even number are painted;
                // the others keep what is already there. In the first row, at y = 690, the row
                // number is 23, so the square at x = 30 is dark and the one at x = 0 is not.
                cairo_rectangle(cr, x, y, 30, 30);
                fillWith(cr, hex(0x37474f));
            }
    ellipse(cr, 510, 730, 190, 30);
    fillWith(cr, hex(0xe2553f));
    ellipse(cr, 510, 730, 160, 20);
    strokeWith(cr, hex(0xf4c430), 4);
    // The dog is built from body to head to ears to face, and the eyes and nose would vanish if
    // the head were filled after them. The ears lie 22 to either side of the head's centre at 860.
    ellipse(cr, 900, 690, 50, 36);
    fillWith(cr, hex(0xd7a86e));
    circle(cr, 860, 650, 30);
    fillWith(cr, hex(0xd7a86e));
    ellipse(cr, 838, 650, 10, 22);
    ellipse(cr, 882, 650, 10, 22);
    fillWith(cr, hex(0x8d5524));
    circle(cr, 852, 645, 4);
    circle(cr, 870, 645, 4);
    circle(cr, 861, 660, 5);
    fillWith(cr, hex(0x222222));
    speckles(cr, 20, 424, 1000, 444, 40, 3, hex(0x8d6e63), hex(0xd7ccc8), random);
    // Crumbs, spilt peas and beans along the counter's edge and a tea towel's pattern on the oven rail.
    {
        const Colour crumbs[] = { hex(0xd7ccc8), hex(0x6d4c41), hex(0xa1887f), hex(0x8bc34a), hex(0xfff3e0) };
        pebbles(cr, { 0, 420, 1024, 446 }, 500, 3.5, crumbs, random);
    }
}

}
