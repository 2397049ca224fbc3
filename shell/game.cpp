#include "shell/game.h"

#include "engine/engine.h"
#include "shell/scenes.h"

namespace shell {

bool Game::launch()
{
    auto& e = engine::Engine::current();
    // The view is attached by the native start-up call before the application runs.
    e.setStatsDisplay(engine::Switch::Off);
    e.setAnimationInterval(1.0 / 60);
    e.runWithScene(shell::titleScene());
    return true;
}

void Game::enterBackground()
{
    auto& e = engine::Engine::current();
    if (!m_inBackground) {
        m_inBackground = true;
        m_pausedBeforeBackground = e.isPaused();
    }
    e.pause();
    e.audio().pauseMusic();
}

void Game::enterForeground()
{
    auto& e = engine::Engine::current();
    // A trip to the background must not wake a level that its pause prompt has frozen: the clock
    // and the actions stay still until the prompt is answered. So the engine is resumed when the
    // background step paused it, or when it runs anyway (a harmless request), never otherwise;
    // a foreground step that ends no trip cannot wake the prompt either.
    bool pausedByBackgroundStep = m_inBackground && !m_pausedBeforeBackground;
    if (pausedByBackgroundStep || !e.isPaused())
        e.resume();
    m_inBackground = false;
    m_pausedBeforeBackground = false;
    e.audio().resumeMusic();
}

}
