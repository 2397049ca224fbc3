// Level picture 5: a forest.
#include "detail.h"
#include "pictures.h"
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// Paints a woodland clearing on a 1024 by 768 canvas, from pale light and distant trees to dark
// trunks, a stream, undergrowth and animals. Depth comes from the painting order together with
// colours that deepen and ground lines that sink as the tree layers come nearer. Foliage is
// scattered over the trees in bulk and the ground is painted over its lower part, so these steps
// cannot be swapped freely. The local helper draws one spotted toadstool standing on a given
// ground line, and the scene repeats it at random places.
void mushroom(cairo_t* cr, double x, double groundY, double s, Colour cap)
{
    roundedRect(cr, x - s * 0.18, groundY - s * 0.6, s * 0.36, s * 0.6, s * 0.1);
    fillWith(cr, hex(0xfff3e0));
    cairo_new_sub_path(cr);
    // The half disc's flat side sits 0.55 s above the ground and the stem is 0.6 s tall, so the
    // cap covers the stem's top. For s = 40 that is 22 against 24.
    cairo_arc(cr, x, groundY - s * 0.55, s * 0.5, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillWith(cr, cap);
    // The absolute value lowers the two outer spots by 0.1 s, so the three follow the curve of the
    // cap.
    for (int i = -1; i <= 1; ++i)
        circle(cr, x + i * s * 0.22, groundY - s * 0.75 + std::abs(i) * s * 0.1, s * 0.07);
    fillWith(cr, hex(0xffffff));
}

}

void drawForest(cairo_t* cr, Random& random)
{
    sky(cr, 1024, 768, hex(0xa5d6a7), hex(0xe8f5e9));
    // Light shafts through the canopy.
    for (int i = 0; i < 6; ++i) {
        const double x = 80 + i * 170;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 60, 0);
        cairo_line_to(cr, x + 200, 768);
        cairo_line_to(cr, x + 90, 768);
        cairo_close_path(cr);
    }
    fillWith(cr, { 1, 1, 0.85, 0.18 });
    for (int layer = 0; layer < 3; ++layer) {
        // Dividing by 2.0 gives blends of 0, 0.5 and 1, from light to dark green. The ground line
        // drops 70 per layer, and the 40 shift in x keeps trunks from lining up behind one
        // another.
        const Colour leaves = mix(hex(0x81c784), hex(0x2e7d32), layer / 2.0);
        for (int i = 0; i < 9; ++i) {
            const double x = i * 125 + random.uniform(-30, 30) + layer * 40;
            const double ground = 330 + layer * 70;
            // Adding the layer number swaps the pattern from one layer to the next, so pines and
            // round trees alternate in both directions.
            if ((i + layer) % 2)
                pineTree(cr, x, ground, random.uniform(220, 300), leaves);
            else
                roundTree(cr, x, ground, random.uniform(200, 280), leaves, random);
        }
    }
    // The canopy closes over the clearing: leaves of every green down to the undergrowth.
    {
        const Colour greens[]
            = { hex(0x81c784), hex(0x558b2f), hex(0x2e7d32), hex(0x9ccc65), hex(0x33691e), hex(0xc5e1a5) };
        leafMass(cr, { 0, 80, 1024, 300 }, 2600, 16, greens, random);
        leafMass(cr, { 0, 300, 1024, 470 }, 1300, 14, greens, random);
    }
    hill(cr, 1024, 768, 500, 16, 0.8, hex(0x689f38));
    // Big tree trunks in front.
    for (double x : { 60.0, 960.0 }) {
        cairo_rectangle(cr, x - 45, 0, 90, 620);
        verticalGradient(cr, 0, 620, hex(0x6d4c41), hex(0x4e342e));
        cairo_fill(cr);
        for (int k = 0; k < 14; ++k) {
            const double y = random.uniform(20, 600);
            cairo_move_to(cr, x - 30, y);
            cairo_curve_to(cr, x - 10, y - 10, x + 10, y + 10, x + 30, y);
        }
        strokeWith(cr, hex(0x3e2723), 3);
        // Bark and the ivy climbing it.
        cairo_save(cr);
        cairo_rectangle(cr, x - 45, 0, 90, 620);
        cairo_clip(cr);
        ripples(cr, { x - 45, 0, x + 45, 620 }, 420, 8, withAlpha(hex(0x8d6e63), 0.7),
            withAlpha(hex(0x2b1a14), 0.7), random);
        const Colour ivy[] = { hex(0x558b2f), hex(0x33691e), hex(0x7cb342), hex(0x9ccc65) };
        leafMass(cr, { x - 45, 60, x + 45, 600 }, 260, 12, ivy, random);
        cairo_restore(cr);
    }
    // A stream winding through.
    cairo_move_to(cr, 300, 768);
    cairo_curve_to(cr, 420, 650, 600, 640, 560, 520);
    cairo_line_to(cr, 610, 520);
    cairo_curve_to(cr, 680, 640, 560, 690, 520, 768);
    cairo_close_path(cr);
    verticalGradient(cr, 520, 768, hex(0x81d4fa), hex(0x29b6f6));
    cairo_fill(cr);
    const std::uint32_t caps[] = { 0xe53935, 0xff7043, 0x8d6e63, 0xfdd835 };
    for (int i = 0; i < 14; ++i)
        mushroom(
            cr, random.uniform(100, 940), random.uniform(560, 700), random.uniform(24, 46), hex(caps[i % 4]));
    for (int i = 0; i < 10; ++i)
        bush(cr, random.uniform(0, 1024), random.uniform(520, 560), 120, 60, hex(0x558b2f), random);
    {
        // Ferns and brambles of the undergrowth, and the meadow's flowers.
        const Colour undergrowth[]
            = { hex(0x558b2f), hex(0x33691e), hex(0x689f38), hex(0x8bc34a), hex(0x2e7d32) };
        // This foliage comes after the bushes and toadstools, so it can cover the ones that stand
        // highest on the slope.
        leafMass(cr, { 0, 440, 1024, 560 }, 2200, 12, undergrowth, random);
        const Colour meadow[] = { hex(0xffffff), hex(0xce93d8), hex(0xfff176), hex(0xf48fb1) };
        flowerField(cr, { 0, 540, 1024, 720 }, 260, 4, meadow, random);
    }
    grassTufts(cr, 0, 1024, 540, 760, 160, hex(0x33691e), random);
    for (int i = 0; i < 30; ++i)
        flower(cr, random.uniform(0, 1024), random.uniform(540, 760), 6, hex(i % 2 ? 0xffffff : 0xce93d8),
            hex(0xffeb3b), 5);
    // A fox peeking out and a couple of birds.
    ellipse(cr, 780, 520, 50, 30);
    fillWith(cr, hex(0xef6c00));
    // The snout overlaps the body by 10 units in the same colour, which hides the join.
    cairo_move_to(cr, 820, 505);
    cairo_line_to(cr, 860, 520);
    cairo_line_to(cr, 820, 535);
    cairo_close_path(cr);
    fillWith(cr, hex(0xef6c00));
    circle(cr, 840, 516, 3);
    fillWith(cr, hex(0x222222));
    for (int i = 0; i < 5; ++i) {
        const double x = random.uniform(200, 800), y = random.uniform(120, 260);
        cairo_move_to(cr, x - 12, y);
        // Both wing curves meet at (x, y) and approach it from above, which gives the dip between
        // the wings.
        cairo_curve_to(cr, x - 6, y - 8, x, y - 4, x, y);
        cairo_curve_to(cr, x, y - 4, x + 6, y - 8, x + 12, y);
        strokeWith(cr, hex(0x37474f), 2.5);
    }
}

}
