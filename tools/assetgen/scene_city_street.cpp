// Level picture 7: a city street.
#include "detail.h"
#include "pictures.h"
#include "scene_parts.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

// Paints a city street on a 1024 by 768 canvas in layers that come steadily nearer: hazy towers, a
// skyline, the street's buildings with their shop fronts, then pavement, road, cars and street
// furniture, with people and a balloon on top. Each layer covers the lower edge or the overrun of
// the one before it, so the order of the blocks matters. Fixed spacing keeps repeated things
// apart, while the Random passed in shifts and resizes some of them. Colour tables are indexed by
// the loop counter, often with an offset and a wrap.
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
        // The loop limits leave room for a whole window: 5 wide starting before x + w - 6, and 7
        // tall starting above 410, so none crosses the wall's right side or its foot at 420. About
        // one in five is lit.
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
        // The clip holds the bricks to this one tower. Clips intersect, so without the restore the
        // next tower would show only where it overlaps this one.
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
        const double x = i * 210 - 10;
        cairo_rectangle(cr, x + 10, 420, 170, 100);
        fillWith(cr, hex(0x4fc3f7));
        const Colour wares[]
            = { hex(walls[i]), hex(walls[(i + 3) % 6]), hex(0xfff176), hex(0xffffff), hex(0x8d6e63) };
        // Shelves fall at 450, 474 and 498. The wares end at x + 118 because the door, painted
        // afterwards, begins at x + 120.
        for (double shelf = 450; shelf < 520; shelf += 24)
            smallWares(cr, x + 12, x + 118, shelf, 20, wares, random);
        // The offsets into the wall table keep an awning from matching its own building: for i = 4
        // the wall uses entry 4 and the awning entry (4 + 2) % 6 = 0.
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
        leafMass(cr, { 0, 522, 1024, 568 }, 140, 7, leaves, random);
    }
    // The road comes after the paving and the leaves, so anything of theirs that strays below 570
    // is covered.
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
        // Cars start 250 apart with a jitter of at most 20 either way and are 170 long, so at
        // least 40 units stay free between neighbours. Odd ones sit 50 lower, as in a second lane.
        const double x = 40 + i * 250 + random.uniform(-20, 20), y = i % 2 ? 640 : 590;
        roundedRect(cr, x, y, 170, 50, 14);
        fillWith(cr, hex(cars[i]));
        // The cabin reaches 8 units into the body in the same colour, so the join disappears;
        // windows and wheels have to follow both.
        roundedRect(cr, x + 35, y - 32, 100, 40, 14);
        fillWith(cr, hex(cars[i]));
        roundedRect(cr, x + 45, y - 25, 38, 26, 6);
        roundedRect(cr, x + 88, y - 25, 38, 26, 6);
        fillWith(cr, hex(0xb3e5fc));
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
    // There are five shirts but four skin tones, hence the wrap: the fifth person takes the first
    // tone again. Raising the count past five would need more shirts.
    for (int i = 0; i < 5; ++i)
        person(cr, 150 + i * 190 + random.uniform(-25, 25), 560, random.uniform(110, 130), hex(shirts[i]),
            hex(skins[i % 4]));
    hotAirBalloon(cr, 540, 150, 74, hex(0xe53935), hex(0xfff176));
}

}
