/*
 * Draws a level's scene on a fresh image, then darkens its edges.
 */
#include "pictures.h"

namespace assetgen {

std::unique_ptr<Image> levelPicture(int level)
{
    using Scene = void (*)(cairo_t*, Random&);
    static const Scene scenes[content::levelCount] = { drawLivingRoom, drawGarden, drawBeach, drawMarket,
        drawForest, drawKitchen, drawCityStreet, drawToyShelf, drawNightSky, drawWorkshop };
    auto image = std::make_unique<Image>(content::levelPictureWidth, content::levelPictureHeight);
    // Seeding from the level number gives each picture its own repeatable sequence, whatever order
    // the levels are drawn in, even on parallel threads.
    Random random(1000 + static_cast<std::uint64_t>(level));
    cairo_t* cr = image->cr();
    scenes[level - 1](cr, random);
    // A soft vignette ties each picture together and settles it into the frame.
    radialGradient(cr, 512, 400, 720, { 0, 0, 0, 0 }, { 0, 0, 0, 0.22 });
    cairo_paint(cr);
    return image;
}

}
