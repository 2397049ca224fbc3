/*
 * Turns a request for a hint into log lines and, when a letter is still missing, a particle effect
 * on the stage's layer.
 */
#include "level/hints.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "engine/particle_system.h"
#include <optional>

namespace level {

void Hints::build()
{
    stage.addHudLabel("*", largeLabelSize, stage.design(376, 40));
}

void Hints::getHint(std::optional<Target> firstMissing)
{
    stage.engine().log("display hint");
    showHint(firstMissing);
}

void Hints::showHint(std::optional<Target> missing)
{
    if (!missing) {
        stage.engine().log("no hint");
        return;
    }
    // B..Z log their place in the alphabet, "hint 2 display" up to "hint 26 display"; A logs none.
    const int chosen = missing->letter;
    if (chosen > 0)
        stage.engine().log("hint %d display", chosen + 1);
    auto* effect = stage.layer().addChild(
        engine::ParticleSystem::create(stage.engine(), content::assets::hintEffect), 2);
    // The place is already in layer coordinates, so it is used as it stands, without the
    // stage.design() conversion that the counter's place needs.
    effect->setPosition(missing->place);
}

}
