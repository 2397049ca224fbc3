#include "level/hints.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "engine/particle_system.h"
#include <optional>

namespace level {

void Hints::build()
{
    counterLabel = stage.addHudLabel("*", 40, stage.design(376, 40));
}

void Hints::getHint()
{
    stage.engine().log("display hint");
    showHint();
}

void Hints::showHint()
{
    const std::optional<int> missing = search.firstMissing();
    if (!missing) {
        stage.engine().log("no hint");
        return;
    }
    // B..Z log their place in the alphabet, "hint 2 display" up to "hint 26 display"; A logs none.
    const int chosen = *missing;
    if (chosen > 0)
        stage.engine().log("hint %d display", chosen + 1);
    auto* effect = stage.layer().addChild(
        engine::ParticleSystem::create(stage.engine(), content::assets::hintEffect), 2);
    effect->setPosition(search.letterPosition(chosen));
}

}
