// Where the game's picture sits in the drawable: the game keeps the window size it started with,
// and the picture is scaled uniformly to fit the drawable, centred, with black bars (letterbox).
// The view's zoom magnifies the picture within that place. Pure arithmetic, so it is shared by
// drawing and touch mapping and tested on its own.
#pragma once

#include "engine/geometry.h"
#include "platform/sdl/view_zoom.h"

namespace desktop {

struct Viewport {
    engine::Size game; // the engine's window size in points
    engine::Size drawable; // the drawing surface in pixels
    engine::Size window {}; // the window in points (mouse coordinates); zero: same as drawable
    ViewZoom zoom {};

    // Pixels per game point unmagnified, and the picture's top-left corner in drawable pixels.
    [[nodiscard]] float scale() const;
    [[nodiscard]] engine::Vec2 offset() const;
    // Pixels per game point as drawn, through the zoom.
    [[nodiscard]] float pixelScale() const { return scale() * zoom.factor; }
    // A game point in GL coordinates (origin bottom left) to drawable pixels (origin top left).
    [[nodiscard]] engine::Vec2 toPixels(engine::Vec2 gl) const;
    // A window point (origin top left) to the game's view coordinates (points, origin top left).
    [[nodiscard]] engine::Vec2 windowToView(engine::Vec2 windowPoint) const;
    // Whether a view point lies on the picture rather than on a bar.
    [[nodiscard]] bool onPicture(engine::Vec2 view) const;
    // Whether a window point lies on the picture rather than on a bar.
    [[nodiscard]] bool windowOnPicture(engine::Vec2 windowPoint) const;
};

}
