#include "platform/sdl/audio.h"

#include "platform/sdl/quiet_stderr.h"

#include "engine/acquisitions.h"
#include "engine/sound_read.h"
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
    bytes = std::move(read).take();
    return true;
}

// The most effects asked for before the device opens that are kept: more would find no free
// channel when they are all played at once.
constexpr std::size_t keptEffects = SoundMixer::effectChannels;

}

Audio::Audio(engine::AssetSource& assets, SoundMixer::Output output)
    : m_assets(assets)
    , m_output(output)
{
}

void Audio::open()
{
    if (m_opened)
        return;
    m_opened = true;
    Asked asked = std::exchange(m_asked, {});
    if (std::string missing = SoundMixer::unavailable(); !missing.empty()) {
        note("audio: %s; the game runs silent", missing.c_str());
        return;
    }
    std::string problem;
    {
        // ALSA prints a screenful of complaints when there is no sound card; SDL reports the
        // same failure through SDL_GetError, and the game prints its one line afterwards.
        QuietStderr quiet;
        if (m_output == SoundMixer::Output::Device && !SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
                m_subsystem = true;
            else
                problem = SDL_GetError();
        }
        if (problem.empty()) {
            auto opened = SoundMixer::open(m_output);
            if (opened.ok())
                m_mixer = std::move(opened.value());
            else
                problem = opened.problem();
        }
    }
    if (!m_mixer) {
        note("audio: no audio device (%s); the game runs silent", problem.c_str());
        // SDL's audio keeps a thread looking for devices as long as it runs: a silent game
        // stops it, so that a still screen costs nothing.
        if (std::exchange(m_subsystem, false))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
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
    // Every sound stops, then the sounds are freed, then the device closes.
    if (m_mixer) {
        m_mixer->stopEffects();
        m_mixer->stopMusic();
    }
    m_effects.clear();
    m_music.clear();
    m_mixer.reset();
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
    if (!m_mixer)
        return;
    // Scenes ask for their music each time they are built: the title's track, still looping
    // when the player comes back from the level select, goes on rather than start over.
    if (looping == engine::Looping::Loop && file == m_looping && m_mixer->heard().music) {
        m_mixer->resumeMusic();
        return;
    }
    m_looping.clear();
    auto it = m_music.find(file);
    if (it == m_music.end()) {
        // A failure is remembered too, so it is reported once.
        it = m_music.emplace(std::string(file), Loaded<SoundMixer::MusicPtr> {}).first;
        auto& loaded = it->second;
        if (readSound(m_assets, file, engine::SoundUse::Music, loaded.bytes)) {
            // The mixer streams music from these bytes while it plays: they stay in the map.
            auto made = engine::admit(m_gate, engine::Acquisition::Sound, file)
                ? m_mixer->loadMusic(loaded.bytes)
                : engine::Problem { "refused" };
            if (made.ok())
                loaded.sound = std::move(made.value());
            else
                note("audio: cannot load the music %s (%s)", std::string(file).c_str(),
                    made.problem().c_str());
        }
    }
    if (!it->second.sound)
        return;
    if (auto played = m_mixer->playMusic(*it->second.sound, looping); !played.ok()) {
        note("audio: cannot play %s (%s)", std::string(file).c_str(), played.problem().c_str());
        return;
    }
    if (looping == engine::Looping::Loop)
        m_looping = std::string(file);
}

void Audio::expectMusic(std::string_view file)
{
    m_expected = std::string(file);
}

bool Audio::loadExpected()
{
    if (m_expected.empty() || !m_opened)
        return false;
    const std::string file = std::exchange(m_expected, {});
    if (!m_mixer || m_gate || m_music.count(file))
        return false;
    engine::AssetBytes read = m_assets.read(file);
    if (!read.ok())
        return false;
    // Kept in the map before the mixer sees them, as playMusic keeps them: it plays from them.
    auto& loaded = m_music[file];
    loaded.bytes = std::move(read).take();
    auto made = m_mixer->loadMusic(loaded.bytes);
    if (!made.ok()) {
        m_music.erase(file);
        return false;
    }
    loaded.sound = std::move(made.value());
    return true;
}

void Audio::stopMusic()
{
    if (!m_opened) {
        m_asked.music.clear();
        m_asked.paused = false;
        return;
    }
    m_looping.clear();
    if (m_mixer)
        m_mixer->stopMusic();
}

void Audio::pauseMusic()
{
    if (!m_opened) {
        m_asked.paused = !m_asked.music.empty();
        return;
    }
    if (m_mixer)
        m_mixer->pauseMusic();
}

void Audio::resumeMusic()
{
    if (!m_opened) {
        m_asked.paused = false;
        return;
    }
    if (m_mixer)
        m_mixer->resumeMusic();
}

void Audio::playEffect(std::string_view file)
{
    if (!m_opened) {
        if (m_asked.effects.size() < keptEffects)
            m_asked.effects.emplace_back(file);
        return;
    }
    if (!m_mixer)
        return;
    auto it = m_effects.find(file);
    if (it == m_effects.end()) {
        it = m_effects.emplace(std::string(file), Loaded<SoundMixer::EffectPtr> {}).first;
        auto& loaded = it->second;
        if (readSound(m_assets, file, engine::SoundUse::Effect, loaded.bytes)) {
            auto made = engine::admit(m_gate, engine::Acquisition::Sound, file)
                ? m_mixer->loadEffect(loaded.bytes)
                : engine::Problem { "refused" };
            if (made.ok())
                loaded.sound = std::move(made.value());
            else
                note("audio: cannot load the effect %s (%s)", std::string(file).c_str(),
                    made.problem().c_str());
            // An effect is decoded whole; its file's bytes are not needed again.
            loaded.bytes = {};
        }
    }
    // No free channel: this effect is dropped, as a busy mixer would.
    if (it->second.sound)
        m_mixer->playEffect(*it->second.sound);
}

void Audio::stopAllEffects()
{
    if (!m_opened) {
        m_asked.effects.clear();
        return;
    }
    if (m_mixer)
        m_mixer->stopEffects();
}

void Audio::resumeAllEffects()
{
    // Effects are stopped, never paused: there is nothing to resume.
}

}
