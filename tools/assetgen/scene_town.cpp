// Level pictures 4 and 7: a market square and a city street.
#include "detail.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// The lookups below use random.range(0, 6), % 7 or a small loop index, so a change in the number
// of entries has to be carried into those bounds.
const std::uint32_t produce[] = { 0xe53935, 0xfb8c00, 0xfdd835, 0x7cb342, 0x8e24aa, 0xd81b60, 0x43a047 };

// A market stall: striped awning, counter and crates heaped with fruit.
void stall(cairo_t* cr, double x, double y, double w, Colour a, Colour b, Random& random)
{
    // The posts stand 6 in from either end and are 260 high, which puts their feet level with the
    // bottom of the counter at y + 260.
    cairo_rectangle(cr, x + 6, y, 10, 260);
    cairo_rectangle(cr, x + w - 16, y, 10, 260);
    fillWith(cr, hex(0x6d4c41));
    // Drawn after the posts to cover their tops, and 10 wider than the stall on each side.
    awning(cr, x - 10, y, w + 20, 60, a, b, 7);
    cairo_rectangle(cr, x, y + 170, w, 90);
    fillWith(cr, hex(0xa1683a));
    // The counter's front: open crates of small produce, nuts and herbs, row under row.
    for (int k = 0; k < 3; ++k) {
        // Rows of 26 at a pitch of 29 start at y + 172, 201 and 230, so the last ends at y + 256,
        // inside the counter front.
        const double rowY = y + 172 + k * 29;
        for (double cx = x + 2; cx < x + w - 20; cx += 48) {
            cairo_rectangle(cr, cx, rowY, 44, 26);
            fillWith(cr, hex(0xd7a86e));
            // The two picks are independent, so a crate may hold a single colour.
            const Colour heap[] = { hex(produce[random.range(0, 6)]), hex(produce[random.range(0, 6)]) };
            pebbles(cr, { cx + 4, rowY + 4, cx + 40, rowY + 22 }, 14, 5, heap, random);
        }
    }
    for (int crate = 0; crate < 3; ++crate) {
        // A third of the inner width less a gap of 6. For w = 290 that is 266 / 3 - 6, about 82.7,
        // with crates starting near 12, 100.7 and 189.3 from x.
        const double cx = x + 12 + crate * (w - 24) / 3.0, cw = (w - 24) / 3.0 - 6;
        cairo_rectangle(cr, cx, y + 135, cw, 40);
        fillWith(cr, hex(0xd7a86e));
        // Slats, nail heads and a chalked price tag.
        for (int slat = 1; slat < 4; ++slat) {
            cairo_move_to(cr, cx, y + 135 + slat * 10);
            cairo_line_to(cr, cx + cw, y + 135 + slat * 10);
        }
        strokeWith(cr, hex(0x9c6b3c), 1.5);
        // The step of cw - 8 visits exactly two places, 4 in from each end of the crate. It needs
        // cw above 8: at 8 the step would be zero and the loop would not end.
        for (double nx = cx + 4; nx < cx + cw; nx += cw - 8)
            for (int slat = 0; slat < 4; ++slat)
                circle(cr, nx, y + 140 + slat * 10, 1.5);
        fillWith(cr, hex(0x5d4037));
        const double tagX = cx + cw * 0.3 + random.uniform(-8, 8);
        roundedRect(cr, tagX, y + 148, 26, 14, 3);
        fillWith(cr, hex(0x37474f));
        // The text point is the middle of the 26 by 14 tag, so it has to follow tagX and the tag's
        // height.
        centredText(cr, random.chance(0.5) ? "2.50" : "1.20", tagX + 13, y + 155, 8, hex(0xffffff));
        // One colour is drawn for the whole crate, and every fruit then varies it by up to 0.1, so
        // a heap looks like one kind of produce.
        const Colour c = hex(produce[random.range(0, 6)]);
        for (int row = 0; row < 2; ++row)
            for (double fx = cx + 10; fx < cx + cw - 6; fx += 17)
                fruit(cr, fx + row * 8, y + 128 - row * 14, 9, shade(c, random.uniform(-0.1, 0.1)));
    }
}

