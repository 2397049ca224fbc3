#include "platform/sdl/audio.h"

#include "platform/sdl/quiet_stderr.h"

#include "engine/acquisitions.h"
#include "engine/sound_read.h"
#include "platform/sdl/mixer_library.h"
#include "platform/sdl/note.h"
#include <SDL.h>
#include <utility>

namespace desktop {

namespace {

// Reads a sound's file whole into `bytes`; false, with a line, when there is nothing to play.
bool readSound(engine::AssetSource& assets, std::string_view file, engine::SoundUse use,
    std::vector<std::uint8_t>& bytes)
{
    engine::AssetBytes read = assets.read(file);
    if (!read.ok()) {
        note("%s", engine::unreadableSoundLine(use, file, read.error()).c_str());
        return false;
    }
    // SDL's memory reader takes an int length.
    if (read.bytes().size() > std::size_t(INT32_MAX)) {
        note("audio: the %s %s is too large", use == engine::SoundUse::Music ? "music" : "effect",
            std::string(file).c_str());
        return false;
    }
    bytes.assign(read.bytes().begin(), read.bytes().end());
    return true;
}

// The mixer's channels, and the most effects asked for before the device opens that are kept:
// more would find no free channel when they are all played at once.
constexpr int channels = 16;

const MixerCalls& mixer()
{
    return *mixerLibrary().ifOk();
}

}

// Only what the mixer made is freed, so the table is there.
void Audio::FreeMusic::operator()(_Mix_Music* m) const
{
    mixer().Mix_FreeMusic(m);
}
void Audio::FreeChunk::operator()(Mix_Chunk* c) const
{
    mixer().Mix_FreeChunk(c);
}

Audio::Audio(engine::AssetSource& assets)
    : m_assets(assets)
{
}

void Audio::open()
{
    if (m_opened)
        return;
    m_opened = true;
    Asked asked = std::exchange(m_asked, {});
    const MixerCalls* mix = mixerLibrary().ifOk();
    if (!mix) {
        note("audio: %s; the game runs silent", mixerLibrary().problem().c_str());
        return;
    }
    std::string problem;
    {
        // ALSA prints a screenful of complaints when there is no sound card; SDL reports the
        // same failure through SDL_GetError, and the game prints its one line afterwards.
        QuietStderr quiet;
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
                m_subsystem = true;
            else
                problem = SDL_GetError();
        }
        if (problem.empty()) {
            mix->Mix_Init(MIX_INIT_MP3);
            if (mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
                m_open = true;
            else
                problem = Mix_GetError();
        }
    }
    if (!m_open) {
        note("audio: no audio device (%s); the game runs silent", problem.c_str());
        // SDL's audio keeps a thread looking for devices as long as it runs: a silent game
        // stops it, so that a still screen costs nothing.
        if (std::exchange(m_subsystem, false))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix->Mix_AllocateChannels(channels);
    // What was asked before, in the order it would have sounded: the music, then the effects.
    if (!asked.music.empty()) {
        playMusic(asked.music, asked.looping);
        if (asked.paused)
            pauseMusic();
    }
    for (const std::string& effect : asked.effects)
        playEffect(effect);
}

Audio::~Audio()
{
    const MixerCalls* mix = m_opened ? mixerLibrary().ifOk() : nullptr;
    if (m_open) {
        mix->Mix_HaltChannel(-1);
        mix->Mix_HaltMusic();
    }
    // Samples go before the device closes.
    m_effects.clear();
    m_music.clear();
    if (m_open)
        mix->Mix_CloseAudio();
    if (mix)
        mix->Mix_Quit();
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::playMusic(std::string_view file, engine::Looping looping)
{
    if (!m_opened) {
        // As the mixer would have it: the track that loops already goes on, any other starts.
        bool goesOn = looping == engine::Looping::Loop && m_asked.looping == engine::Looping::Loop
            && file == m_asked.music;
        if (!goesOn) {
            m_asked.music = std::string(file);
            m_asked.looping = looping;
        }
        m_asked.paused = false;
        return;
    }
    if (!m_open)
        return;
    // Scenes ask for their music each time they are built: the title's track, still looping
    // when the player comes back from the level select, goes on rather than start over.
    if (looping == engine::Looping::Loop && file == m_looping && mixer().Mix_PlayingMusic()) {
        mixer().Mix_ResumeMusic();
        return;
    }
    m_looping.clear();
    auto it = m_music.find(file);
    if (it == m_music.end()) {
        // A failure is remembered too, so it is reported once.
        it = m_music.emplace(std::string(file), Loaded<_Mix_Music, FreeMusic> {}).first;
        auto& loaded = it->second;
        if (readSound(m_assets, file, engine::SoundUse::Music, loaded.bytes)) {
            // The mixer streams music from these bytes while it plays: they stay in the map.
            bool admitted = engine::admit(m_gate, engine::Acquisition::Sound, file);
            SDL_RWops* rw
                = admitted ? SDL_RWFromConstMem(loaded.bytes.data(), int(loaded.bytes.size())) : nullptr;
            loaded.sound.reset(rw ? mixer().Mix_LoadMUS_RW(rw, 1) : nullptr);
            if (!loaded.sound)
                note("audio: cannot load the music %s (%s)", std::string(file).c_str(), Mix_GetError());
        }
    }
    if (!it->second.sound)
        return;
    if (mixer().Mix_PlayMusic(it->second.sound.get(), looping == engine::Looping::Loop ? -1 : 0) != 0) {
        note("audio: cannot play %s (%s)", std::string(file).c_str(), Mix_GetError());
        return;
    }
    if (looping == engine::Looping::Loop)
        m_looping = std::string(file);
}

void Audio::stopMusic()
{
    if (!m_opened) {
        m_asked.music.clear();
        m_asked.paused = false;
        return;
    }
    m_looping.clear();
    if (m_open)
        mixer().Mix_HaltMusic();
}

void Audio::pauseMusic()
{
    if (!m_opened) {
        m_asked.paused = !m_asked.music.empty();
        return;
    }
    if (m_open)
        mixer().Mix_PauseMusic();
}

void Audio::resumeMusic()
{
    if (!m_opened) {
        m_asked.paused = false;
        return;
    }
    if (m_open)
        mixer().Mix_ResumeMusic();
}

void Audio::playEffect(std::string_view file)
{
    if (!m_opened) {
        if (m_asked.effects.size() < std::size_t(channels))
            m_asked.effects.emplace_back(file);
        return;
    }
    if (!m_open)
        return;
    auto it = m_effects.find(file);
    if (it == m_effects.end()) {
        it = m_effects.emplace(std::string(file), Loaded<Mix_Chunk, FreeChunk> {}).first;
        auto& loaded = it->second;
        if (readSound(m_assets, file, engine::SoundUse::Effect, loaded.bytes)) {
            bool admitted = engine::admit(m_gate, engine::Acquisition::Sound, file);
            SDL_RWops* rw
                = admitted ? SDL_RWFromConstMem(loaded.bytes.data(), int(loaded.bytes.size())) : nullptr;
            loaded.sound.reset(rw ? mixer().Mix_LoadWAV_RW(rw, 1) : nullptr);
            if (!loaded.sound)
                note("audio: cannot load the effect %s (%s)", std::string(file).c_str(), Mix_GetError());
            // An effect is decoded whole into the chunk; its file's bytes are not needed again.
            loaded.bytes = {};
        }
    }
    // No free channel: this effect is dropped, as a busy mixer would.
    if (it->second.sound)
        mixer().Mix_PlayChannel(-1, it->second.sound.get(), 0);
}

void Audio::stopAllEffects()
{
    if (!m_opened) {
        m_asked.effects.clear();
        return;
    }
    if (m_open)
        mixer().Mix_HaltChannel(-1);
}

void Audio::resumeAllEffects()
{
    // Effects are halted, never paused: before the device opens there is nothing to resume.
    if (m_open)
        mixer().Mix_Resume(-1);
}

}
