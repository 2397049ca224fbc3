// still_screen_check ASSETS: plays the game in real time in a window of SDL's dummy video driver,
// pass by pass, and counts the frames the loop presents: none while the title stands still, one
// when the window is exposed, frames again once a click sets things moving, about one a second
// in a level where only the clock runs, and none under the pause prompt. Each step waits for the
// game's own signs (the scene settled, nothing moving), never for the clock. Exits 0 when all
// holds, else 1 with what did not on standard error.
#include "engine/engine.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/real_time.h"
#include "pushed_events.h"
#include "shell/state_line.h"
#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

void expose()
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
}

class Check {
public:
    explicit Check(desktop::RealTimeLoop& loop)
        : m_loop(loop)
    {
    }

    [[nodiscard]] bool failed() const { return m_failed; }

    void expect(bool holds, const std::string& what)
    {
        if (!holds) {
            std::fprintf(stderr, "still_screen_check: %s (state: %s)\n", what.c_str(),
                shell::stateLine(m_loop.engine()).c_str());
            m_failed = true;
        }
    }

    // Passes until `done` holds; false if the game ended or a minute of its time went by first.
    bool passUntil(const std::function<bool(engine::Engine&)>& done)
    {
        engine::Engine& engine = m_loop.engine();
        double giveUp = engine.time() + 60;
        while (!done(engine)) {
            if (m_loop.pass() != desktop::Pass::Continue || engine.time() > giveUp)
                return false;
            // Short waits: the loop's own wait would sleep for ever on a still screen.
            SDL_Delay(2);
        }
        return true;
    }

    // Settled on `scene` with nothing moving (no fade, no action, no effect), its last change
    // drawn.
    bool settleOn(const std::string& scene)
    {
        bool settled = passUntil([&](engine::Engine& e) {
            return shell::stateLine(e).starts_with("scene=" + scene + " ") && e.framesUntilChange() != 0;
        });
        (void)presentsOver(2, false);
        return settled;
    }

    // Presents over the next `frames` frames of the game's time.
    std::uint64_t presentsOver(std::int64_t frames, bool loopWaits)
    {
        engine::Engine& engine = m_loop.engine();
        std::uint64_t before = m_loop.presents();
        std::int64_t until = engine.frameCount() + frames;
        while (engine.frameCount() < until) {
            if (m_loop.pass() != desktop::Pass::Continue)
                break;
            if (loopWaits)
                m_loop.waitForWork();
            else
                SDL_Delay(5);
        }
        return m_loop.presents() - before;
    }

private:
    desktop::RealTimeLoop& m_loop;
    bool m_failed { false };
};

int play(desktop::Desktop& window)
{
    engine::Services services;
    desktop::RealTimeLoop loop(window, services, 1);
    Check check(loop);

    if (!check.settleOn("HelloWorld")) {
        check.expect(false, "the title never stood still");
        return 1;
    }
    // A pass after the last change was drawn: nothing left to do but wait for an event.
    (void)loop.pass();
    check.expect(std::isinf(loop.idleSeconds()),
        "the loop on the still title waits " + std::to_string(loop.idleSeconds()) + " s, not for an event");
    std::uint64_t still = check.presentsOver(120, false);
    check.expect(still == 0, "the still title presented " + std::to_string(still) + " frames in two seconds");

    expose();
    check.expect(check.presentsOver(1, false) >= 1, "an exposed window was not presented again");

    sdltest::pushClick(482, 768 - 229); // the play button
    std::uint64_t before = loop.presents();
    check.expect(check.settleOn("LevelScene"), "the level select did not come");
    check.expect(loop.presents() - before >= 30, "the fade to the level select was not shown frame by frame");

    sdltest::pushClick(509, 768 - 458); // level 3
    check.expect(check.settleOn("LevelScene3"), "the level did not come");
    (void)loop.pass();
    double wait = loop.idleSeconds();
    check.expect(wait > 0.05 && wait <= 1.0,
        "with only the clock running the loop waits " + std::to_string(wait)
            + " s, not until the clock's second");
    std::uint64_t ticks = check.presentsOver(180, true);
    check.expect(ticks >= 2 && ticks <= 4,
        "with only the clock running, three seconds presented " + std::to_string(ticks) + " frames");

    sdltest::pushClick(136, 768 - 42); // pause
    check.expect(check.settleOn("LevelScene3")
            && shell::stateLine(loop.engine()).find(" paused=1 ") != std::string::npos,
        "the pause prompt did not come");
    std::uint64_t paused = check.presentsOver(120, false);
    check.expect(
        paused == 0, "the pause prompt presented " + std::to_string(paused) + " frames in two seconds");
    return check.failed() ? 1 : 0;
}

}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto window
        = desktop::Desktop::start(desktop::Display::Window, desktop::Clock::Real, { argv[1], 1024, 768 });
    if (!window)
        return 1;
    return play(*window);
}