// Parts are fractions of h measured up from groundY, so a figure scales as a whole. For h = 160
// the legs are 72 high, the shirt spans 64 to 131.2, and the head's top is at 164.8. This has
// internal linkage, so edits to the person in scene_parts.cpp do not reach it.
void person(cairo_t* cr, double x, double groundY, double h, Colour shirt, Colour skin)
{
    roundedRect(cr, x - h * 0.12, groundY - h * 0.45, h * 0.09, h * 0.45, 4);
    roundedRect(cr, x + h * 0.03, groundY - h * 0.45, h * 0.09, h * 0.45, 4);
    fillWith(cr, hex(0x37474f));
    roundedRect(cr, x - h * 0.17, groundY - h * 0.82, h * 0.34, h * 0.42, h * 0.1);
    fillWith(cr, shirt);
    circle(cr, x, groundY - h * 0.92, h * 0.11);
    fillWith(cr, skin);
}

// `top` and groundY are both picture coordinates, so the height is their difference and groundY
// must be the larger. Like person above, it is separate from its namesake in scene_parts.cpp.
void building(cairo_t* cr, double x, double top, double w, double groundY, Colour wall, Random& random)
{
    cairo_rectangle(cr, x, top, w, groundY - top);
    fillWith(cr, wall);
    // Bricks of the wall's own colour, each a shade off, so the whole front is finely patterned.
    cairo_save(cr);
    cairo_rectangle(cr, x, top, w, groundY - top);
    // Keeps bricks that cross the edge inside the wall. The restore must come before the cornice,
    // which lies partly outside the clip.
    cairo_clip(cr);
    brickWall(cr, { x, top, x + w, groundY }, 18, 9, wall, random);
    cairo_restore(cr);
    cairo_rectangle(cr, x - 4, top - 10, w + 8, 12);
    fillWith(cr, shade(wall, -0.3));
    // No window starts within 120 of the ground. In the city street, with groundY = 520, that
    // means none starts at or below 400, where the awnings hang. A top of 130 over ground 300
    // leaves one row, at 150.
    for (double wy = top + 20; wy < groundY - 120; wy += 56)
        for (double wx = x + 14; wx < x + w - 30; wx += 40) {
            cairo_rectangle(cr, wx, wy, 24, 34);
            fillWith(cr, random.chance(0.3) ? hex(0xfff59d) : hex(0x90caf9));
            cairo_rectangle(cr, wx - 3, wy + 34, 30, 5);
            fillWith(cr, shade(wall, -0.25));
            // Curtains in some windows, flower boxes under many.
            if (random.chance(0.5)) {
                // Two strips of 7 at the edges of a 24 wide pane leave 10 of glass between them.
                cairo_rectangle(cr, wx, wy, 7, 34);
                cairo_rectangle(cr, wx + 17, wy, 7, 34);
                fillWith(cr, hex(produce[random.range(0, 6)]));
            }
            if (random.chance(0.7)) {
                const Colour petals[] = { hex(produce[random.range(0, 6)]), hex(0xffffff), hex(0xf48fb1) };
                const Colour leaves[] = { hex(0x43a047), hex(0x7cb342) };
                // Leaves go first and spread 2 beyond the pane on both sides, so the flowers sit
                // on a wider green bed.
                leafMass(cr, { wx - 2, wy + 26, wx + 26, wy + 34 }, 14, 7, leaves, random);
                flowerField(cr, { wx, wy + 26, wx + 24, wy + 32 }, 5, 3, petals, random);
            }
        }
}

}

