#include "level/level_scenes.h"

#include <cassert>

namespace level {

namespace {

template<class Level>
std::unique_ptr<engine::Scene> sceneOf()
{
    auto scene = engine::Scene::create();
    // If the layer's set-up failed, the scene is returned empty: nothing is drawn and nothing
    // answers input, but the engine still has a scene to run.
    if (auto layer = Level::create())
        scene->addChild(std::move(layer));
    return scene;
}

}

#define LETTERHUNT_LEVEL_DEFINITIONS(N)                                                                        \
    LevelScene##N::LevelScene##N() : LevelPlay(content::levelRecord(N)) { }                                    \
    std::unique_ptr<engine::Scene> LevelScene##N::scene() { return sceneOf<LevelScene##N>(); }                \
    std::unique_ptr<LevelScene##N> LevelScene##N::create()                                                     \
    {                                                                                                          \
        auto layer = std::make_unique<LevelScene##N>();                                                        \
        if (!layer->init())                                                                                    \
            return nullptr;                                                                                    \
        return layer;                                                                                          \
    }

LETTERHUNT_LEVEL_DEFINITIONS(1)
LETTERHUNT_LEVEL_DEFINITIONS(2)
LETTERHUNT_LEVEL_DEFINITIONS(3)
LETTERHUNT_LEVEL_DEFINITIONS(4)
LETTERHUNT_LEVEL_DEFINITIONS(5)
LETTERHUNT_LEVEL_DEFINITIONS(6)
LETTERHUNT_LEVEL_DEFINITIONS(7)
LETTERHUNT_LEVEL_DEFINITIONS(8)
LETTERHUNT_LEVEL_DEFINITIONS(9)
LETTERHUNT_LEVEL_DEFINITIONS(10)

#undef LETTERHUNT_LEVEL_DEFINITIONS

std::unique_ptr<engine::Scene> levelScene(int number)
{
    switch (number) {
    case 1:
        return LevelScene1::scene();
    case 2:
        return LevelScene2::scene();
    case 3:
        return LevelScene3::scene();
    case 4:
        return LevelScene4::scene();
    case 5:
        return LevelScene5::scene();
    case 6:
        return LevelScene6::scene();
    case 7:
        return LevelScene7::scene();
    case 8:
        return LevelScene8::scene();
    case 9:
        return LevelScene9::scene();
    case 10:
        return LevelScene10::scene();
    }
    assert(false && "no such level");
    return engine::Scene::create();
}

}
