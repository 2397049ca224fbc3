#include "level/exits.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "shell/globals.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"

namespace level {

void clickedSound3(engine::Engine& engine)
{
    engine.log("%d", shell::MUSIC);
    shell::playEffectIfSoundOn(engine.audio(), content::assets::buttonTap);
}

void restartgame(engine::Engine& engine, int levelNumber)
{
    clickedSound3(engine);
    engine.log("game is restart");
    // The pause prompt offers the restart: the new level must not start frozen.
    engine.resume();
    engine.replaceScene(shell::levelScene(engine, levelNumber), engine::Transition::fade(1.0));
}

}
