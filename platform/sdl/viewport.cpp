/*
 * Converts between window points, drawable pixels and the game's points. Both directions share
 * scale() and offset(), so drawing and pointer input agree on where the picture sits.
 */
#include "platform/sdl/viewport.h"

#include <algorithm>

namespace desktop {

float Viewport::scale() const
{
    // An empty size falls back to 1, as windowToView divides by the scale.
    if (game.width <= 0 || game.height <= 0 || drawable.width <= 0 || drawable.height <= 0)
        return 1;
    // The tighter side decides: 400 x 300 in 1000 x 600 gives min(2.5, 2) = 2, leaving bars of 100
    // pixels left and right.
    return std::min(drawable.width / game.width, drawable.height / game.height);
}

engine::Vec2 Viewport::offset() const
{
    float s = scale();
    return { (drawable.width - game.width * s) * 0.5f, (drawable.height - game.height * s) * 0.5f };
}

engine::Vec2 Viewport::toPixels(engine::Vec2 gl) const
{
    float s = scale();
    engine::Vec2 o = offset();
    float z = zoom.factor;
    return { o.x + (gl.x - zoom.origin.x) * z * s, o.y + (game.height - gl.y - zoom.origin.y) * z * s };
}

engine::Vec2 Viewport::windowToView(engine::Vec2 p) const
{
    float kx = window.width > 0 ? drawable.width / window.width : 1;
    float ky = window.height > 0 ? drawable.height / window.height : 1;
    float s = scale();
    engine::Vec2 o = offset();
    engine::Vec2 unzoomed { (p.x * kx - o.x) / s, (p.y * ky - o.y) / s };
    if (!zoom.magnified())
        return unzoomed;
    return { zoom.origin.x + unzoomed.x / zoom.factor, zoom.origin.y + unzoomed.y / zoom.factor };
}

bool Viewport::windowOnPicture(engine::Vec2 p) const
{
    // Tested without the zoom, since magnifying changes what the picture shows but not the place
    // it fills.
    Viewport plain = *this;
    plain.zoom = {};
    return onPicture(plain.windowToView(p));
}

bool Viewport::onPicture(engine::Vec2 v) const
{
    return v.x >= 0 && v.y >= 0 && v.x <= game.width && v.y <= game.height;
}

}
