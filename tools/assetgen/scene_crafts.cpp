// Level pictures 8 and 10: a shelf of toys and a carpenter's workshop.
#include "detail.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// Paints two indoor pictures on a 1024 by 768 canvas, a toy shelf and a workshop, sharing this
// table of eight bright colours. The local helpers draw single props scaled by a size argument,
// most of them set on a base line or hung from a point, and the two scene routines repeat them
// with varied positions. Both scenes go from the wall forwards, so small background clutter comes
// before the large objects that partly cover it. Random picks from the table use 0 to 7, and loops
// with an offset must stay within those limits too.
const std::uint32_t bright[]
    = { 0xe53935, 0x1e88e5, 0xfdd835, 0x43a047, 0x8e24aa, 0xfb8c00, 0x00acc1, 0xec407a };

// Every measure is a fraction of s, and the body's ellipse touches baseY exactly (centre 0.35 s
// up, radius 0.35 s). The ears go first so that the head covers their lower parts. The ear tips
// reach 1.09 s, or about 164 units for the 150 used on the shelves.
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

void blockStack(cairo_t* cr, double x, double baseY, double s, Random& random)
{
    const char* digits = "123456";
    for (int i = 0; i < 3; ++i) {
        // Blocks 0 and 1 stand side by side with a gap of 0.05 s, and block 2 rests one level up,
        // shifted by half a block. With s = 46 the group is about 94 wide, which fits the 120 the
        // shelf loop allows for it.
        const double bx = x + (i == 2 ? s * 0.5 : i * s * 1.05), by = baseY - (i == 2 ? 2 : 1) * s;
        roundedRect(cr, bx, by, s, s, s * 0.12);
        fillWith(cr, hex(bright[random.range(0, 7)]));
        roundedRect(cr, bx + s * 0.12, by + s * 0.12, s * 0.76, s * 0.76, s * 0.08);
        fillWith(cr, { 1, 1, 1, 0.85 });
        // A one-character string needs its own terminator; the limit 5 matches the six digits.
        const char t[2] = { digits[random.range(0, 5)], 0 };
        centredText(cr, t, bx + s / 2, by + s / 2, s * 0.5, hex(bright[random.range(0, 7)]));
    }
}

void ball(cairo_t* cr, double x, double y, double r, Colour a, Colour b)
{
    circle(cr, x, y, r);
    fillWith(cr, a);
    // The band is as wide as the ball, so its corners stick out past the curve and have to be
    // clipped. The highlight waits until the clip is lifted and lies over both colours.
    cairo_save(cr);
    circle(cr, x, y, r);
    cairo_clip(cr);
    cairo_rectangle(cr, x - r, y - r * 0.25, r * 2, r * 0.5);
    fillWith(cr, b);
    cairo_restore(cr);
    circle(cr, x - r * 0.35, y - r * 0.4, r * 0.2);
    fillWith(cr, { 1, 1, 1, 0.5 });
}

