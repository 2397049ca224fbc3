#include "shell/scenes.h"

namespace shell {

std::unique_ptr<engine::Scene> sceneHolding(std::unique_ptr<GameLayer> layer)
{
    auto scene = engine::Scene::create();
    if (layer)
        scene->addChild(std::move(layer));
    return scene;
}

}
