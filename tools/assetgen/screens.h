// The menu, HUD and prompt images of each screen, each written into the pack by one call.
#pragma once

#include "draw.h"
#include "pack_writer.h"
#include "pictures.h"

#include <array>
#include <memory>

namespace assetgen {

// Title menu: background, logo and its five buttons.
void writeTitleScreen(PackWriter& pack);
// Level select: background, heading, back button, and the ten level buttons previewing the pictures.
void writeLevelSelect(PackWriter& pack, const LevelPictures& pictures);
// Level playing screen: frame and the round HUD buttons.
void writeLevelHud(PackWriter& pack);
// Pause and home prompts and the completion panel.
void writePrompts(PackWriter& pack);

// The game's name drawn as the title logo, also used on the level-select heading.
void drawGameName(cairo_t* cr, double cx, double cy, double size);
// A cream panel with a coloured ribbon band at the top carrying a title.
void drawPanel(
    cairo_t* cr, double x, double y, double w, double h, Colour ribbon, const char* title, double titleSize);

}
