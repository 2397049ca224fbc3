// The game in real time on the desktop back end, one pass at a time: the same pass serves the
// desktop's own loop (which sleeps between passes) and a browser, which calls it once per
// animation frame. No SDL header is included here.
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

    // Handles the waiting events, steps the frames that real time owes (a few at most: a longer
    // stall is dropped), tells `watcher` and draws when frames were stepped. Ended once the game
    // has ended or the window was closed.
    [[nodiscard]] Pass pass(FrameWatcher* watcher = nullptr);
    // Seconds until the next frame is due, for a loop that sleeps between passes; negative when
    // it should not sleep (the picture is paced by vsync).
    [[nodiscard]] double idleSeconds() const;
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
};

}
