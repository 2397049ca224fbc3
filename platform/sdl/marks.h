// Boxes drawn over the game's picture, each outlined in its colour with a short label in its
// top-left corner: for pictures that show what a tool found (the level audit's tap boxes).
#pragma once

#include "engine/geometry.h"
#include "platform/sdl/viewport.h"
#include <span>
#include <string>

struct SDL_Renderer;

namespace desktop {

class Fonts;

struct Mark {
    engine::Rect box; // in the game's points, origin bottom left
    engine::Color color;
    std::string label;
};

// Draws `marks` in order over what `target` holds, placed as `view` places the game's picture.
void drawMarks(SDL_Renderer* target, const Viewport& view, Fonts& fonts, std::span<const Mark> marks);

}
