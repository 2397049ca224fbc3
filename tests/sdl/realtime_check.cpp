// realtime_check ASSETS: plays the game in real time in a window of SDL's dummy video driver as a
// user would who looks before acting: a click on the title menu's play button, then the back key
// twice (level select to title menu, title menu ends the game). Each event goes in once the game
// shows the screen it is meant for, settled (no fade); so a loaded machine, on which the real-time
// loop drops its stalls and the game falls behind the wall clock, changes nothing. To show it, the
// run stalls once on purpose, as a loaded machine would. Exits with the game's status, or 3 if the
// game had to be closed because it did not end by itself.
#include "engine/engine.h"
#include "platform/sdl/desktop.h"
#include "pushed_events.h"
#include "shell/state_line.h"
#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

void push(SDL_Event e)
{
    SDL_PushEvent(&e);
}

void backKey()
{
    SDL_Event e {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
}

void quit()
{
    SDL_Event e {};
    e.type = SDL_QUIT;
    push(e);
}

// What the user does next, and on which settled screen.
enum class Next { Play, BackToTitle, End, Wait };

class User final : public desktop::FrameWatcher {
public:
    [[nodiscard]] bool gaveUp() const { return m_gaveUp; }

    void stepped(engine::Engine& engine) override
    {
        // The game's state line names the running scene; settled means no fade runs and no scene
        // waits to come in, when the game takes input.
        const std::string state = shell::stateLine(engine);
        const bool settled = !engine.inTransition() && !engine.hasPendingScene();
        const auto showing = [&](std::string_view scene) {
            return settled && state.starts_with("scene=" + std::string(scene) + " ");
        };
        switch (m_next) {
        case Next::Play:
            if (showing("HelloWorld")) {
                sdltest::pushClick(482, 768 - 229); // the play button, in window points (origin top left)
                // The machine stalls, as a loaded one does: the loop drops the stall, so the game
                // is now behind the wall clock, while the 0.3 s until the play button acts and
                // the 1 s fade to the level select are still to come.
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                m_next = Next::BackToTitle;
            }
            break;
        case Next::BackToTitle:
            if (showing("LevelScene")) {
                backKey();
                m_next = Next::End;
            }
            break;
        case Next::End:
            if (showing("HelloWorld")) {
                backKey();
                m_next = Next::Wait;
            }
            break;
        case Next::Wait:
            break;
        }
        // A game that has not ended after a minute of its own time never will: close the window.
        if (engine.time() > GiveUpSeconds && !m_gaveUp) {
            m_gaveUp = true;
            quit();
        }
    }

private:
    static constexpr double GiveUpSeconds = 60;
    Next m_next { Next::Play };
    bool m_gaveUp { false };
};

}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    User user;
    int status = 1;
    if (auto window
        = desktop::Desktop::start(desktop::Display::Window, desktop::Clock::Real, { argv[1], 1024, 768 }))
        status = window->playRealTime(1, &user);
    return user.gaveUp() ? 3 : status;
}
