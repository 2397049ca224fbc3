/*
 * Turns mouse, key and finger input into changes of the shared ViewZoom. Each handler maps window
 * points to view points through the Viewport it is given, then asks the zoom to magnify, pan or
 * place, which also keeps the picture's edges in bounds. A drag works step by step from the last
 * pointer position, while a pinch is measured against an anchor taken whenever a finger joins or
 * leaves. Mouse events that SDL makes from touches never zoom or pan here, so fingers act only
 * through the pinch calls.
 */
#include "platform/sdl/view_gestures.h"

#include <SDL.h>
#include <cmath>

namespace desktop {

namespace {

// One wheel notch or key press zooms by this much.
constexpr float zoomStep = 1.25f;
// An arrow key moves the view by this share of what shows.
constexpr float panShare = 0.125f;

// A window point in unmagnified picture points.
engine::Vec2 onPicture(engine::Vec2 windowPoint, const Viewport& view)
{
    // With the zoom cleared on a copy, windowToView undoes only the letterbox, which is the unit
    // ViewZoom::place expects for its target.
    Viewport plain = view;
    plain.zoom = {};
    return plain.windowToView(windowPoint);
}

}

void ViewGestures::zoomBy(float ratio, engine::Vec2 at, const Viewport& v)
{
    m_zoom.zoomTo(m_zoom.factor * ratio, at, v.game);
}

Gesture ViewGestures::handle(const SDL_Event& event, const Viewport& view)
{
    switch (event.type) {
    case SDL_MOUSEWHEEL: {
        // A purely sideways turn has y 0: it is consumed but zooms nothing.
        if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0)
            return Gesture::Taken;
            // Where the pointer was when the wheel turned, not where it is once the queue is read.
#if SDL_VERSION_ATLEAST(2, 26, 0)
        int x = event.wheel.mouseX, y = event.wheel.mouseY;
#else
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
#endif
        engine::Vec2 p { float(x), float(y) };
        // Over a black bar there is no picture point to hold still, so the zoom goes around the
        // middle of what shows.
        engine::Vec2 at = view.windowOnPicture(p) ? view.windowToView(p) : m_zoom.centre(view.game);
        // SDL reports a flipped wheel with the opposite sign; negating it makes the same turn zoom
        // the same way.
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        // Notches multiply: two give 1.25 * 1.25 = 1.5625, and -1 gives 0.8, which undoes one
        // notch.
        zoomBy(std::pow(zoomStep, float(notches)), at, view);
        return Gesture::Taken;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID
            || (event.button.button != SDL_BUTTON_RIGHT && event.button.button != SDL_BUTTON_MIDDLE))
            return Gesture::NotMine;
        // The first button down owns the drag. A second one is consumed but neither restarts the
        // drag nor ends it when released.
        if (m_panButton == 0) {
            m_panButton = event.button.button;
            m_panFrom = { float(event.button.x), float(event.button.y) };
        }
        return Gesture::Taken;
    case SDL_MOUSEMOTION: {
        if (m_panButton == 0 || event.motion.which == SDL_TOUCH_MOUSEID)
            return Gesture::NotMine;
        engine::Vec2 p { float(event.motion.x), float(event.motion.y) };
        // Both ends go through the same zoom, so their difference is in view points: at 2x and
        // scale 1, a 10 point drag pans by 5.
        engine::Vec2 from = view.windowToView(m_panFrom);
        engine::Vec2 to = view.windowToView(p);
        // The picture follows the pointer.
        m_zoom.panBy({ from.x - to.x, from.y - to.y }, view.game);
        m_panFrom = p;
        return Gesture::NotMine; // a left-button drag may be going on as well
    }
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != m_panButton || m_panButton == 0)
            return Gesture::NotMine;
        m_panButton = 0;
        return Gesture::Taken;
    case SDL_KEYDOWN: {
        SDL_Keycode key = event.key.keysym.sym;
        engine::Vec2 middle = m_zoom.centre(view.game);
        // Dividing by the factor keeps the step at an eighth of what shows: with a width of 800 at
        // 2x, 400 show and the step is 50.
        float stepX = view.game.width * panShare / m_zoom.factor;
        float stepY = view.game.height * panShare / m_zoom.factor;
        if (key == SDLK_PLUS || key == SDLK_KP_PLUS || key == SDLK_EQUALS)
            zoomBy(zoomStep, middle, view);
        else if (key == SDLK_MINUS || key == SDLK_KP_MINUS)
            zoomBy(1 / zoomStep, middle, view);
        else if (key == SDLK_0 || key == SDLK_KP_0)
            m_zoom = {};
        else if (key == SDLK_LEFT)
            m_zoom.panBy({ -stepX, 0 }, view.game);
        else if (key == SDLK_RIGHT)
            m_zoom.panBy({ stepX, 0 }, view.game);
        else if (key == SDLK_UP)
            m_zoom.panBy({ 0, -stepY }, view.game);
        else if (key == SDLK_DOWN)
            m_zoom.panBy({ 0, stepY }, view.game);
        else
            return Gesture::NotMine;
        return Gesture::Taken;
    }
    default:
        return Gesture::NotMine;
    }
}

void ViewGestures::anchor(const Viewport& view)
{
    engine::Vec2 mid {};
    for (const auto& f : m_pinch)
        mid = { mid.x + f.second.x / float(m_pinch.size()), mid.y + f.second.y / float(m_pinch.size()) };
    m_anchor = view.windowToView(mid);
    m_factor = m_zoom.factor;
    // A spread of 0 means there is no distance to compare, so pinchFinger keeps the factor and a
    // single finger only pans.
    m_spread = 0;
    if (m_pinch.size() >= 2) {
        // The map is ordered by finger id, so the two lowest ids set the spread, here and in
        // pinchFinger; further fingers only shift the midpoint.
        auto a = m_pinch.begin()->second, b = std::next(m_pinch.begin())->second;
        m_spread = std::hypot(a.x - b.x, a.y - b.y);
    }
}

void ViewGestures::pinchFinger(std::int64_t finger, engine::Vec2 p, const Viewport& view)
{
    bool known = m_pinch.count(finger) != 0;
    m_pinch[finger] = p;
    // A new finger makes the midpoint jump. Anchoring again from the present zoom, without
    // placing, keeps the picture still.
    if (!known) {
        anchor(view);
        return;
    }
    engine::Vec2 mid {};
    for (const auto& f : m_pinch)
        mid = { mid.x + f.second.x / float(m_pinch.size()), mid.y + f.second.y / float(m_pinch.size()) };
    float factor = m_factor;
    if (m_pinch.size() >= 2 && m_spread > 0) {
        auto a = m_pinch.begin()->second, b = std::next(m_pinch.begin())->second;
        // Measured from the stretch's start, so rounding doesn't build up: a spread going from 100
        // to 150 at 2x gives 3x.
        factor = m_factor * std::hypot(a.x - b.x, a.y - b.y) / m_spread;
    }
    // The picture point first under the midpoint stays under it as the fingers move.
    m_zoom.place(factor, m_anchor, onPicture(mid, view), view.game);
}

void ViewGestures::pinchLift(std::int64_t finger, const Viewport& view)
{
    // The remaining fingers start a new stretch, or the picture would leap to their changed
    // midpoint.
    if (m_pinch.erase(finger) != 0 && !m_pinch.empty())
        anchor(view);
}

void ViewGestures::cancel()
{
    // Forgets the fingers and the drag, but leaves the zoom as it stands.
    m_pinch.clear();
    m_panButton = 0;
}

}
