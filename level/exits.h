// What the parts of a level share on the way out: the tap sound every level button plays, and
// the restart that both the pause prompt and the completion panel offer.
#pragma once

namespace engine {
class Engine;
}

namespace level {

// The level's tap sound: logs MUSIC, then plays "Button Tap.wav" once when sound is on.
void clickedSound3(engine::Engine& engine);
// Tap sound, then the engine resumed and level `levelNumber` built anew after a 1.0 s fade.
void restartgame(engine::Engine& engine, int levelNumber);

}
