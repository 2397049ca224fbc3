#include "pictures.h"

#include "hideouts.h"

namespace assetgen {

std::unique_ptr<Image> levelPicture(int level, const std::array<Size, 26>& letterSizes)
{
    using Scene = void (*)(cairo_t*, Random&);
    static const Scene scenes[10] = { drawLivingRoom, drawGarden, drawBeach, drawMarket, drawForest,
        drawKitchen, drawCityStreet, drawToyShelf, drawNightSky, drawWorkshop };
    auto image = std::make_unique<Image>(1024, 768);
    Random random(1000 + static_cast<std::uint64_t>(level));
    cairo_t* cr = image->cr();
    scenes[level - 1](cr, random);
    // A soft vignette ties each picture together and settles it into the frame.
    radialGradient(cr, 512, 400, 720, { 0, 0, 0, 0 }, { 0, 0, 0, 0.22 });
    cairo_paint(cr);
    // The letters' hiding places go over the vignette, so each looks the same in every corner.
    Random propRandom(2000 + static_cast<std::uint64_t>(level));
    paintHideouts(cr, level, letterSizes, propRandom);
    return image;
}

}
