// The one place that names every scene of the game. The shell declares the factories; the folder
// that owns a scene defines its factory (menus/ the title menu and the level select, level/ the
// ten levels), so scenes reach one another only through here.
#pragma once

#include "content/level_catalogue.h"
#include "engine/scene.h"
#include "shell/game_layer.h"
#include <memory>
#include <string_view>
#include <utility>

namespace shell {

// A new scene of the title menu, of the level select, of level `number` (1..10), made with
// `engine`. Never null; a scene whose layer could not be built is returned empty.
std::unique_ptr<engine::Scene> titleScene(engine::Engine& engine);
std::unique_ptr<engine::Scene> levelSelectScene(engine::Engine& engine);
std::unique_ptr<engine::Scene> levelScene(engine::Engine& engine, int number);

// Tells the engine's fonts which fonts and sizes a level's labels use, so that a back end may
// open them ahead of the first level; the game goes on the same either way.
void expectLevelLabels(engine::Engine& engine);

// The names the ten level scenes run under, "LevelScene1" .. "LevelScene10" (their layers'
// class names), and whether a running scene's name is one of them.
inline constexpr std::string_view levelSceneNames[content::levelCount]
    = { "LevelScene1", "LevelScene2", "LevelScene3", "LevelScene4", "LevelScene5", "LevelScene6",
          "LevelScene7", "LevelScene8", "LevelScene9", "LevelScene10" };
[[nodiscard]] bool isLevelSceneName(std::string_view name);

// Makes a layer with `engine` and runs its construction step; null when that step fails.
template <class L, class... Args> std::unique_ptr<L> createLayer(engine::Engine& engine, Args&&... args)
{
    auto layer = std::make_unique<L>(engine, std::forward<Args>(args)...);
    if (!static_cast<GameLayer&>(*layer).init())
        return nullptr;
    return layer;
}

// A new scene holding `layer`. Without one the scene stays empty: nothing is drawn and nothing
// answers input, but the engine still has a scene to run.
std::unique_ptr<engine::Scene> sceneHolding(engine::Engine& engine, std::unique_ptr<GameLayer> layer);

}
