/*
 * Each button starts from a transparent image, gets its glossy base, then a white icon or word set
 * slightly above the middle, because the base's drop shadow takes the bottom edge.
 */
#include "buttons.h"

namespace assetgen {

std::unique_ptr<Image> roundButton(int diameter, Colour base, Icon icon)
{
    auto image = std::make_unique<Image>(diameter, diameter);
    const double r = diameter / 2.0;
    // At diameter 100 the centre is at y 48.5 and the radius 48, so the shadow, lowered by 2.88,
    // ends at 99.38, still inside the image.
    glossyDisc(image->cr(), r, r * 0.97, r * 0.96, base);
    drawIcon(image->cr(), icon, r, r * 0.95, diameter * 0.56, { 1, 1, 1, 1 });
    return image;
}

std::unique_ptr<Image> wordButton(int width, int height, Colour base, std::string_view word, double textSize)
{
    auto image = std::make_unique<Image>(width, height);
    cairo_t* cr = image->cr();
    glossyPlate(cr, 1, 1, width - 2, height - 2, height * 0.42, base);
    centredText(cr, word, width / 2.0, height * 0.47, textSize, { 1, 1, 1, 1 },
        withAlpha(shade(base, -0.6), 0.9), textSize * 0.14);
    return image;
}

std::unique_ptr<Image> tileButton(int side, Colour base, Icon icon)
{
    auto image = std::make_unique<Image>(side, side);
    cairo_t* cr = image->cr();
    glossyPlate(cr, 2, 2, side - 4, side - 4, side * 0.24, base);
    drawIcon(cr, icon, side / 2.0, side * 0.46, side * 0.58, { 1, 1, 1, 1 });
    return image;
}

}
