/*
 * Paints the images of the level-select menu with cairo and hands each one to the pack under its
 * file name. The helpers each build and return a fresh image and share no state, so their order
 * does not matter. The level buttons need the finished level pictures, which are only read here as
 * a source to paint from.
 */
#include "buttons.h"
#include "scenery.h"
#include "screens.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

std::unique_ptr<Image> selectBackground()
{
    auto image = std::make_unique<Image>(1024, 768);
    cairo_t* cr = image->cr();
    Random random(21);
    sky(cr, 1024, 768, hex(0x5fb7ee), hex(0xbfe8ff));
    cloud(cr, 880, 120, 0.9, { 1, 1, 1, 0.85 });
    cloud(cr, 300, 90, 0.6, { 1, 1, 1, 0.75 });
    hill(cr, 1024, 768, 650, 20, 1.0, hex(0x7cc35c));
    hill(cr, 1024, 768, 710, 14, 3.0, hex(0x5aa947));
    for (int i = 0; i < 30; ++i)
        flower(cr, random.uniform(0, 1024), random.uniform(705, 765), random.uniform(4, 7),
            hex(i % 2 ? 0xffffff : 0xffd54f), hex(0xff8f00));
    // A soft wooden board behind the two rows of level buttons.
    roundedRect(cr, 50, 200, 924, 510, 36);
    // The shadow goes down before the board. The board ends at y 700 and the shadow at 710, so a
    // strip along the bottom is what stays visible.
    fillWith(cr, { 0, 0, 0, 0.18 });
    roundedRect(cr, 44, 190, 936, 510, 36);
    verticalGradient(cr, 190, 700, hex(0xd9a066), hex(0xb27440));
    cairo_fill(cr);
    for (int i = 0; i < 22; ++i) {
        const double y = 205 + i * 22 + random.uniform(-3, 3);
        cairo_move_to(cr, 70, y);
        cairo_curve_to(cr, 300, y + random.uniform(-6, 6), 700, y + random.uniform(-6, 6), 954, y);
    }
    // All 22 grain lines sit in one path and are stroked once, so places where the translucent
    // lines touch do not come out darker.
    strokeWith(cr, { 0.45, 0.25, 0.1, 0.18 }, 2);
    roundedRect(cr, 62, 208, 900, 474, 26);
    strokeWith(cr, { 1, 1, 1, 0.25 }, 3);
    return image;
}

std::unique_ptr<Image> heading()
{
    auto image = std::make_unique<Image>(520, 110);
    cairo_t* cr = image->cr();
    // A ribbon banner with folded ends.
    const Colour ribbon = palette::red;
    // The tails are painted before the band, which hides their inner ends: for side = 1 the tail
    // runs from x 510 in to 450, while the band reaches 470. The last point, 22 px in at y 63,
    // cuts the notch.
    for (int side = -1; side <= 1; side += 2) {
        const double x = 260 + side * 250;
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x - side * 60, 30);
        cairo_line_to(cr, x - side * 60, 96);
        cairo_line_to(cr, x, 96);
        cairo_line_to(cr, x - side * 22, 63);
        cairo_close_path(cr);
        fillWith(cr, shade(ribbon, -0.3));
    }
    roundedRect(cr, 50, 10, 420, 76, 14);
    verticalGradient(cr, 10, 86, shade(ribbon, 0.2), shade(ribbon, -0.15));
    cairo_fill(cr);
    roundedRect(cr, 58, 18, 404, 60, 10);
    strokeWith(cr, { 1, 1, 1, 0.5 }, 2.5);
    centredText(cr, "Choose a Level", 260, 48, 42, { 1, 1, 1, 1 }, hex(0x7a1f12), 6);
    return image;
}

// A level button: a rounded card showing the middle of the level's picture and its number.
std::unique_ptr<Image> levelButton(int level, const Image& picture)
{
    const int side = 150;
    auto image = std::make_unique<Image>(side, side);
    cairo_t* cr = image->cr();
    roundedRect(cr, 4, 8, side - 8, side - 8, 22);
    fillWith(cr, { 0, 0, 0, 0.3 });
    roundedRect(cr, 3, 3, side - 6, side - 8, 22);
    fillWith(cr, palette::cream);
    cairo_save(cr);
    roundedRect(cr, 11, 11, side - 22, side - 24, 15);
    cairo_clip(cr);
    // Scale the 1024 x 768 picture so its height fills the card and centre it.
    const double scale = (side - 24.0) / 620.0;
    // The origin moves to the card's centre, (75, 74), before scaling, so the offset in the next
    // steps is in picture units. At 126 / 620, about 0.203, the card shows roughly picture rows 90
    // to 710 around the point (512, 400).
    cairo_translate(cr, side / 2.0, 11 + (side - 24) / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.surface(), -512, -400);
    // The filter belongs to the current source pattern, so it has to be set after the source
    // surface.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // cairo_clip used up the first path, and the restore dropped both clip and scale, so the
    // outline is built again and its 2.5 px width is not shrunk.
    roundedRect(cr, 11, 11, side - 22, side - 24, 15);
    strokeWith(cr, shade(palette::wood, -0.2), 2.5);
    const std::string number = std::to_string(level);
    circle(cr, side - 34, side - 36, 24);
    fillWith(cr, shade(palette::orange, -0.45));
    circle(cr, side - 34, side - 38, 22);
    verticalGradient(cr, side - 60, side - 16, shade(palette::orange, 0.3), shade(palette::orange, -0.1));
    cairo_fill(cr);
    centredText(cr, number, side - 34, side - 38, level == 10 ? 22 : 26, { 1, 1, 1, 1 }, hex(0x7a3b00), 3);
    return image;
}

}

void writeLevelSelect(PackWriter& pack, const LevelPictures& pictures)
{
    pack.roundedPng("level_bg.png", *selectBackground());
    pack.png("level_name.png", *heading());
    pack.png("back.png", *roundButton(80, palette::red, Icon::Back));
    // Levels count from 1 in the file names but from 0 in the pictures, and each entry used must
    // hold an image.
    for (int level = 1; level <= content::levelCount; ++level)
        pack.png("level_" + std::to_string(level) + ".png", *levelButton(level, *pictures[level - 1]));
}

}
