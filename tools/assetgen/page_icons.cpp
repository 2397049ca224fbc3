#include "page_icons.h"

#include "draw.h"

#include <memory>

namespace assetgen {

namespace {

// The icon drawn on a square of `side` pixels; the glass fills `reach` of it (1 = edge to edge).
// A plain icon has rounded corners and shows what is around them; a maskable one is filled to
// the edges, since the launcher cuts its own shape.
enum class Shape { Rounded, FullBleed };

std::unique_ptr<Image> icon(int side, double reach, Shape shape)
{
    auto image = std::make_unique<Image>(side, side);
    cairo_t* cr = image->cr();
    const double s = side;
    if (shape == Shape::Rounded)
        roundedRect(cr, 0, 0, s, s, s * 0.18);
    else
        cairo_rectangle(cr, 0, 0, s, s);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    verticalGradient(cr, 0, s, hex(0xf2c14e), hex(0xd98a1c));
    cairo_fill(cr);
    cairo_restore(cr);

    // Drawn on a 100-unit square centred on the icon, scaled to the reach.
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_scale(cr, s * reach / 100.0, s * reach / 100.0);
    cairo_save(cr);
    cairo_translate(cr, -6, -6);
    cairo_rotate(cr, -0.75);
    roundedRect(cr, -6, 27, 12, 30, 5);
    fillWith(cr, hex(0x8d5524));
    cairo_restore(cr);
    cairo_translate(cr, -6, -6);
    centredText(cr, "L", 0, 0, 40, hex(0xe2553f), { 1, 1, 1, 0.95 }, 3);
    circle(cr, 0, 0, 27);
    radialGradient(cr, -9, -9, 40, { 0.95, 0.99, 1.0, 0.55 }, { 0.65, 0.85, 1.0, 0.35 });
    cairo_fill(cr);
    circle(cr, 0, 0, 30);
    strokeWith(cr, hex(0x8a5128), 7);
    circle(cr, 0, 0, 30);
    strokeWith(cr, hex(0xfff3d6), 3.5);
    ellipse(cr, -11, -12, 9, 5);
    fillWith(cr, { 1, 1, 1, 0.7 });
    cairo_restore(cr);
    return image;
}

}

std::vector<std::string> writePageIcons(const std::string& directory)
{
    std::vector<std::string> failures;
    const auto write = [&](const char* name, const std::unique_ptr<Image>& image) {
        if (!image->save(directory + "/" + name))
            failures.emplace_back(name);
    };
    write("icon-192.png", icon(192, 0.9, Shape::Rounded));
    write("icon-512.png", icon(512, 0.9, Shape::Rounded));
    write("icon-maskable-512.png", icon(512, 0.62, Shape::FullBleed));
    return failures;
}

}
