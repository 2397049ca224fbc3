#include "buttons.h"
#include "scenery.h"
#include "screens.h"

#include <cmath>

namespace assetgen {

void drawPanel(
    cairo_t* cr, double x, double y, double w, double h, Colour ribbon, const char* title, double titleSize)
{
    roundedRect(cr, x + 4, y + 8, w - 8, h - 8, 30);
    fillWith(cr, { 0, 0, 0, 0.3 });
    roundedRect(cr, x, y, w, h - 8, 30);
    fillWith(cr, hex(0x8a5128));
    roundedRect(cr, x + 8, y + 8, w - 16, h - 24, 24);
    verticalGradient(cr, y, y + h, hex(0xfffaf0), hex(0xf6e3bd));
    cairo_fill(cr);
    // Dotted stitching just inside the edge.
    roundedRect(cr, x + 18, y + 18, w - 36, h - 44, 18);
    const double dash[] = { 6, 6 };
    cairo_set_dash(cr, dash, 2, 0);
    strokeWith(cr, withAlpha(hex(0xc8a070), 0.8), 2);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The title ribbon across the top edge.
    const double rw = w * 0.78, rh = titleSize * 1.7;
    const double rx = x + (w - rw) / 2, ry = y - rh * 0.3;
    roundedRect(cr, rx, ry + 4, rw, rh, rh * 0.3);
    fillWith(cr, { 0, 0, 0, 0.25 });
    roundedRect(cr, rx, ry, rw, rh, rh * 0.3);
    verticalGradient(cr, ry, ry + rh, shade(ribbon, 0.25), shade(ribbon, -0.15));
    cairo_fill(cr);
    roundedRect(cr, rx + 5, ry + 5, rw - 10, rh - 10, rh * 0.25);
    strokeWith(cr, { 1, 1, 1, 0.45 }, 2);
    centredText(
        cr, title, x + w / 2, ry + rh / 2, titleSize, { 1, 1, 1, 1 }, shade(ribbon, -0.55), titleSize * 0.14);
}

namespace {

std::unique_ptr<Image> backdrop()
{
    auto image = std::make_unique<Image>(1024, 768);
    cairo_t* cr = image->cr();
    radialGradient(cr, 512, 384, 700, { 0.05, 0.08, 0.16, 0.45 }, { 0.02, 0.03, 0.08, 0.8 });
    cairo_paint(cr);
    return image;
}

// A prompt message: the panel with its title and two lines of text, set in the space above the
// row of buttons that the prompt lays over the panel's lower part (`buttonsTop`, in image rows).
std::unique_ptr<Image> message(
    int w, int h, Colour ribbon, const char* title, const char* line1, const char* line2, double buttonsTop)
{
    auto image = std::make_unique<Image>(w, h);
    cairo_t* cr = image->cr();
    const double top = 30;
    drawPanel(cr, 6, top, w - 12, h - top - 4, ribbon, title, 38);
    const double space = buttonsTop - (top + 40);
    centredText(cr, line1, w / 2.0, top + 40 + space * 0.4, 32, hex(0x5a3418));
    centredText(cr, line2, w / 2.0, top + 40 + space * 0.72, 22, hex(0x8a6240));
    return image;
}

// The completion message: room for the time and score labels the game draws over it, in two dark
// slots centred on the labels' points.
std::unique_ptr<Image> completeMessage()
{
    const int w = 470, h = 330;
    auto image = std::make_unique<Image>(w, h);
    cairo_t* cr = image->cr();
    const double top = 32;
    drawPanel(cr, 6, top, w - 12, h - top - 4, palette::green, "Level Complete!", 36);
    // Three stars under the ribbon.
    for (int i = -1; i <= 1; ++i) {
        const double cx = w / 2.0 + i * 62, cy = top + (i == 0 ? 68 : 76), r = i == 0 ? 30 : 24;
        star(cr, cx, cy + 3, r, r * 0.48, 5);
        fillWith(cr, hex(0xb26a00));
        star(cr, cx, cy, r, r * 0.48, 5);
        radialGradient(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, hex(0xfff3a0), hex(0xf4b400));
        cairo_fill(cr);
    }
    // The panel is centred at (521, 535) on the canvas: the time label sits at (585, 498) and the
    // score label at (582, 430), that is at these points of the image.
    const double left = 521 - w / 2.0, topEdge = 535 + h / 2.0;
    const struct {
        const char* caption;
        double cx, cy;
    } slots[] = { { "TIME", 585 - left, topEdge - 498 }, { "SCORE", 582 - left, topEdge - 430 } };
    for (const auto& s : slots) {
        roundedRect(cr, s.cx - 92, s.cy - 27, 184, 54, 27);
        verticalGradient(cr, s.cy - 27, s.cy + 27, hex(0x1d5e57), hex(0x2c8a7f));
        cairo_fill(cr);
        roundedRect(cr, s.cx - 92, s.cy - 27, 184, 54, 27);
        strokeWith(cr, hex(0x0f3b36), 2.5);
        useGameFont(cr, 24);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.caption, &e);
        cairo_move_to(cr, s.cx - 106 - e.width - e.x_bearing, s.cy - e.height / 2 - e.y_bearing);
        cairo_text_path(cr, s.caption);
        fillWith(cr, hex(0x5a3418));
    }
    return image;
}

}

void writePrompts(PackWriter& pack)
{
    pack.png("popup_bg.png", *backdrop());
    // The pause message is centred at y 483 (300 high, top at 633) and its buttons reach up to 395;
    // the home message is centred at 508 (330 high, top at 673) and its buttons reach up to 383.
    pack.png("pause_msg.png",
        *message(
            470, 300, palette::blue, "Paused", "Take a breather!", "The clock waits for you.", 633 - 395));
    pack.png("pause_play.png", *tileButton(100, palette::green, Icon::Play));
    pack.png("pause_home.png", *tileButton(100, palette::blue, Icon::Home));
    pack.png("pause_restart.png", *tileButton(100, palette::orange, Icon::Restart));
    pack.png("home_msg.png",
        *message(470, 330, palette::red, "Go Home?", "Leave this level?",
            "Letters found so far will be lost.", 673 - 383));
    pack.png("home_home.png", *tileButton(100, palette::blue, Icon::Home));
    pack.png("home_play.png", *tileButton(100, palette::green, Icon::Play));
    pack.png("level_complete_msg.png", *completeMessage());
    pack.png("level_complete_restart.png", *tileButton(100, palette::orange, Icon::Restart));
    pack.png("level_complete_home.png", *tileButton(100, palette::blue, Icon::Home));
    pack.png("level_complete_next.png", *tileButton(100, palette::green, Icon::Next));
    pack.png("level_complete_fb.png", *roundButton(80, palette::facebook, Icon::LetterF));
    pack.png("level_complete_tw.png", *roundButton(80, palette::twitter, Icon::Bird));
}

}