// Rows of houses, then bunting, ground, stalls and shoppers, each in front of the last. The front
// houses stand on y = 420, where the paving starts, so the two numbers belong together.
void drawMarket(cairo_t* cr, Random& random)
{
    sky(cr, 1024, 768, hex(0x81d4fa), hex(0xfff3e0));
    cloud(cr, 300, 130, 0.7, { 1, 1, 1, 0.85 });
    const std::uint32_t walls[] = { 0xffcc80, 0xef9a9a, 0xfff59d, 0xa5d6a7, 0xb39ddb };
    // The old town behind the square, roofs over roofs.
    for (int i = 0; i < 14; ++i) {
        // Width 90 on a pitch of 80 makes neighbours usually overlap, though jitter can open a gap
        // of up to 10. Their feet at 300 disappear behind the front row, whose tops lie between
        // 110 and 190.
        const double x = i * 80 - 30 + random.uniform(-10, 10);
        building(cr, x, random.uniform(70, 130), 90, 300, shade(hex(walls[(i + 2) % 5]), -0.1), random);
    }
    for (int i = 0; i < 6; ++i)
        building(cr, i * 175 - 10, random.uniform(110, 190), 170, 420, hex(walls[i % 5]), random);
    // Bunting strung across the square.
    for (int line = 0; line < 2; ++line) {
        const double y = 200 + line * 60;
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 340, y + 60, 680, y + 60, 1024, y);
        strokeWith(cr, hex(0x5d4037), 2);
        for (int f = 0; f < 24; ++f) {
            // Follows the string exactly in height: a curve whose inner control points hang 60
            // lower sags by 180 t (1 - t), which is 45 * 4 * t * (1 - t), or 45 at the middle.
            // Dividing by 23.0 makes the last of the 24 flags reach t = 1. A change to the 60
            // above needs the 45 changed to three quarters of it.
            const double t = f / 23.0, fx = t * 1024, fy = y + 45 * 4 * t * (1 - t);
            cairo_move_to(cr, fx - 12, fy);
            cairo_line_to(cr, fx + 12, fy);
            cairo_line_to(cr, fx, fy + 24);
            cairo_close_path(cr);
            // Adding `line` shifts the second string by one colour, so flags above one another
            // differ.
            fillWith(cr, hex(produce[(f + line) % 7]));
        }
    }
    // Cobbled ground.
    cairo_rectangle(cr, 0, 420, 1024, 348);
    fillWith(cr, hex(0xbcaaa4));
    for (double y = 425; y < 768; y += 22)
        for (double x = (static_cast<int>(y) % 44 ? 0 : 16); x < 1024; x += 32) {
            // A 28 by 18 stone in a 32 by 22 cell leaves 4 of the ground colour showing as a
            // joint.
            roundedRect(cr, x, y, 28, 18, 7);
            fillWith(cr, mix(hex(0xa1887f), hex(0xd7ccc8), random.uniform()));
        }
    {
        const Colour stones[] = { hex(0xa1887f), hex(0xd7ccc8), hex(0xbcaaa4), hex(0x8d6e63), hex(0xefebe9) };
        pebbles(cr, { 0, 425, 1024, 768 }, 2600, 8, stones, random);
    }
    stall(cr, 30, 300, 290, hex(0xe53935), hex(0xffffff), random);
    stall(cr, 370, 310, 280, hex(0x1e88e5), hex(0xfff9c4), random);
    stall(cr, 700, 300, 300, hex(0x43a047), hex(0xffffff), random);
    // Shoppers, baskets, barrels and balloons.
    const std::uint32_t shirts[] = { 0x5c6bc0, 0xff7043, 0x26a69a, 0xec407a, 0xfdd835 };
    const std::uint32_t skins[] = { 0xffcc99, 0xc68642, 0x8d5524, 0xf1c27d };
    // Shirts repeat after five and skins after four, so no pairing of the two recurs among the
    // seven shoppers.
    for (int i = 0; i < 7; ++i)
        person(cr, 70 + i * 145 + random.uniform(-20, 20), random.uniform(700, 740), random.uniform(140, 180),
            hex(shirts[i % 5]), hex(skins[i % 4]));
    for (int i = 0; i < 5; ++i) {
        const double x = random.uniform(40, 980), y = random.uniform(620, 700);
        ellipse(cr, x, y, 30, 18);
        fillWith(cr, hex(0xc8a165));
        for (int f = 0; f < 4; ++f)
            fruit(cr, x - 15 + f * 10, y - 14, 8, hex(produce[random.range(0, 6)]));
    }
    for (int i = 0; i < 5; ++i) {
        const double x = 560 + i * 30, y = 120 + (i % 2) * 20;
        cairo_move_to(cr, x, y + 26);
        // All five strings meet at (620, 290), below the middle balloon, whose x is 560 + 2 * 30 =
        // 620.
        cairo_line_to(cr, 620, 290);
        strokeWith(cr, hex(0x616161), 1);
        ellipse(cr, x, y, 18, 24);
        fillWith(cr, hex(produce[i]));
    }
}

