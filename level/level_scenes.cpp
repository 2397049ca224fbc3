/*
 * Turns a level number known only at run time into a scene of the class made for that number. A
 * constant table holds the scene() function of each level class; levelScene() picks the entry,
 * which creates the layer and wraps it in a scene. The template's members are defined here rather
 * than in the header, and filling the table is what instantiates them.
 */
#include "level/level_scenes.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "level/stage.h"
#include "shell/scenes.h"
#include <array>
#include <cassert>
#include <utility>

namespace level {

template <int N> std::unique_ptr<engine::Scene> LevelSceneOf<N>::scene(engine::Engine& engine)
{
    return shell::sceneHolding(engine, create(engine));
}

template <int N> std::unique_ptr<LevelSceneOf<N>> LevelSceneOf<N>::create(engine::Engine& engine)
{
    return shell::createLayer<LevelSceneOf<N>>(engine);
}

namespace {

using SceneFactory = std::unique_ptr<engine::Scene> (*)(engine::Engine&);

// Expands indexes 0..9 into levels 1..10: index 0 gives LevelSceneOf<1>::scene.
template <std::size_t... I>
constexpr std::array<SceneFactory, sizeof...(I)> factoriesFor(std::index_sequence<I...>)
{
    return { &LevelSceneOf<int(I) + 1>::scene... };
}

// Each level's own scene(), by level number 1..10.
constexpr auto levelFactories = factoriesFor(std::make_index_sequence<content::levelCount>());

}

}

namespace shell {

std::unique_ptr<engine::Scene> levelScene(engine::Engine& engine, int number)
{
    assert(number >= 1 && number <= content::levelCount && "no such level");
    // Where assert is compiled out, a number such as 0 or 11 gives an empty scene instead of an
    // index outside the table.
    if (number < 1 || number > content::levelCount)
        return engine::Scene::create(engine);
    return level::levelFactories[std::size_t(number - 1)](engine);
}

void expectLevelLabels(engine::Engine& engine)
{
    // The clock, the score, the points of a tap, the hint mark and the completion panel's figures.
    for (float size : { level::clockLabelSize, level::scoreLabelSize, level::largeLabelSize })
        engine.fonts().expect(content::assets::labelFont, size, "0123456789:+-*");
}

}
