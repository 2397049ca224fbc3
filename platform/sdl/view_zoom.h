// The view's magnification: the part of the game's picture that shows, `factor` times larger
// (1 to 6), its top-left corner at `origin` in the game's view coordinates (points, origin top
// left). Every change keeps the part that shows inside the picture. Pure arithmetic.
#pragma once

#include "engine/geometry.h"

namespace desktop {

struct ViewZoom {
    // Six times: the narrowest letter, the I, is 8 dp wide on a 1280 x 720 phone at 320 dpi and
    // reaches a finger's 48 dp only at 6x. The level audit's largest zoom is the same.
    static constexpr float most = 6;

    float factor { 1 };
    engine::Vec2 origin {};

    [[nodiscard]] bool magnified() const { return factor != 1 || origin.x != 0 || origin.y != 0; }
    // Magnifies to `factor` (brought into 1..6) around the view point `at`, which keeps its
    // place on the window unless that would show beyond the picture's edge.
    void zoomTo(float factor, engine::Vec2 at, engine::Size game);
    // Magnifies to `factor` (brought into 1..6) so that the view point `at` shows at `shownAt`,
    // in unmagnified picture points, as near as the picture's edges allow.
    void place(float factor, engine::Vec2 at, engine::Vec2 shownAt, engine::Size game);
    // Moves the part that shows by `delta` view points, stopping at the picture's edges.
    void panBy(engine::Vec2 delta, engine::Size game);
    // The view point at the middle of what shows.
    [[nodiscard]] engine::Vec2 centre(engine::Size game) const;
};

}
