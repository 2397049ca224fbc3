// The hint: a particle effect on the first letter, in A..Z order, that is not found yet.
#include "content/asset_names.h"
#include "engine/engine.h"
#include "engine/particle_system.h"
#include "level/level_play.h"

namespace level {

void LevelPlay::getHint()
{
    engine::log("display hint");
    showHint();
}

void LevelPlay::showHint()
{
    const std::optional<int> missing = search.firstMissing();
    if (!missing) {
        engine::log("no hint");
        return;
    }
    // B..Z log their place in the alphabet, "hint 2 display" up to "hint 26 display"; A logs none.
    const int chosen = *missing;
    if (chosen > 0)
        engine::log("hint %d display", chosen + 1);
    auto* effect = addChild(engine::ParticleSystem::create(content::assets::hintEffect), 2);
    effect->setPosition(search.letterPosition(chosen));
}

}
