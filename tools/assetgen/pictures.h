// The ten illustrated level pictures, content's level picture size each (1024 x 768). Pixel (x, y)
// of a picture, origin top left, shows at design point (x - 1, 793 - y) on the canvas (see
// layout.h); the frame covers the top 99 and the bottom 61 pixel rows and 10 columns at each side.
#pragma once

#include "draw.h"
#include "layout.h"

#include "content/counts.h"
#include <array>
#include <memory>

namespace assetgen {

// Draws level picture 1..levelCount.
std::unique_ptr<Image> levelPicture(int level);
// Every level's picture, by level number less one.
using LevelPictures = std::array<std::unique_ptr<Image>, content::levelCount>;

// The scenes, one per level.
void drawLivingRoom(cairo_t* cr, Random& random);
void drawGarden(cairo_t* cr, Random& random);
void drawBeach(cairo_t* cr, Random& random);
void drawMarket(cairo_t* cr, Random& random);
void drawForest(cairo_t* cr, Random& random);
void drawKitchen(cairo_t* cr, Random& random);
void drawCityStreet(cairo_t* cr, Random& random);
void drawToyShelf(cairo_t* cr, Random& random);
void drawNightSky(cairo_t* cr, Random& random);
void drawWorkshop(cairo_t* cr, Random& random);

}
