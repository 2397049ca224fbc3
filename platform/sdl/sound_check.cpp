#include "platform/sdl/sound_check.h"

#include "platform/sdl/quiet_stderr.h"

#include "platform/sdl/mixer_library.h"
#include <SDL.h>
#include <climits>

namespace desktop {

SoundCheck::SoundCheck()
{
    const MixerCalls* mix = mixerLibrary().ifOk();
    if (!mix) {
        m_unavailable = mixerLibrary().problem();
        return;
    }
    // Decoding needs an open mixer, not a sound card: the dummy driver, unless one is named.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            m_unavailable = std::string("no audio (") + SDL_GetError() + ")";
            return;
        }
        m_subsystem = true;
    }
    m_mixer = true;
    mix->Mix_Init(MIX_INIT_MP3);
    if (mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        m_unavailable = std::string("the mixer cannot be opened (") + Mix_GetError() + ")";
        return;
    }
    m_open = true;
}

SoundCheck::~SoundCheck()
{
    if (m_open)
        mixerLibrary().ifOk()->Mix_CloseAudio();
    if (m_mixer)
        mixerLibrary().ifOk()->Mix_Quit();
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

engine::Result<> SoundCheck::check(std::span<const std::uint8_t> bytes, SoundUse use) const
{
    if (!m_open)
        return {};
    const MixerCalls& mix = *mixerLibrary().ifOk();
    if (bytes.size() > std::size_t(INT_MAX))
        return engine::Problem { "is too large" };
    // The MP3 decoder prints notes of its own about the damage it meets; the check says what is
    // wrong in its own line.
    QuietStderr quiet;
    auto stream = [&] { return SDL_RWFromConstMem(bytes.data(), int(bytes.size())); };
    // Music is opened as the desktop opens it, to stream; then, as every sound, decoded whole.
    if (use == SoundUse::Music) {
        SDL_RWops* rw = stream();
        Mix_Music* music = rw ? mix.Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music)
            return engine::Problem { std::string("does not open as music (") + Mix_GetError() + ")" };
        mix.Mix_FreeMusic(music);
    }
    SDL_RWops* rw = stream();
    Mix_Chunk* chunk = rw ? mix.Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        return engine::Problem { std::string("does not decode (") + Mix_GetError() + ")" };
    bool silent = chunk->alen == 0;
    mix.Mix_FreeChunk(chunk);
    if (silent)
        return engine::Problem { "holds no sound" };
    return {};
}

}
