// The sound rules of a scene with music: what its construction asks of the audio engine, and the
// sound button's toggle of MUSIC. Both name the scene's on/off image pair and its music.
#pragma once

#include "engine/services.h"
#include "engine/sprite.h"
#include <string_view>

namespace shell {

struct SceneSound {
    std::string_view onImage;
    std::string_view offImage;
    std::string_view music;
};

// The title menu's and the levels' pairs and music.
SceneSound titleSound();
SceneSound levelSound();

// Sound on: resume effects and music, then play the scene's music looping. Sound off: stop
// effects and music. Returns the image the sound button starts with.
std::string_view startSceneSound(engine::AudioSink& audio, const SceneSound& sound);
// Tells the audio engine that the scene's music is likely soon, when sound is on.
void expectSceneMusic(engine::AudioSink& audio, const SceneSound& sound);
// Plays a sound effect once, when sound is on (MUSIC is 1); otherwise does nothing.
void playEffectIfSoundOn(engine::AudioSink& audio, std::string_view file);
// Switches MUSIC and the button's image; switching on also asks for the scene's music again.
void toggleSound(engine::AudioSink& audio, engine::Sprite& button, const SceneSound& sound);

}
