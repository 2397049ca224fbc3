// Turns SDL events into the game's input: the left mouse button (press, drag, release) is
// touch 0; real fingers are touches too, those that arrive together delivered as one set; the
// mouse events SDL makes up from fingers are ignored. Escape and the Android back key are the
// device back key; F11 and Alt+Enter ask for the window to go fullscreen or back. Losing focus, being
// minimised or hidden sends the game to the background, coming back brings it to the foreground, once per
// change; a host that knows better (a browser page) may tell the lifecycle itself instead. Window points are
// mapped onto the game's picture; a touch that begins on a letterbox bar is dropped. The view's gestures
// (view_gestures.h) never reach the game: a lone first finger is held back for up to `holdBack` milliseconds
// of SDL's clock, or until it lifts; a second finger in that time makes the two a pinch.
#pragma once

#include "engine/layer.h"
#include "platform/sdl/view_gestures.h"
#include "platform/sdl/viewport.h"
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

union SDL_Event;

namespace engine {
class Engine;
}

namespace desktop {

class InputWatcher;

enum class Lifecycle { Background, Foreground };
enum class WindowRequest { Continue, Quit, ToggleFullscreen };
// Who says when the game goes to the background and back: the window's own events, or only the
// host through setLifecycle (the window's focus and visibility events are then not heard).
enum class LifecycleSource { Window, Host };

class InputRouter {
public:
    // Hands input to `engine`, which must outlive the router; `lifecycle` is called on each
    // change between foreground and background.
    InputRouter(engine::Engine& engine, std::function<void(Lifecycle)> lifecycle);

    // Handles one event against the engine. Touches are held back until flush() or an
    // event that must come after them, so simultaneous fingers reach the game as one set.
    [[nodiscard]] WindowRequest handle(const SDL_Event& event, const Viewport& view);
    // Delivers the touches held back.
    void flush();
    // With SDL's clock in milliseconds, once a pass: a first finger held back long enough goes to
    // the game.
    void tick(std::uint64_t now);
    // The view these gestures change, for the life of this router; none: no gestures.
    void setZoom(ViewZoom* zoom);
    static constexpr std::uint64_t holdBack = 150;
    // When (SDL's clock, milliseconds) a first finger held back now goes to the game, if one is.
    [[nodiscard]] std::optional<std::uint64_t> heldUntil() const
    {
        return m_held ? std::optional(m_held->since + holdBack) : std::nullopt;
    }
    // True once after the picture needs drawing again (resized, exposed, restored).
    [[nodiscard]] bool takeRedraw();
    [[nodiscard]] bool inBackground() const { return m_background; }
    // Goes to the background or comes back, at once; nothing when already there. Going to the
    // background cancels the touches that are down.
    void setLifecycle(Lifecycle state);
    void setLifecycleSource(LifecycleSource source) { m_source = source; }
    // Told of every touch set and back key handed to the engine; may be null.
    void setWatcher(InputWatcher* watcher) { m_watcher = watcher; }

private:
    void add(engine::TouchPhase phase, engine::Touch touch);
    [[nodiscard]] int fingerId(std::int64_t finger);

    void deliver(engine::TouchPhase phase, std::span<const engine::Touch> touches);
    void fingerEvent(const SDL_Event& event, const Viewport& view);
    // The first finger held back goes to the game: down, its last move, and its lift if lifted.
    void releaseHeld(const Viewport& view);

    // A lone first finger not yet handed to the game.
    struct HeldFinger {
        std::int64_t finger { 0 };
        std::uint64_t since { 0 };
        engine::Vec2 down {}; // view points
        std::optional<engine::Vec2> moved;
        engine::Vec2 window {}; // where it is now, in window points
    };

    engine::Engine& m_engine;
    std::function<void(Lifecycle)> m_lifecycle;
    InputWatcher* m_watcher { nullptr };
    engine::TouchPhase m_phase { engine::TouchPhase::Began };
    std::vector<engine::Touch> m_pending;
    bool m_mouseDown { false };
    std::map<std::int64_t, int> m_fingers; // SDL finger -> touch id (1 and up; the mouse is 0)
    std::optional<HeldFinger> m_held;
    std::optional<ViewGestures> m_gestures;
    Viewport m_lastView {};
    bool m_background { false };
    LifecycleSource m_source { LifecycleSource::Window };
    bool m_redraw { true };
};

}
