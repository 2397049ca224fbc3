#include "buttons.h"
#include "scenery.h"
#include "screens.h"

#include <cmath>

namespace assetgen {

namespace {

// The frame: a cream top bar (tray, clock, score), a bottom bar (buttons, hint counter), thin
// sides, and a clear opening in the middle where the level picture shows through.
std::unique_ptr<Image> frame()
{
    auto image = std::make_unique<Image>(1024, 768);
    cairo_t* cr = image->cr();
    const double top = 74, bottom = 682, side = 10, radius = 22;
    Random random(31);

    cairo_rectangle(cr, 0, 0, 1024, 768);
    verticalGradient(cr, 0, 768, hex(0xc98a4b), hex(0xa2622c));
    cairo_fill(cr);
    // Wood grain.
    for (int i = 0; i < 60; ++i) {
        const double y = random.uniform(0, 768);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 300, y + random.uniform(-5, 5), 700, y + random.uniform(-5, 5), 1024, y);
    }
    strokeWith(cr, { 0.35, 0.18, 0.05, 0.15 }, 1.5);

    // Cream strips for the top and bottom bars.
    roundedRect(cr, 12, 8, 1000, top - 16, 20);
    verticalGradient(cr, 8, top - 8, hex(0xfff8e6), hex(0xf4e1b8));
    cairo_fill(cr);
    roundedRect(cr, 12, bottom + 8, 1000, 768 - bottom - 14, 24);
    verticalGradient(cr, bottom + 8, 762, hex(0xfff8e6), hex(0xf0d9a8));
    cairo_fill(cr);
    // The tray slot under the letter icons.
    roundedRect(cr, 192, 18, 642, 38, 19);
    fillWith(cr, hex(0xe8cf9c));
    roundedRect(cr, 192, 18, 642, 38, 19);
    strokeWith(cr, hex(0xc79a5b), 2);
    // Little badges beside the clock and the score.
    circle(cr, 42, 40, 17);
    fillWith(cr, hex(0xffffff));
    circle(cr, 42, 40, 17);
    strokeWith(cr, hex(0x610701), 3);
    cairo_move_to(cr, 42, 29);
    cairo_line_to(cr, 42, 40);
    cairo_line_to(cr, 50, 45);
    strokeWith(cr, hex(0x610701), 3);
    star(cr, 858, 38, 17, 8, 5);
    fillWith(cr, hex(0xf4b400));
    star(cr, 858, 38, 17, 8, 5);
    strokeWith(cr, hex(0xb26a00), 2);
    // The hint counter's bulb badge.
    drawIcon(cr, Icon::Hint, 340, 726, 34, hex(0xf4b400));

    // The opening.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundedRect(cr, side, top, 1024 - 2 * side, bottom - top, radius);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    roundedRect(cr, side - 1, top - 1, 1026 - 2 * side, bottom - top + 2, radius + 1);
    strokeWith(cr, hex(0x6b3c16), 3);
    roundedRect(cr, side + 2, top + 2, 1020 - 2 * side, bottom - top - 4, radius - 2);
    strokeWith(cr, { 0, 0, 0, 0.18 }, 3);
    return image;
}

}

void writeLevelHud(PackWriter& pack)
{
    pack.png("frm.png", *frame());
    pack.png("hintbtn.png", *roundButton(72, hex(0xf4b400), Icon::Hint));
    pack.png("homebtn.png", *roundButton(72, palette::blue, Icon::Home));
    pack.png("pausebtn.png", *roundButton(72, palette::green, Icon::Pause));
    pack.png("play_ui_sound_on.png", *roundButton(72, palette::orange, Icon::SoundOn));
    pack.png("play_ui_sound_off.png", *roundButton(72, hex(0x9e9e9e), Icon::SoundOff));
}

}
