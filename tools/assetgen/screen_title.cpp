/*
 * Paints the title menu's images and writes them to the pack, together with its word and round
 * buttons. The background is built back to front, from sky and rays through hills and trees to the
 * letters and the magnifying glass, so the order of the drawing calls decides what covers what.
 * One random generator with a constant seed feeds all the scattered parts of the background, so
 * adding or removing a draw shifts the values that later parts receive. The logo is a translucent
 * plate with the game's name drawn over it.
 */
#include "buttons.h"
#include "letters.h"
#include "scenery.h"
#include "screens.h"

#include <cmath>
#include <cstring>

namespace assetgen {

// The name is centred on cx by its total advance, and its baseline lies 0.36 of size below cy
// before the bounce. The font is set outside the save and restore pairs, so it stays set on cr
// afterwards.
void drawGameName(cairo_t* cr, double cx, double cy, double size)
{
    // Each letter of the name in its own colour, bouncing a little, with a white rim and a brown edge.
    const char* name = "Letterhunt";
    const std::uint32_t colours[] = { 0xe2553f, 0xf39a2b, 0xf4c430, 0x4caf50, 0x1fa89a, 0x2f8fdc, 0x8a5cc9,
        0xe2553f, 0xf39a2b, 0x4caf50 };
    useGameFont(cr, size);
    cairo_text_extents_t all;
    cairo_text_extents(cr, name, &all);
    double x = cx - all.x_advance / 2;
    const std::size_t n = std::strlen(name);
    for (std::size_t i = 0; i < n; ++i) {
        const char glyph[2] = { name[i], 0 };
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyph, &e);
        const double lift = std::sin(i * 1.3) * size * 0.05;
        const double tilt = std::sin(i * 2.1) * 0.07;
        cairo_save(cr);
        // The origin becomes the middle of this letter's baseline, so the tilt, at most 0.07
        // radians, turns the letter about its foot instead of swinging it along the line.
        cairo_translate(cr, x + e.x_advance / 2, cy + size * 0.36 + lift);
        cairo_rotate(cr, tilt);
        cairo_move_to(cr, -e.x_advance / 2, 0);
        cairo_text_path(cr, glyph);
        // Stroking uses up the path, so a copy of the outline is kept and appended again for each
        // later pass. The copy is owned here and must be destroyed.
        cairo_path_t* path = cairo_copy_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_save(cr);
        cairo_translate(cr, 0, size * 0.05);
        strokeWith(cr, hex(0x4a2a12), size * 0.2);
        cairo_restore(cr);
        cairo_append_path(cr, path);
        strokeWith(cr, hex(0x4a2a12), size * 0.2);
        cairo_append_path(cr, path);
        // Half of each stroke falls outside the outline. At size 108 the white reaches 5.4 px out
        // and the brown beneath it 10.8 px, which leaves two rims of equal width once the fill
        // covers the inner halves.
        strokeWith(cr, { 1, 1, 1, 1 }, size * 0.1);
        cairo_append_path(cr, path);
        const Colour c = hex(colours[i % 10]);
        verticalGradient(cr, -size * 0.75, 0, shade(c, 0.3), shade(c, -0.15));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_path_destroy(path);
        x += e.x_advance;
    }
}

