/*
 * Keeps the audio engine and the sound button's image in step with MUSIC. Starting a scene follows
 * the flag without changing it, while a toggle flips it and makes the same audio calls, so the
 * choice carries into the next scene.
 */
#include "shell/sound_toggle.h"

#include "content/asset_names.h"
#include "shell/globals.h"

namespace shell {

SceneSound titleSound()
{
    using namespace content::assets;
    return { titleSoundOn, titleSoundOff, titleMusic };
}

SceneSound levelSound()
{
    using namespace content::assets;
    return { levelSoundOn, levelSoundOff, levelMusic };
}

void expectSceneMusic(engine::AudioSink& audio, const SceneSound& sound)
{
    if (MUSIC == 1)
        audio.expectMusic(sound.music);
}

void playEffectIfSoundOn(engine::AudioSink& audio, std::string_view file)
{
    if (MUSIC == 1)
        audio.playEffect(file);
}

// Touches no sprite: the caller has to put the returned image on its button.
std::string_view startSceneSound(engine::AudioSink& audio, const SceneSound& sound)
{
    if (MUSIC == 1) {
        audio.resumeAllEffects();
        audio.resumeMusic();
        audio.playMusic(sound.music, engine::Looping::Loop);
        return sound.onImage;
    }
    audio.stopAllEffects();
    audio.stopMusic();
    return sound.offImage;
}

void toggleSound(engine::AudioSink& audio, engine::Sprite& button, const SceneSound& sound)
{
    // Any value but 1 counts as off, so a MUSIC of 5 takes the lower path and becomes 1.
    if (MUSIC == 1) {
        button.setTexture(sound.offImage);
        MUSIC = 0;
        audio.stopAllEffects();
        audio.stopMusic();
        return;
    }
    button.setTexture(sound.onImage);
    MUSIC = 1;
    audio.resumeAllEffects();
    audio.resumeMusic();
    audio.playMusic(sound.music, engine::Looping::Loop);
}

}
