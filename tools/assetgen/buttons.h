// Button images in the game's one style: glossy round badges and rounded plates with a pictogram
// or a word on them.
#pragma once

#include "draw.h"
#include "icons.h"

#include <memory>
#include <string_view>

namespace assetgen {

// A round badge of the given diameter with an icon in white.
std::unique_ptr<Image> roundButton(int diameter, Colour base, Icon icon);
// A rounded plate with a word in white, optionally with an icon on its left.
std::unique_ptr<Image> wordButton(int width, int height, Colour base, std::string_view word, double textSize);
// A rounded square tile with a big icon, for the prompt and panel items.
std::unique_ptr<Image> tileButton(int side, Colour base, Icon icon);

}
