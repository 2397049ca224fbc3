#include "letters.h"

#include "content/counts.h"

#include <cmath>

namespace assetgen {

namespace {

// Per letter: glyph height in points, horizontal squeeze, and colour. Letters whose points stand
// close to a neighbour (K and L, W and X, M) are narrower so that their boxes keep apart. The
// colour is the letter's own on the title screen; the hidden letter and its tray icon do not use
// it, so neither tells a player what colour to look for.
struct LetterStyle {
    double height;
    double squeeze;
    std::uint32_t colour;
};

// How much the body of a hidden letter darkens the picture under it (the alpha of black over
// it), and how bright its fine edge is (the alpha of white).
constexpr double letterBodyDarkening = 0.12;
constexpr double letterEdgeLight = 0.24;

constexpr LetterStyle styles[content::letterCount] = {
    { 52, 1.00, 0xd9534f }, // A
    { 54, 0.80, 0x3f8fd2 }, // B
    { 56, 1.00, 0xe8a33d }, // C
    { 50, 1.00, 0x7cb342 }, // D
    { 48, 0.95, 0x8e5bc7 }, // E
    { 50, 0.95, 0x8e5bc7 }, // F
    { 50, 0.95, 0xe0734a }, // G
    { 54, 1.00, 0x5c6bc0 }, // H
    { 58, 1.00, 0xc2185b }, // I
    { 52, 1.00, 0x00897b }, // J
    { 44, 0.58, 0xf4b400 }, // K
    { 44, 0.66, 0x6d4c41 }, // L
    { 46, 0.85, 0x1e88e5 }, // M
    { 54, 1.00, 0xef6c00 }, // N
    { 50, 1.00, 0x43a047 }, // O
    { 56, 1.00, 0xab47bc }, // P
    { 48, 0.95, 0x26a69a }, // Q
    { 52, 1.00, 0xd84315 }, // R
    { 54, 0.95, 0x5e35b1 }, // S
    { 58, 1.00, 0x00acc1 }, // T
    { 52, 1.00, 0xc0ca33 }, // U
    { 56, 1.00, 0xe53935 }, // V
    { 44, 0.50, 0x3949ab }, // W
    { 48, 0.58, 0xfb8c00 }, // X
    { 54, 1.00, 0xfb8c00 }, // Y
    { 54, 1.00, 0x7b1fa2 }, // Z
};

struct GlyphBox {
    double x, y, width, height;
};

GlyphBox inkBox(cairo_t* cr, const char* text)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return { e.x_bearing, e.y_bearing, e.width, e.height };
}

// Draws the glyph path of `text` so that its ink box fills (0, 0, width, height).
void glyphPath(cairo_t* cr, const char* text, double width, double height)
{
    useGameFont(cr, 100);
    const GlyphBox box = inkBox(cr, text);
    cairo_save(cr);
    cairo_scale(cr, width / box.width, height / box.height);
    cairo_move_to(cr, -box.x, -box.y);
    cairo_text_path(cr, text);
    cairo_restore(cr);
}

// The glyph's width at a given height and squeeze, from the font's own proportions.
double glyphWidth(const char* text, double height, double squeeze)
{
    Image probe(4, 4);
    useGameFont(probe.cr(), 100);
    const GlyphBox box = inkBox(probe.cr(), text);
    return box.width * height / box.height * squeeze;
}

}

Colour letterColour(int index)
{
    return hex(styles[index].colour);
}

namespace {

// A blank image the size of hidden letter `index` (its glyph and a pixel around it), with the
// glyph's outline made the context's current path.
std::unique_ptr<Image> letterCanvas(int index, double& w, double& h, double& pad)
{
    const LetterStyle& style = styles[index];
    const char text[2] = { static_cast<char>('A' + index), 0 };
    pad = 1;
    w = std::round(glyphWidth(text, style.height, style.squeeze));
    h = style.height;
    auto image = std::make_unique<Image>(static_cast<int>(w + 2 * pad), static_cast<int>(h + 2 * pad));
    cairo_t* cr = image->cr();
    cairo_save(cr);
    cairo_translate(cr, pad, pad);
    glyphPath(cr, text, w, h);
    cairo_restore(cr);
    return image;
}

}

std::unique_ptr<Image> hiddenLetterShape(int index)
{
    double w = 0, h = 0, pad = 0;
    auto image = letterCanvas(index, w, h, pad);
    fillWith(image->cr(), { 1, 1, 1, 1 });
    return image;
}

std::unique_ptr<Image> hiddenLetterImage(int index)
{
    double w = 0, h = 0, pad = 0;
    auto image = letterCanvas(index, w, h, pad);
    cairo_t* cr = image->cr();
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);

    // Everything is clipped to the glyph, so the image shows nothing outside its strokes. The
    // body darkens whatever the picture has under it a little; a fine light edge inside the
    // strokes, brighter on the side the light comes from, gives the shape away to a careful look.
    // Together they leave the mean colour of the place about as it was, so the letter changes
    // the picture's detail, not its tone.
    cairo_append_path(cr, path);
    cairo_clip(cr);
    setColour(cr, { 0.0, 0.0, 0.0, letterBodyDarkening });
    cairo_paint(cr);
    // Blotches a little darker and a little lighter break the body up, as the picture's own detail
    // does, so it does not read as one flat shape.
    Random random(500 + static_cast<std::uint64_t>(index));
    for (int i = 0; i < 40; ++i) {
        circle(cr, random.uniform(0, w + 2 * pad), random.uniform(0, h + 2 * pad), random.uniform(2, 6));
        setColour(cr, random.chance(0.5) ? Colour { 0, 0, 0, 0.08 } : Colour { 1, 1, 1, 0.08 });
        cairo_fill(cr);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_save(cr);
    cairo_translate(cr, 0.8, 0.8);
    cairo_append_path(cr, path);
    cairo_restore(cr);
    strokeWith(cr, { 1.0, 1.0, 1.0, letterEdgeLight }, 2.0);
    cairo_append_path(cr, path);
    strokeWith(cr, { 1.0, 1.0, 1.0, letterEdgeLight * 0.5 }, 1.2);
    cairo_reset_clip(cr);
    cairo_path_destroy(path);
    return image;
}

std::unique_ptr<Image> trayIconImage(int index)
{
    const char text[2] = { static_cast<char>('A' + index), 0 };
    const double h = 19;
    const double pad = 2;
    const double w = std::round(glyphWidth(text, h, 1.0));
    auto image = std::make_unique<Image>(static_cast<int>(w + 2 * pad), static_cast<int>(h + 2 * pad + 1));
    cairo_t* cr = image->cr();
    // One ink for every icon: the tray says which letters are missing, not what colour they are.
    const Colour base = hex(0x4b5563);
    cairo_translate(cr, pad, pad);
    // Shadow, white outline, then the letter in the tray's ink.
    cairo_save(cr);
    cairo_translate(cr, 0, 1);
    glyphPath(cr, text, w, h);
    strokeWith(cr, { 0, 0, 0, 0.35 }, 3);
    cairo_restore(cr);
    glyphPath(cr, text, w, h);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, { 1, 1, 1, 1 });
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    verticalGradient(cr, 0, h, shade(base, 0.1), shade(base, -0.25));
    cairo_fill(cr);
    return image;
}

}
