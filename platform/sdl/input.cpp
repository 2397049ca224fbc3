/*
 * Each SDL event enters through handle, which offers it to the view's gestures first, if there are
 * any, then turns it into touches, a back key, a lifecycle change or a request to the caller.
 * Touches gather in m_pending and leave through flush and deliver; add flushes by itself only when
 * a new touch cannot join the set, so the caller has to flush the rest. With gestures set, a lone
 * first finger waits in m_held and enters m_fingers, the fingers handed on as touches, only when
 * it is released to the game.
 */
#include "platform/sdl/input.h"

#include "engine/engine.h"
#include "platform/sdl/desktop.h"
#include <SDL.h>
#include <algorithm>

namespace desktop {

namespace {

// Moves and releases may wander onto a bar; they are kept on the picture's edge.
engine::Vec2 clampToPicture(engine::Vec2 v, const Viewport& view)
{
    // On a picture 480 wide, a drag to x = -12 becomes 0 and one to 500 becomes 480.
    return { std::clamp(v.x, 0.0f, view.game.width), std::clamp(v.y, 0.0f, view.game.height) };
}

bool isFullscreenKey(const SDL_Keysym& key)
{
    bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

}

InputRouter::InputRouter(engine::Engine& engine, std::function<void(Lifecycle)> lifecycle)
    : m_engine(engine)
    , m_lifecycle(std::move(lifecycle))
{
}

void InputRouter::add(engine::TouchPhase phase, engine::Touch touch)
{
    // A set holds one phase and each touch once; anything else starts the next set.
    bool repeated = std::any_of(
        m_pending.begin(), m_pending.end(), [&](const engine::Touch& t) { return t.id == touch.id; });
    // Began for 1 and then for 2 gather as one set; Moved for 1 sends that set first, and a second
    // Moved for 1 sends the first one, so no step of a drag is lost.
    if (!m_pending.empty() && (phase != m_phase || repeated))
        flush();
    m_phase = phase;
    m_pending.push_back(touch);
}

void InputRouter::flush()
{
    if (m_pending.empty())
        return;
    std::vector<engine::Touch> set;
    // Emptied before the engine is called, so a touch added during delivery starts a new set.
    set.swap(m_pending);
    deliver(m_phase, set);
}

void InputRouter::deliver(engine::TouchPhase phase, std::span<const engine::Touch> touches)
{
    if (m_watcher)
        m_watcher->touches(phase, touches, m_engine.windowSize());
    m_engine.touches(phase, touches);
}

int InputRouter::fingerId(std::int64_t finger)
{
    if (auto it = m_fingers.find(finger); it != m_fingers.end())
        return it->second;
    // The lowest id not in use, from 1: with 1 and 3 taken the next finger gets 2. Ids are used
    // again once a finger lifts.
    int id = 1;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    m_fingers[finger] = id;
    return id;
}

void InputRouter::setLifecycle(Lifecycle state)
{
    bool background = state == Lifecycle::Background;
    if (background == m_background)
        return;
    // Touches still gathered go out first, so the game hears a touch begin before it hears it
    // cancelled.
    flush();
    m_background = background;
    if (background) {
        // Touches held when the window goes away will never end: the game hears they were cancelled.
        std::vector<engine::Touch> held;
        if (m_mouseDown)
            held.push_back({ 0, {} });
        for (const auto& f : m_fingers)
            held.push_back({ f.second, {} });
        m_mouseDown = false;
        m_fingers.clear();
        // A finger held back was never told to the game, so it is dropped and not listed among the
        // cancelled.
        m_held.reset();
        if (m_gestures)
            m_gestures->cancel();
        if (!held.empty())
            deliver(engine::TouchPhase::Cancelled, held);
    } else {
        m_redraw = true;
    }
    // Called last, when the cancelled touches are delivered and inBackground() already gives the
    // new state.
    if (m_lifecycle)
        m_lifecycle(state);
}

void InputRouter::setZoom(ViewZoom* zoom)
{
    m_gestures.reset();
    if (zoom)
        m_gestures.emplace(*zoom);
}

void InputRouter::tick(std::uint64_t now)
{
    // No event comes with a tick, so the viewport of the last event handled is used.
    if (m_held && now - m_held->since >= holdBack)
        releaseHeld(m_lastView);
}

void InputRouter::releaseHeld(const Viewport& view)
{
    // Needs m_held to be set. The finger gets its touch id only here; Began and Moved differ in
    // phase, so they reach the game as two sets.
    HeldFinger held = *m_held;
    m_held.reset();
    int id = fingerId(held.finger);
    add(engine::TouchPhase::Began, { id, held.down });
    if (held.moved)
        add(engine::TouchPhase::Moved, { id, clampToPicture(*held.moved, view) });
}

bool InputRouter::takeRedraw()
{
    bool r = m_redraw;
    m_redraw = false;
    return r;
}

void InputRouter::fingerEvent(const SDL_Event& event, const Viewport& view)
{
    // Finger positions come as fractions of the window.
    engine::Vec2 point { event.tfinger.x * view.window.width, event.tfinger.y * view.window.height };
    engine::Vec2 v = view.windowToView(point);
    std::int64_t finger = event.tfinger.fingerId;
    // Checked by the event's own time as well as in tick: held since 1000, a finger is released by
    // an event at 1150, and a second finger arriving then is an ordinary touch, not a pinch.
    if (m_held && event.tfinger.timestamp - m_held->since >= holdBack)
        releaseHeld(view);
    if (m_gestures && (m_gestures->pinching() || (m_held && m_held->finger != finger))) {
        // A second finger while the first is held back, and every finger after, until all have
        // lifted, is the view's.
        if (m_held) {
            m_gestures->pinchFinger(m_held->finger, m_held->window, view);
            m_held.reset();
        }
        if (event.type == SDL_FINGERUP)
            m_gestures->pinchLift(finger, view);
        else if (event.type == SDL_FINGERDOWN || m_gestures->inPinch(finger))
            m_gestures->pinchFinger(finger, point, view);
        m_redraw = true;
        return;
    }
    if (m_held && m_held->finger == finger) {
        // Only the latest place is kept, so however many moves come while the finger waits, the
        // game gets one.
        if (event.type == SDL_FINGERMOTION) {
            m_held->moved = v;
            m_held->window = point;
            return;
        }
        if (event.type == SDL_FINGERUP) {
            // A quick tap still reaches the game whole: Began, perhaps one Moved, then Ended.
            // releaseHeld also puts the finger in m_fingers, where its id is read next.
            releaseHeld(view);
            int id = m_fingers[finger];
            m_fingers.erase(finger);
            add(engine::TouchPhase::Ended, { id, clampToPicture(v, view) });
        }
        return;
    }
    bool known = m_fingers.count(finger) != 0;
    if (event.type == SDL_FINGERDOWN) {
        // A finger that goes down on a bar gets no id, so its later moves and lift are ignored
        // too.
        if (known || !view.windowOnPicture(point))
            return;
        // Only the first finger waits; once one is with the game, those after it go straight
        // there.
        if (m_gestures && m_fingers.empty()) {
            m_held = HeldFinger { finger, event.tfinger.timestamp, v, {}, point };
            return;
        }
        add(engine::TouchPhase::Began, { fingerId(finger), v });
    } else if (known) {
        // Read before the erase, since looking up a missing finger would insert it with id 0, the
        // mouse's.
        int id = m_fingers[finger];
        if (event.type == SDL_FINGERUP)
            m_fingers.erase(finger);
        add(event.type == SDL_FINGERUP ? engine::TouchPhase::Ended : engine::TouchPhase::Moved,
            { id, clampToPicture(v, view) });
    }
}

WindowRequest InputRouter::handle(const SDL_Event& event, const Viewport& view)
{
    m_lastView = view;
    if (m_gestures && m_gestures->handle(event, view) == Gesture::Taken) {
        m_redraw = true;
        return WindowRequest::Continue;
    }
    switch (event.type) {
    case SDL_QUIT:
        return WindowRequest::Quit;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return WindowRequest::Quit;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // One change of the window may bring several of these events; setLifecycle ignores
            // those that change nothing.
            if (m_source == LifecycleSource::Window)
                setLifecycle(Lifecycle::Background);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (m_source == LifecycleSource::Window)
                setLifecycle(Lifecycle::Foreground);
            m_redraw = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
            m_redraw = true;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || m_mouseDown)
            break;
        if (engine::Vec2 p { float(event.button.x), float(event.button.y) }; view.windowOnPicture(p)) {
            m_mouseDown = true;
            add(engine::TouchPhase::Began, { 0, view.windowToView(p) });
        }
        break;
    case SDL_MOUSEMOTION:
        // A drag counts only after a press on the picture, which alone sets m_mouseDown.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            break;
        add(engine::TouchPhase::Moved,
            { 0, clampToPicture(view.windowToView({ float(event.motion.x), float(event.motion.y) }), view) });
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            break;
        m_mouseDown = false;
        add(engine::TouchPhase::Ended,
            { 0, clampToPicture(view.windowToView({ float(event.button.x), float(event.button.y) }), view) });
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        fingerEvent(event, view);
        break;
    case SDL_KEYDOWN:
        // Repeats are skipped, or holding the key would switch the window back and forth.
        if (event.key.repeat == 0 && isFullscreenKey(event.key.keysym))
            return WindowRequest::ToggleFullscreen;
        if (event.key.repeat == 0
            && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            // Touches made before the key must reach the game before it.
            flush();
            if (m_watcher)
                m_watcher->backKey();
            m_engine.backKey();
        }
        break;
    default:
        break;
    }
    return WindowRequest::Continue;
}

}
