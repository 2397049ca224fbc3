/*
 * Keeps the factor within 1 to `most` and derives the origin from it, so that a chosen view point
 * lands where asked unless an edge stops it.
 */
#include "platform/sdl/view_zoom.h"

#include <algorithm>

namespace desktop {

namespace {

float keepInside(float origin, float side, float factor)
{
    // At 2x a side of 800 shows 400, so the origin may run from 0 to 400.
    return std::clamp(origin, 0.0f, std::max(0.0f, side - side / factor));
}

}

void ViewZoom::zoomTo(float wanted, engine::Vec2 at, engine::Size game)
{
    // Where `at` shows, in unmagnified picture points; it stays there.
    place(wanted, at, { (at.x - origin.x) * factor, (at.y - origin.y) * factor }, game);
}

void ViewZoom::place(float wanted, engine::Vec2 at, engine::Vec2 shownAt, engine::Size game)
{
    factor = std::clamp(wanted, 1.0f, most);
    if (factor == 1) {
        origin = {};
        return;
    }
    // Uses the factor already clamped: at 2x, view point 300 shown at 200 gives origin 300 - 200 /
    // 2 = 200.
    origin = { keepInside(at.x - shownAt.x / factor, game.width, factor),
        keepInside(at.y - shownAt.y / factor, game.height, factor) };
}

void ViewZoom::panBy(engine::Vec2 delta, engine::Size game)
{
    origin = { keepInside(origin.x + delta.x, game.width, factor),
        keepInside(origin.y + delta.y, game.height, factor) };
}

engine::Vec2 ViewZoom::centre(engine::Size game) const
{
    return { origin.x + game.width * 0.5f / factor, origin.y + game.height * 0.5f / factor };
}

}
