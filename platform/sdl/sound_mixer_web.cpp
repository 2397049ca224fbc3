// The browser's mixer: SDL2_mixer, linked into the page with its WAV and MP3 decoders only (the
// desktop's libmpg123 is not built for the browser). Output is always the device.
#include "platform/sdl/sound_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <climits>

namespace desktop {

struct SoundMixer::Music {
    Mix_Music* music;
};

struct SoundMixer::Effect {
    Mix_Chunk* chunk;
};

// Freeing goes through SDL2_mixer first, which stops the track or sound if it is still playing;
// only then does the small wrapper around its pointer go.
void SoundMixer::Free::operator()(Music* music) const
{
    Mix_FreeMusic(music->music);
    delete music;
}
void SoundMixer::Free::operator()(Effect* effect) const
{
    Mix_FreeChunk(effect->chunk);
    delete effect;
}

// Empty because SDL2_mixer keeps the device, channels and current track in globals of its own. So
// the calls below never touch m_state, and closing one mixer closes the sound for the whole page.
struct SoundMixer::State { };

namespace {

SDL_RWops* readFrom(std::span<const std::uint8_t> bytes)
{
    // SDL's memory reader takes an int length.
    if (bytes.size() > std::size_t(INT_MAX)) {
        // Mix_GetError reads SDL's own error text, so the loaders report this message just as they
        // do a decoder's.
        SDL_SetError("it is too large");
        return nullptr;
    }
    // The reader points into the bytes and copies nothing; music decoded while it plays keeps
    // reading them.
    return SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

}

std::string SoundMixer::unavailable()
{
    return {};
}

SoundMixer::SoundMixer(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

engine::Result<std::unique_ptr<SoundMixer>> SoundMixer::open(Output)
{
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before Mix_Quit, which may change SDL's error text.
        std::string why = Mix_GetError();
        Mix_Quit();
        return engine::Problem { why };
    }
    // SDL2_mixer starts with 8 channels; this makes them the 16 the header promises.
    Mix_AllocateChannels(effectChannels);
    return std::unique_ptr<SoundMixer>(new SoundMixer(std::make_unique<State>()));
}

SoundMixer::~SoundMixer()
{
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
}

engine::Result<SoundMixer::MusicPtr> SoundMixer::loadMusic(std::span<const std::uint8_t> bytes)
{
    SDL_RWops* rw = readFrom(bytes);
    // The 1 hands the reader over: SDL2_mixer closes it, also when loading fails.
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music)
        return engine::Problem { Mix_GetError() };
    return MusicPtr(new Music { music });
}

engine::Result<SoundMixer::EffectPtr> SoundMixer::loadEffect(std::span<const std::uint8_t> bytes)
{
    SDL_RWops* rw = readFrom(bytes);
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        return engine::Problem { Mix_GetError() };
    return EffectPtr(new Effect { chunk });
}

engine::Result<> SoundMixer::playMusic(const Music& music, engine::Looping looping)
{
    if (Mix_PlayMusic(music.music, looping == engine::Looping::Loop ? -1 : 0) != 0)
        return engine::Problem { Mix_GetError() };
    return {};
}

void SoundMixer::stopMusic()
{
    Mix_HaltMusic();
}

void SoundMixer::pauseMusic()
{
    Mix_PauseMusic();
}

void SoundMixer::resumeMusic()
{
    Mix_ResumeMusic();
}

void SoundMixer::playEffect(const Effect& effect)
{
    // -1 picks the first free channel and 0 means no repeats. With all 16 busy the call fails and
    // the effect is dropped.
    Mix_PlayChannel(-1, effect.chunk, 0);
}

void SoundMixer::stopEffects()
{
    Mix_HaltChannel(-1);
}

SoundMixer::Heard SoundMixer::heard() const
{
    Heard h;
    h.music = Mix_PlayingMusic() != 0;
    // A paused track still counts as playing, so both flags can be true; without a track, paused
    // is false.
    h.paused = h.music && Mix_PausedMusic() != 0;
    h.effects = Mix_Playing(-1);
    return h;
}

void SoundMixer::pull(std::span<std::int16_t> out)
{
    // The browser's mixer plays only to the device.
    std::fill(out.begin(), out.end(), std::int16_t(0));
}

}