// The point (x, y) is near the top of the tool: handle or blade hangs about s below it, while the
// hammer's head, the saw's grip and the wrench's jaw also rise above it. Callers have to leave
// room on both sides. A kind other than 0, 1 or 2 gives the screwdriver.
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
        // The jaw's opening is a dark disc painted over the metal, not a real hole, so the
        // background does not show through.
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
        // The boards lie at y = 300, 490 and 680, and base is the line on which the toys of that
        // shelf stand.
        const double base = 300 + shelf * 190;
        cairo_rectangle(cr, 0, base, 1024, 18);
        fillWith(cr, hex(0xa86f3a));
        cairo_rectangle(cr, 0, base + 18, 1024, 6);
        fillWith(cr, { 0, 0, 0, 0.15 });
        // Small toys crowd the back of each shelf: boxes of crayons, puzzles, skittles, tins.
        const Colour smallToys[] = { hex(bright[0]), hex(bright[1]), hex(bright[2]), hex(bright[3]),
            hex(bright[4]), hex(bright[5]), hex(0xffffff) };
        // Two passes of clutter, with size 110 and then 60, put the smaller row in front; the
        // large toys drawn next cover parts of both.
        smallWares(cr, 0, 1024, base, 110, smallToys, random);
        smallWares(cr, 0, 1024, base, 60, smallToys, random);
        double x = 20 + random.uniform(0, 30);
        // Starting from the shelf number gives the shelves different first toys: teddy, blocks,
        // ball. After that the five kinds follow in a fixed cycle.
        int kind = shelf;
        // Each case has to advance x by at least its toy's width, or toys would overlap; a case
        // that left x alone would keep the loop running for longer. From x = 20 on the top shelf,
        // toys start at 20, 160, 280, 390, 500, 660, 800 and 920, and x = 1030 ends the row. A toy
        // begun just before 960 may be cut by the canvas edge.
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
                ball(cr, x + 45, base - 45, 45, hex(bright[random.range(0, 7)]), hex(0xffffff));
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
                fillWith(cr, hex(bright[random.range(0, 7)]));
                cairo_rectangle(cr, x + 80, base - 120, 50, 55);
                fillWith(cr, hex(bright[random.range(0, 7)]));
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
        fillWith(cr, hex(bright[random.range(0, 7)]));
    }
    // Kites and a mobile hanging from the top.
    for (int i = 0; i < 5; ++i) {
        const double x = 100 + i * 200, y = 160 + (i % 2) * 30;
        // The strings begin at 104, the underside of the top board, and stop 30 above the star's
        // centre, where its outer radius begins. Coming last, the stars hang in front of the toys
        // on the top shelf.
        cairo_move_to(cr, x, 104);
        cairo_line_to(cr, x, y - 30);
        strokeWith(cr, hex(0x9e9e9e), 1.5);
        star(cr, x, y, 30, 13, 5, i * 0.3);
        fillWith(cr, hex(bright[i + 1]));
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
    // This clutter is scattered without regard to what comes later; the pegboard, shelves and
    // window are painted over it, so only the pieces between them remain visible.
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
    // The holes are gathered in one path and filled together after the loops: 25 columns by 10
    // rows on a grid of 22.
    for (double y = 125; y < 345; y += 22)
        for (double x = 75; x < 615; x += 22)
            circle(cr, x, y, 2.5);
    fillWith(cr, hex(0xbfa37c));
    for (int i = 0; i < 9; ++i)
        tool(cr, i % 4, 100 + i * 60, 140 + (i % 2) * 20, random.uniform(120, 160));
    // Jars of screws, nails and washers on little shelves between the tools and round the window.
    const Colour hardware[]
        = { hex(0xbdbdbd), hex(0x90a4ae), hex(0xd7a86e), hex(0xffb74d), hex(0x78909c), hex(0xe57373) };
    // These shelves cross the pegboard after the large tools have been drawn, so jars and boards
    // stand in front of the handles.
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
        fillWith(cr, hex(bright[i]));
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
    // The clip keeps the grain on the bench top and off the wall. It must be lifted before the
    // legs, which lie wholly below it and would vanish.
    cairo_save(cr);
    cairo_rectangle(cr, 20, 440, 984, 40);
    cairo_clip(cr);
    ripples(cr, { 20, 440, 1004, 480 }, 500, 12, withAlpha(hex(0xd7a86e), 0.6), withAlpha(hex(0x4e342e), 0.6),
        random);
    cairo_restore(cr);
    // The legs end at 710, while the floor is painted later from 700, so their feet are covered
    // and seem to stand behind its edge.
    for (double x : { 60.0, 500.0, 940.0 }) {
        cairo_rectangle(cr, x - 15, 480, 30, 230);
        fillWith(cr, hex(0x6d4c41));
    }
    // The top of this board, y = 600, is the standing line for the tins, bucket, rope, nail box
    // and offcuts drawn near the end.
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
    // The roof is one thick open stroke that runs 10 units past the walls on both sides, forming
    // the eaves.
    cairo_move_to(cr, 320, 356);
    cairo_line_to(cr, 390, 296);
    cairo_line_to(cr, 460, 356);
    strokeWith(cr, hex(0xd84315), 10);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, 560 + i * 10, 425 - i * 12, 260, 12);
        // Dividing by 3.0 keeps the fraction: the blend goes 0, 0.33, 0.67, 1, where integer
        // division would give 0, 0, 0, 1.
        fillWith(cr, mix(hex(0xe0b07a), hex(0xc8945a), i / 3.0));
    }
    for (int i = 0; i < 40; ++i) {
        const double x = random.uniform(30, 1000), y = random.uniform(430, 445);
        // An arc of 252 degrees stays open and reads as a curl. It is stroked inside the loop
        // because cairo_arc would otherwise draw a line to it from the end of the previous
        // shaving.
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
            // The first bank spans 90 to 460 and the second 530 to 900, which leaves the middle
            // leg (485 to 515) clear between them. The label index bank * 4 + d runs from 0 to 7,
            // so each colour appears once.
            const double x = 90 + bank * 440 + d * 95;
            roundedRect(cr, x, 488, 85, 50, 5);
            fillWith(cr, hex(0xc08a4e));
            roundedRect(cr, x + 25, 500, 35, 14, 3);
            fillWith(cr, hex(bright[(bank * 4 + d) % 8]));
            circle(cr, x + 42, 526, 4);
            fillWith(cr, hex(0x5d4037));
        }
    // The lower shelf: tins, a bucket of brushes, a coil of rope, a box of nails, a stack of offcuts.
    for (int i = 0; i < 3; ++i) {
        const double x = 90 + i * 55;
        cairo_rectangle(cr, x, 555, 44, 45);
        fillWith(cr, hex(bright[i + 3]));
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
        fillWith(cr, hex(bright[i]));
    }
    // The rings shrink by 7 across but only 4 in height, so strokes 5 thick merge at the top and
    // bottom and leave thin gaps at the sides, like a coil seen at a slant.
    for (int ring = 0; ring < 4; ++ring) {
        ellipse(cr, 420, 580, 38 - ring * 7, 20 - ring * 4);
        strokeWith(cr, hex(0xd7b377), 5);
    }
    cairo_rectangle(cr, 560, 560, 70, 40);
    fillWith(cr, hex(0xa1887f));
    speckles(cr, 565, 560, 625, 575, 20, 2.5, hex(0x9e9e9e), hex(0xe0e0e0), random);
    // Each offcut lies 10 higher and 6 further left than the last, so the pile leans; the lowest
    // one ends at the shelf line, 600.
    for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, 820 - i * 6, 590 - i * 10, 120, 10);
        fillWith(cr, mix(hex(0xe0b07a), hex(0xb57b42), i / 4.0));
    }
}

}