// Depth comes from paint order: hazy towers, skyline, street buildings, shop fronts, then pavement
// from 520 and road from 570. Towers and skyline both end at 420, behind the street buildings,
// which reach down to 520.
void drawCityStreet(cairo_t* cr, Random& random)
{
    sky(cr, 1024, 768, hex(0x90caf9), hex(0xe3f2fd));
    cloud(cr, 700, 120, 0.9, { 1, 1, 1, 0.9 });
    // The farthest towers, pale in the haze, with their lit windows and rooftop tanks and masts.
    for (int i = 0; i < 18; ++i) {
        const double w = random.uniform(40, 80), top = random.uniform(20, 110),
                     x = i * 60 - 30 + random.uniform(-10, 10);
        cairo_rectangle(cr, x, top, w, 420 - top);
        fillWith(cr, hex(0xc5d3dc));
        // The limit of 410 keeps the last 7 high pane above the tower's foot at 420.
        for (double wy = top + 8; wy < 410; wy += 14)
            for (double wx = x + 5; wx < x + w - 6; wx += 10) {
                cairo_rectangle(cr, wx, wy, 5, 7);
                fillWith(cr, random.chance(0.2) ? hex(0xfff8d6) : hex(0xa7b8c4));
            }
        if (random.chance(0.5)) {
            cairo_rectangle(cr, x + w * 0.3, top - 14, 12, 14);
            fillWith(cr, hex(0x90a4ae));
        } else {
            cairo_move_to(cr, x + w / 2, top);
            cairo_line_to(cr, x + w / 2, top - 22);
            strokeWith(cr, hex(0x78909c), 2);
        }
    }
    // Far skyline, then the street's buildings.
    for (int i = 0; i < 12; ++i) {
        const double w = random.uniform(60, 110), h = random.uniform(260, 410);
        const double x = i * 90 - 20;
        cairo_rectangle(cr, x, 420 - h, w, h);
        fillWith(cr, hex(0xb0bec5));
        cairo_save(cr);
        cairo_rectangle(cr, x, 420 - h, w, h);
        cairo_clip(cr);
        brickWall(cr, { x, 420 - h, x + w, 420 }, 14, 7, hex(0xb0bec5), random);
        cairo_restore(cr);
        for (double wy = 430 - h; wy < 410; wy += 22)
            for (double wx = x + 8; wx < x + w - 10; wx += 18) {
                cairo_rectangle(cr, wx, wy, 8, 12);
                fillWith(cr, hex(0xcfd8dc));
            }
    }
    birds(cr, 100, 100, 900, 200, 7, hex(0x37474f), random);
    const std::uint32_t walls[] = { 0xe57373, 0xffb74d, 0x4db6ac, 0x9575cd, 0xf06292, 0x64b5f6 };
    for (int i = 0; i < 5; ++i)
        building(cr, i * 210 - 20, random.uniform(110, 220), 200, 520, hex(walls[i]), random);
    // Shop fronts with awnings.
    for (int i = 0; i < 5; ++i) {
        // Ten in from the building's left edge at i * 210 - 20, so shop and building must keep the
        // same pitch.
        const double x = i * 210 - 10;
        cairo_rectangle(cr, x + 10, 420, 170, 100);
        fillWith(cr, hex(0x4fc3f7));
        const Colour wares[]
            = { hex(walls[i]), hex(walls[(i + 3) % 6]), hex(0xfff176), hex(0xffffff), hex(0x8d6e63) };
        // Shelves fall at 450, 474 and 498. The wares end at x + 118, just before the door that
        // starts at x + 120.
        for (double shelf = 450; shelf < 520; shelf += 24)
            smallWares(cr, x + 12, x + 118, shelf, 20, wares, random);
        // Offsetting the index by 2 among six colours gives an awning that never matches its own
        // wall.
        awning(cr, x, 400, 190, 36, hex(walls[(i + 2) % 6]), hex(0xffffff), 6);
        cairo_rectangle(cr, x + 120, 440, 40, 80);
        fillWith(cr, hex(0x5d4037));
        for (int k = 0; k < 4; ++k)
            fruit(cr, x + 30 + k * 20, 500, 9, hex(walls[(i + k) % 6]));
    }
    // Pavement, road with markings, cars, bus stop, lamp posts, traffic light.
    cairo_rectangle(cr, 0, 520, 1024, 50);
    fillWith(cr, hex(0xa1887f));
    brickWall(cr, { 0, 520, 1024, 570 }, 24, 12, hex(0xd7ccc8), random);
    {
        // Fallen leaves and petals on the paving.
        const Colour leaves[] = { hex(0xffb74d), hex(0xe57373), hex(0x8bc34a), hex(0xa1887f) };
        // Kept 2 inside the pavement's edges at 520 and 570.
        leafMass(cr, { 0, 522, 1024, 568 }, 140, 7, leaves, random);
    }
    cairo_rectangle(cr, 0, 570, 1024, 198);
    fillWith(cr, hex(0x546e7a));
    for (double x = 20; x < 1024; x += 100) {
        cairo_rectangle(cr, x, 660, 60, 10);
        fillWith(cr, hex(0xfff176));
    }
    for (int i = 0; i < 10; ++i) {
        cairo_rectangle(cr, 380 + i * 26, 700, 14, 68);
        fillWith(cr, hex(0xeceff1));
    }
    const std::uint32_t cars[] = { 0xe53935, 0xfdd835, 0x1e88e5, 0x43a047 };
    for (int i = 0; i < 4; ++i) {
        // Even cars take the upper lane and odd ones the lower. At a pitch of 250, jitter of 20
        // each way still leaves 40 between cars 170 long.
        const double x = 40 + i * 250 + random.uniform(-20, 20), y = i % 2 ? 640 : 590;
        roundedRect(cr, x, y, 170, 50, 14);
        fillWith(cr, hex(cars[i]));
        // The cabin overlaps the body by 8 in the same colour, so the two merge into one outline.
        roundedRect(cr, x + 35, y - 32, 100, 40, 14);
        fillWith(cr, hex(cars[i]));
        roundedRect(cr, x + 45, y - 25, 38, 26, 6);
        roundedRect(cr, x + 88, y - 25, 38, 26, 6);
        fillWith(cr, hex(0xb3e5fc));
        // Wheel centres at 38 and 132 are equally far from the ends of the 170 long body and sit
        // on its lower edge; the hubs below repeat them and must move along.
        circle(cr, x + 38, y + 50, 18);
        circle(cr, x + 132, y + 50, 18);
        fillWith(cr, hex(0x263238));
        circle(cr, x + 38, y + 50, 7);
        circle(cr, x + 132, y + 50, 7);
        fillWith(cr, hex(0xb0bec5));
    }
    for (double x : { 200.0, 620.0, 980.0 }) {
        cairo_rectangle(cr, x - 4, 300, 8, 230);
        fillWith(cr, hex(0x37474f));
        ellipse(cr, x, 300, 22, 12);
        fillWith(cr, hex(0xfff59d));
    }
    // The lamps sit 30 apart on the centre line of 460, and the post starts at 400, where this
    // case ends.
    roundedRect(cr, 440, 300, 40, 100, 8);
    fillWith(cr, hex(0x263238));
    circle(cr, 460, 320, 11);
    fillWith(cr, hex(0xe53935));
    circle(cr, 460, 350, 11);
    fillWith(cr, hex(0xfdd835));
    circle(cr, 460, 380, 11);
    fillWith(cr, hex(0x43a047));
    cairo_rectangle(cr, 456, 400, 8, 130);
    fillWith(cr, hex(0x263238));
    for (int i = 0; i < 4; ++i)
        pottedPlant(cr, 90 + i * 260, 530, 50, hex(0x8d6e63), hex(0x43a047), random);
    // Passers-by on the pavement and a balloon drifting over the roofs.
    const std::uint32_t shirts[] = { 0xff7043, 0x7e57c2, 0xfdd835, 0x26a69a, 0xec407a };
    const std::uint32_t skins[] = { 0xffcc99, 0x8d5524, 0xf1c27d, 0xc68642 };
    for (int i = 0; i < 5; ++i)
        person(cr, 150 + i * 190 + random.uniform(-25, 25), 560, random.uniform(110, 130), hex(shirts[i]),
            hex(skins[i % 4]));
    // Comes last so that it floats in front of the skyline and roofs.
    hotAirBalloon(cr, 540, 150, 74, hex(0xe53935), hex(0xfff176));
}

}
