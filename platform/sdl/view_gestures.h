// What changes the view's zoom from the mouse, the keys and two fingers, none of which reaches the
// game: the wheel zooms around the pointer, a drag with the right or middle button pans, `+` (or
// the `=` key it shares), `-` and `0` zoom in, out and back to 1x around the middle of what
// shows, the arrow keys pan; two fingers pinch around their midpoint and drag to pan. Window
// points as SDL gives them.
#pragma once

#include "platform/sdl/viewport.h"
#include <cstdint>
#include <map>

union SDL_Event;

namespace desktop {

// Whether an event was a view gesture, consumed here.
enum class Gesture { Taken, NotMine };

class ViewGestures {
public:
    explicit ViewGestures(ViewZoom& zoom)
        : m_zoom(zoom)
    {
    }

    // Wheel, right or middle button drags and the zoom and pan keys.
    [[nodiscard]] Gesture handle(const SDL_Event& event, const Viewport& view);

    // A pinch of fingers (SDL finger ids) at window points: began with the fingers down so far,
    // then each finger's moves, downs and lifts; over once every finger has lifted.
    void pinchFinger(std::int64_t finger, engine::Vec2 windowPoint, const Viewport& view);
    void pinchLift(std::int64_t finger, const Viewport& view);
    [[nodiscard]] bool pinching() const { return !m_pinch.empty(); }
    [[nodiscard]] bool inPinch(std::int64_t finger) const { return m_pinch.count(finger) != 0; }
    void cancel();

private:
    // Takes the current midpoint and spread as the start of the pinch's next stretch.
    void anchor(const Viewport& view);
    void zoomBy(float ratio, engine::Vec2 view, const Viewport& v);

    ViewZoom& m_zoom;
    int m_panButton { 0 };
    engine::Vec2 m_panFrom {};
    std::map<std::int64_t, engine::Vec2> m_pinch; // finger -> window point
    engine::Vec2 m_anchor {}; // the view point under the midpoint at the stretch's start
    float m_spread { 0 };
    float m_factor { 1 };
};

}
