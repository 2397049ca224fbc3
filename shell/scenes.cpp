/*
 * Compares a name exactly, case included, with the level names, and wraps a layer in a new scene
 * that takes over its ownership.
 */
#include "shell/scenes.h"

namespace shell {

bool isLevelSceneName(std::string_view name)
{
    for (std::string_view level : levelSceneNames) {
        if (name == level)
            return true;
    }
    return false;
}

std::unique_ptr<engine::Scene> sceneHolding(engine::Engine& engine, std::unique_ptr<GameLayer> layer)
{
    auto scene = engine::Scene::create(engine);
    if (layer)
        scene->addChild(std::move(layer));
    return scene;
}

}
