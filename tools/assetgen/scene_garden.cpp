// Level picture 2: a flower garden.
#include "detail.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// Paints a flower garden on a 1024 by 768 canvas, working from the sky forward to the beds, so
// that later shapes cover what lies behind them. drawGarden sets the order and the coordinates,
// while fence and butterfly build cairo paths and fill them part by part. One random generator is
// shared with the scenery helpers, so adding, dropping or moving a draw changes the values that
// later shapes receive. Moving a step can therefore alter both what is hidden and the details that
// follow.
void fence(cairo_t* cr, double y, double height, Colour wood)
{
    cairo_rectangle(cr, 0, y + height * 0.25, 1024, 12);
    cairo_rectangle(cr, 0, y + height * 0.65, 1024, 12);
    fillWith(cr, shade(wood, -0.1));
    // The rails are painted first, so they show only between the pickets, which are 30 wide on a
    // pitch of 44. The last picket starts at 1018 and runs off the right edge.
    for (double x = 6; x < 1024; x += 44) {
        cairo_move_to(cr, x, y + 12);
        cairo_line_to(cr, x + 15, y);
        cairo_line_to(cr, x + 30, y + 12);
        cairo_line_to(cr, x + 30, y + height);
        cairo_line_to(cr, x, y + height);
        cairo_close_path(cr);
        fillWith(cr, wood);
    }
}

void butterfly(cairo_t* cr, double x, double y, double s, Colour c)
{
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, x + side * s * 0.5, y - s * 0.2, s * 0.5, s * 0.4);
        ellipse(cr, x + side * s * 0.4, y + s * 0.3, s * 0.35, s * 0.3);
    }
    fillWith(cr, c);
    ellipse(cr, x, y, s * 0.1, s * 0.45);
    fillWith(cr, hex(0x333333));
}

}

void drawGarden(cairo_t* cr, Random& random)
{
    sky(cr, 1024, 768, hex(0x6ec6f5), hex(0xdff5ff));
    sun(cr, 900, 150, 45, hex(0xffd54f), 14);
    cloud(cr, 200, 150, 0.9, { 1, 1, 1, 0.9 });
    cloud(cr, 560, 120, 0.7, { 1, 1, 1, 0.85 });
    hill(cr, 1024, 768, 300, 24, 0.3, hex(0x9ed26a));
    // An orchard behind the garden: a row of leafy tree tops with apples and blossom in them.
    const Colour greens[] = { hex(0x4caf50), hex(0x7cb342), hex(0x388e3c), hex(0x9ccc65), hex(0x2e7d32) };
    for (int i = 0; i < 11; ++i) {
        const double x = i * 100 + random.uniform(-20, 20), y = 200 + random.uniform(-50, 40);
        cairo_rectangle(cr, x - 8, y, 16, 160);
        fillWith(cr, hex(0x6d4c41));
        canopy(cr, x, y, random.uniform(80, 110), greens, random);
    }
    const Colour fruitColours[] = { hex(0xe53935), hex(0xffa726), hex(0xfff59d), hex(0xf48fb1) };
    // The fruit is scattered over the whole band from 90 to 320, not tree by tree. It has to come
    // before the round trees and the shed, or it would speckle them too.
    pebbles(cr, { 0, 90, 1024, 320 }, 220, 5, fruitColours, random);
    roundTree(cr, 90, 330, 260, hex(0x4caf50), random);
    roundTree(cr, 700, 320, 200, hex(0x66bb6a), random);
    // A little shed.
    cairo_rectangle(cr, 430, 220, 170, 130);
    fillWith(cr, hex(0xd9534f));
    // The roof peak at 515 is the middle of the 170 wide wall, and the eaves overhang it by 15 on
    // both sides.
    cairo_move_to(cr, 415, 225);
    cairo_line_to(cr, 515, 160);
    cairo_line_to(cr, 615, 225);
    cairo_close_path(cr);
    fillWith(cr, hex(0x6d4c41));
    cairo_rectangle(cr, 490, 270, 50, 80);
    fillWith(cr, hex(0x8d5524));
    window(cr, 445, 245, 34, 34, hex(0xffffff), hex(0x90caf9), hex(0xe3f2fd));
    // The fence stands from 330 to 410, so it hides the bottom 20 units of the shed, which ends at
    // 350.
    fence(cr, 330, 80, hex(0xfff3e0));
    hill(cr, 1024, 768, 420, 12, 1.8, hex(0x7cc35c));
    for (int i = 0; i < 6; ++i)
        bush(cr, 60 + i * 180 + random.uniform(-20, 20), 430, 150, 80, hex(i % 2 ? 0x43a047 : 0x388e3c),
            random);
    {
        const Colour hedge[] = { hex(0x43a047), hex(0x2e7d32), hex(0x66bb6a), hex(0x9ccc65) };
        leafMass(cr, { 0, 372, 1024, 448 }, 1500, 13, hedge, random);
    }
    // Flower beds in rows, bright and dense.
    const std::uint32_t petals[] = { 0xe53935, 0xfdd835, 0xffffff, 0xec407a, 0xab47bc, 0xff7043, 0x42a5f5 };
    // Rows are 45 apart but the soil strips are 40 high, which leaves 5 units of grass between
    // them. Flowers of row 1 are centred at 495, in front of row 0's soil (460 to 500), so rows
    // must be painted from the top down.
    for (int row = 0; row < 6; ++row) {
        const double y = 450 + row * 45;
        cairo_rectangle(cr, 0, y + 10, 1024, 40);
        fillWith(cr, row % 2 ? hex(0x8d6e63) : hex(0x795548));
        for (double x = random.uniform(0, 30); x < 1024; x += random.uniform(26, 44)) {
            cairo_move_to(cr, x, y + 20);
            cairo_line_to(cr, x, y + 2);
            strokeWith(cr, hex(0x2e7d32), 3);
            flower(cr, x, y, random.uniform(8, 13), hex(petals[random.range(0, 6)]), hex(0xffb300),
                random.range(5, 8));
        }
    }
    // Watering can, birdbath and butterflies.
    roundedRect(cr, 820, 560, 90, 70, 12);
    fillWith(cr, hex(0x26a69a));
    cairo_move_to(cr, 905, 575);
    cairo_line_to(cr, 960, 540);
    strokeWith(cr, hex(0x26a69a), 10);
    // With y pointing down, the arc from pi to 2 pi is the upper half circle, so the handle rises
    // above the can.
    cairo_arc(cr, 865, 560, 30, M_PI, 2 * M_PI);
    strokeWith(cr, hex(0x00796b), 6);
    cairo_rectangle(cr, 250, 330, 20, 90);
    fillWith(cr, hex(0xbdbdbd));
    ellipse(cr, 260, 330, 60, 16);
    fillWith(cr, hex(0x9e9e9e));
    ellipse(cr, 260, 326, 48, 10);
    fillWith(cr, hex(0x81d4fa));
    kite(cr, 380, 150, 60, hex(0x42a5f5), hex(0xffffff), 520, 330);
    hotAirBalloon(cr, 640, 200, 80, hex(0xe53935), hex(0xfdd835));
    birds(cr, 250, 110, 900, 260, 6, hex(0x37474f), random);
    for (int i = 0; i < 7; ++i)
        butterfly(cr, random.uniform(40, 980), random.uniform(140, 420), random.uniform(12, 20),
            hex(petals[random.range(0, 6)]));
}

}
