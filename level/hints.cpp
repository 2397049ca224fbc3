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
    int chosen = -1;
    for (int i = 0; i < content::letterCount; ++i) {
        if (foundFlags[static_cast<std::size_t>(i)] == 0) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        engine::log("no hint");
        return;
    }
    // B..Z log their place in the alphabet, "hint 2 display" up to "hint 26 display"; A logs none.
    if (chosen > 0)
        engine::log("hint %d display", chosen + 1);
    auto* effect = addChild(engine::ParticleSystem::create(content::assets::hintEffect), 2);
    effect->setPosition(hiddenLetters[static_cast<std::size_t>(chosen)]->position());
}

}