namespace {

std::unique_ptr<Image> titleBackground()
{
    auto image = std::make_unique<Image>(1024, 768);
    cairo_t* cr = image->cr();
    Random random(11);
    sky(cr, 1024, 768, hex(0x67c3f3), hex(0xd8f3ff));
    // Sun rays fanning out behind the logo.
    for (int i = 0; i < 18; ++i) {
        // Rays start every 20 degrees and are 0.17 radians, almost 10 degrees, wide, so gaps and
        // rays are about equal. The 1200 px radius passes the farthest corner, some 790 px away.
        const double a = i * M_PI / 9;
        cairo_move_to(cr, 516, 170);
        cairo_line_to(cr, 516 + std::cos(a) * 1200, 170 + std::sin(a) * 1200);
        cairo_line_to(cr, 516 + std::cos(a + 0.17) * 1200, 170 + std::sin(a + 0.17) * 1200);
        cairo_close_path(cr);
    }
    fillWith(cr, { 1, 1, 1, 0.12 });
    cloud(cr, 120, 110, 1.0, { 1, 1, 1, 0.9 });
    cloud(cr, 900, 80, 0.8, { 1, 1, 1, 0.9 });
    cloud(cr, 760, 330, 0.6, { 1, 1, 1, 0.8 });
    cloud(cr, 250, 340, 0.5, { 1, 1, 1, 0.8 });
    hill(cr, 1024, 768, 470, 30, 0.4, hex(0x8fd16a));
    hill(cr, 1024, 768, 540, 26, 2.2, hex(0x62b548));
    for (int i = 0; i < 7; ++i)
        roundTree(cr, 40 + i * 160 + random.uniform(-30, 30), 500 + random.uniform(0, 30),
            random.uniform(90, 140), hex(i % 2 ? 0x3f9b3a : 0x55a83f), random);
    hill(cr, 1024, 768, 640, 18, 4.0, hex(0x4f9e3c));
    for (int i = 0; i < 40; ++i)
        flower(cr, random.uniform(0, 1024), random.uniform(650, 760), random.uniform(5, 9),
            hex(i % 3 == 0 ? 0xffffff : (i % 3 == 1 ? 0xffd54f : 0xf06292)), hex(0xffa000));
    // Big letters tumbling over the meadow: what the player will hunt for.
    const char* scattered = "AQBKRZEHM";
    for (int i = 0; scattered[i]; ++i) {
        // Gives an index from 0 for 'A', so 'Q' becomes 16; the string must hold capitals only.
        const int letter = scattered[i] - 'A';
        const double x = 60 + i * 115 + random.uniform(-20, 20);
        const double y = (i % 2 ? 600 : 690) + random.uniform(-20, 20);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.uniform(-0.5, 0.5));
        const char t[2] = { scattered[i], 0 };
        centredText(
            cr, t, 0, 0, random.uniform(50, 80), withAlpha(letterColour(letter), 0.85), { 1, 1, 1, 0.9 }, 5);
        cairo_restore(cr);
    }
    // A magnifying glass resting on the grass at the left.
    cairo_save(cr);
    cairo_translate(cr, 190, 520);
    cairo_rotate(cr, -0.6);
    // The handle comes first so that the rim, painted later, covers its top end.
    roundedRect(cr, -14, 60, 28, 110, 10);
    fillWith(cr, hex(0x8d5524));
    // The letter under the glass looks bigger.
    centredText(cr, "A", 4, 4, 64, withAlpha(hex(0xe2553f), 0.9), { 1, 1, 1, 0.9 }, 4);
    // The translucent lens is laid over the letter, so the letter shows through tinted.
    circle(cr, 0, 0, 55);
    radialGradient(cr, -18, -18, 80, { 0.95, 0.99, 1.0, 0.6 }, { 0.65, 0.85, 1.0, 0.4 });
    cairo_fill(cr);
    circle(cr, 0, 0, 61);
    strokeWith(cr, hex(0x8a5128), 16);
    circle(cr, 0, 0, 61);
    // The 9 px gold line runs along the middle of the 16 px brown one, leaving 3.5 px of brown on
    // either side.
    strokeWith(cr, hex(0xf4b400), 9);
    ellipse(cr, -22, -24, 20, 11);
    fillWith(cr, { 1, 1, 1, 0.7 });
    cairo_restore(cr);
    return image;
}

std::unique_ptr<Image> logo()
{
    auto image = std::make_unique<Image>(600, 150);
    cairo_t* cr = image->cr();
    roundedRect(cr, 16, 18, 568, 118, 56);
    fillWith(cr, { 1, 1, 1, 0.35 });
    drawGameName(cr, 300, 72, 108);
    return image;
}

}

void writeTitleScreen(PackWriter& pack)
{
    pack.roundedPng("bg.png", *titleBackground());
    pack.png("vexmoor_name.png", *logo());
    pack.png("play.png", *wordButton(210, 92, palette::green, "PLAY", 46));
    pack.png("more.png", *wordButton(112, 58, palette::purple, "MORE", 24));
    pack.png("new_share_btn.png", *roundButton(80, palette::facebook, Icon::Share));
    pack.png("tw.png", *roundButton(80, palette::twitter, Icon::Bird));
    pack.png("sound_on.png", *roundButton(70, palette::orange, Icon::SoundOn));
    pack.png("sound_off.png", *roundButton(70, hex(0x9e9e9e), Icon::SoundOff));
}

}
