// Level picture 4: a market square.
#include "detail.h"
#include "pictures.h"
#include "scene_parts.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// A market stall: striped awning, counter and crates heaped with fruit.
void stall(cairo_t* cr, double x, double y, double w, Colour a, Colour b, Random& random)
{
    cairo_rectangle(cr, x + 6, y, 10, 260);
    cairo_rectangle(cr, x + w - 16, y, 10, 260);
    fillWith(cr, hex(0x6d4c41));
    awning(cr, x - 10, y, w + 20, 60, a, b, 7);
    cairo_rectangle(cr, x, y + 170, w, 90);
    fillWith(cr, hex(0xa1683a));
    // The counter's front: open crates of small produceColours, nuts and herbs, row under row.
    for (int k = 0; k < 3; ++k) {
        // The rows are 29 apart and the crates 26 high, so the last row ends at y + 256, just
        // inside the counter's bottom at y + 260.
        const double rowY = y + 172 + k * 29;
        for (double cx = x + 2; cx < x + w - 20; cx += 48) {
            cairo_rectangle(cr, cx, rowY, 44, 26);
            fillWith(cr, hex(0xd7a86e));
            const Colour heap[]
                = { hex(produceColours[random.range(0, 6)]), hex(produceColours[random.range(0, 6)]) };
            pebbles(cr, { cx + 4, rowY + 4, cx + 40, rowY + 22 }, 14, 5, heap, random);
        }
    }
    for (int crate = 0; crate < 3; ++crate) {
        const double cx = x + 12 + crate * (w - 24) / 3.0, cw = (w - 24) / 3.0 - 6;
        cairo_rectangle(cr, cx, y + 135, cw, 40);
        fillWith(cr, hex(0xd7a86e));
        // Slats, nail heads and a chalked price tag.
        for (int slat = 1; slat < 4; ++slat) {
            cairo_move_to(cr, cx, y + 135 + slat * 10);
            cairo_line_to(cr, cx + cw, y + 135 + slat * 10);
        }
        strokeWith(cr, hex(0x9c6b3c), 1.5);
        // The step of cw - 8 yields two columns of nails, 4 in from either end of the crate. It
        // must stay positive or the loop would not end; for w = 290, cw is about 82.7 and the step
        // about 74.7.
        for (double nx = cx + 4; nx < cx + cw; nx += cw - 8)
            for (int slat = 0; slat < 4; ++slat)
                circle(cr, nx, y + 140 + slat * 10, 1.5);
        fillWith(cr, hex(0x5d4037));
        const double tagX = cx + cw * 0.3 + random.uniform(-8, 8);
        roundedRect(cr, tagX, y + 148, 26, 14, 3);
        fillWith(cr, hex(0x37474f));
        centredText(cr, random.chance(0.5) ? "2.50" : "1.20", tagX + 13, y + 155, 8, hex(0xffffff));
        const Colour c = hex(produceColours[random.range(0, 6)]);
        // The second row is shifted by 8, about half the spacing of 17, and raised by 14, so its
        // fruit rests in the dips of the first. One colour is picked per crate and only its shade
        // varies.
        for (int row = 0; row < 2; ++row)
            for (double fx = cx + 10; fx < cx + cw - 6; fx += 17)
                fruit(cr, fx + row * 8, y + 128 - row * 14, 9, shade(c, random.uniform(-0.1, 0.1)));
    }
}

}

// Paints the square from the sky forward: two rows of houses, bunting, ground, stalls, then
// shoppers, baskets and balloons. The helpers share the random generator, so changing one stall
// also changes the details of whatever is drawn after it.
void drawMarket(cairo_t* cr, Random& random)
{
    sky(cr, 1024, 768, hex(0x81d4fa), hex(0xfff3e0));
    cloud(cr, 300, 130, 0.7, { 1, 1, 1, 0.85 });
    const std::uint32_t walls[] = { 0xffcc80, 0xef9a9a, 0xfff59d, 0xa5d6a7, 0xb39ddb };
    // The old town behind the square, roofs over roofs.
    for (int i = 0; i < 14; ++i) {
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
            // The string's inner points hang 60 below its ends, so it sags by three quarters of
            // that, the 45 used here. Dividing by 23 puts the first of the 24 flags at x = 0 and
            // the last at 1024.
            const double t = f / 23.0, fx = t * 1024, fy = y + 45 * 4 * t * (1 - t);
            cairo_move_to(cr, fx - 12, fy);
            cairo_line_to(cr, fx + 12, fy);
            cairo_line_to(cr, fx, fy + 24);
            cairo_close_path(cr);
            fillWith(cr, hex(produceColours[(f + line) % 7]));
        }
    }
    // Cobbled ground.
    cairo_rectangle(cr, 0, 420, 1024, 348);
    fillWith(cr, hex(0xbcaaa4));
    for (double y = 425; y < 768; y += 22)
        for (double x = (static_cast<int>(y) % 44 ? 0 : 16); x < 1024; x += 32) {
            roundedRect(cr, x, y, 28, 18, 7);
            fillWith(cr, mix(hex(0xa1887f), hex(0xd7ccc8), random.uniform()));
        }
    {
        const Colour stones[] = { hex(0xa1887f), hex(0xd7ccc8), hex(0xbcaaa4), hex(0x8d6e63), hex(0xefebe9) };
        // The loose stones are strewn over the whole ground, so they must come before the stalls
        // and shoppers, which would otherwise be covered with them.
        pebbles(cr, { 0, 425, 1024, 768 }, 2600, 8, stones, random);
    }
    stall(cr, 30, 300, 290, hex(0xe53935), hex(0xffffff), random);
    stall(cr, 370, 310, 280, hex(0x1e88e5), hex(0xfff9c4), random);
    stall(cr, 700, 300, 300, hex(0x43a047), hex(0xffffff), random);
    // Shoppers, baskets, barrels and balloons.
    const std::uint32_t shirts[] = { 0x5c6bc0, 0xff7043, 0x26a69a, 0xec407a, 0xfdd835 };
    const std::uint32_t skins[] = { 0xffcc99, 0xc68642, 0x8d5524, 0xf1c27d };
    // Shirts repeat after five shoppers and skins after four, so no two of the seven share the
    // same pair.
    for (int i = 0; i < 7; ++i)
        person(cr, 70 + i * 145 + random.uniform(-20, 20), random.uniform(700, 740), random.uniform(140, 180),
            hex(shirts[i % 5]), hex(skins[i % 4]));
    for (int i = 0; i < 5; ++i) {
        const double x = random.uniform(40, 980), y = random.uniform(620, 700);
        ellipse(cr, x, y, 30, 18);
        fillWith(cr, hex(0xc8a165));
        for (int f = 0; f < 4; ++f)
            fruit(cr, x - 15 + f * 10, y - 14, 8, hex(produceColours[random.range(0, 6)]));
    }
    for (int i = 0; i < 5; ++i) {
        const double x = 560 + i * 30, y = 120 + (i % 2) * 20;
        cairo_move_to(cr, x, y + 26);
        // All five strings meet at 620, 290, directly below the middle balloon. They start 26
        // below the balloon's centre, at its lower edge, and the balloon is filled after its
        // string.
        cairo_line_to(cr, 620, 290);
        strokeWith(cr, hex(0x616161), 1);
        ellipse(cr, x, y, 18, 24);
        fillWith(cr, hex(produceColours[i]));
    }
}

}
