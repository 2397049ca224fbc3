// The game in real time on the desktop back end, one pass at a time: the same pass serves the
// desktop's own loop (which waits for events between passes) and a browser, which calls it once
// per animation frame. A frame is drawn and presented only when the picture may have changed, so
// a still screen costs nothing. No SDL header is included here.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Engine;
struct Services;
}

namespace desktop {

class Desktop;
class FrameWatcher;
class InputRouter;
class InputWatcher;
enum class Lifecycle;
enum class LifecycleSource;

enum class Pass { Continue, Ended };

class RealTimeLoop {
public:
    // Starts the game on `desktop`'s draw target, fonts and renderer. `services` gives the log,
    // host, audio and event sinks (unset ones: the desktop's audio, nothing for the rest);
    // `recorder`, if any, hears every input as the engine receives it. The desktop and the
    // recorder must outlive the loop.
    RealTimeLoop(Desktop& desktop, const engine::Services& services, std::uint64_t seed,
        InputWatcher* recorder = nullptr);
    ~RealTimeLoop();
    RealTimeLoop(const RealTimeLoop&) = delete;
    RealTimeLoop& operator=(const RealTimeLoop&) = delete;

    // Handles the waiting events, steps the frames that real time owes (a few at most while
    // something moves: a longer stall is dropped; all of them while nothing does, so timers keep
    // the wall clock's time), tells `watcher` when frames were stepped, and draws and presents
    // only when the picture may have changed since the last frame presented. Ended once the
    // game has ended or the window was closed.
    [[nodiscard]] Pass pass(FrameWatcher* watcher = nullptr);
    // Seconds until the next pass has work, for a loop that waits between passes: the next
    // frame while something moves or waits to be drawn, else the next timer or a finger held
    // back; negative when it should not wait (a frame was just presented, paced by vsync), and
    // infinity when only an event can change anything.
    [[nodiscard]] double idleSeconds() const;
    // Waits for an event, at most idleSeconds().
    void waitForWork() const;
    // How many frames were presented so far.
    [[nodiscard]] std::uint64_t presents() const { return m_presents; }
    [[nodiscard]] engine::Engine& engine() { return *m_engine; }
    // The host's word, between passes: the game goes to the background or comes back at once
    // (the background and foreground steps). The time between is not owed: a page that got no
    // frames while hidden does not catch up on return.
    void setLifecycle(Lifecycle state);
    // LifecycleSource::Host: only setLifecycle moves the game to the background and back.
    void setLifecycleSource(LifecycleSource source);

private:
    Desktop& m_desktop;
    InputWatcher* m_recorder;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<InputRouter> m_input;
    std::uint64_t m_last { 0 };
    double m_owed { 0 };
    bool m_minimised { false };
    bool m_presented { false }; // in the last pass
    bool m_lifecycleChanged { false };
    std::uint64_t m_drawnChanges { 0 }; // the engine's change count when last presented
    std::uint64_t m_presents { 0 };
};

}
