#include "shell/game.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "shell/game_layer.h"
#include "shell/scenes.h"

namespace shell {

bool Game::launch()
{
    auto& e = m_engine;
    // The view is attached by the native start-up call before the application runs.
    e.setStatsDisplay(engine::Switch::Off);
    e.setAnimationInterval(1.0 / 60);
    e.runWithScene(shell::titleScene(e));
    return true;
}

void Game::enterBackground()
{
    auto& e = m_engine;
    e.pause();
    e.audio().pauseMusic();
}

namespace {

// Whether the running scene holds the engine paused. A scene on its way out holds nothing: the
// answer that leaves it has resumed the engine already.
bool pauseHeld(const engine::Engine& e)
{
    const engine::Scene* scene = e.runningScene();
    if (!scene || e.hasPendingScene())
        return false;
    const auto* layer = dynamic_cast<const GameLayer*>(scene->layer());
    return layer && layer->pauseHold() == PauseHold::Held;
}

}

void Game::enterForeground()
{
    auto& e = m_engine;
    // A trip to the background must not wake a level that its pause prompt has frozen, whether
    // the prompt was opened before the trip or during it: the clock and the actions stay still
    // until the prompt is answered.
    if (!pauseHeld(e))
        e.resume();
    e.audio().resumeMusic();
}

}
