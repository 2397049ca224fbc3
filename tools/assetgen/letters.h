// The hidden letters "A.png".."Z.png" (their image is their tap area, so each is cropped to its
// glyph) and the small tray icons "thub_A.png".."thub_Z.png".
#pragma once

#include "draw.h"

#include <memory>

namespace assetgen {

// Hidden letter of index 0..25 (A..Z), sized to its glyph.
std::unique_ptr<Image> hiddenLetterImage(int index);
// The glyph of hidden letter `index` alone, opaque white where its outline covers, the size of
// its image: all a hidden letter may show.
std::unique_ptr<Image> hiddenLetterShape(int index);
// Tray icon of index 0..25, about 22 points high.
std::unique_ptr<Image> trayIconImage(int index);
// The letter's own colour, for the title screen's decoration.
Colour letterColour(int index);

}
