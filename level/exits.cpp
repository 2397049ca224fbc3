#include "level/exits.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "shell/globals.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"

namespace level {

void clickedSound3()
{
    engine::log("%d", shell::MUSIC);
    shell::playEffectIfSoundOn(content::assets::buttonTap);
}

void restartgame(int levelNumber)
{
    clickedSound3();
    engine::log("game is restart");
    auto& e = engine::Engine::current();
    // The pause prompt offers the restart: the new level must not start frozen.
    e.resume();
    e.replaceScene(shell::levelScene(levelNumber), engine::Transition::fade(1.0));
}

}
