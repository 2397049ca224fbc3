// The game's sound through the mixer (sound_mixer.h): background music (looping or once; stopping keeps it
// loaded) and effects played once each on a free channel, their bytes read by name through the asset source
// (a folder or an archive) and kept once loaded, as long as the mixer plays from them. Asked to
// loop the music that loops already, it lets that track go on (a paused one resumes).
//
// The device is opened by open(), which the back end calls right after its first frame is
// shown: the decoder's library, SDL's audio subsystem and the device then cost the first frame
// nothing. What is asked before that (the music wanted, looping or not, paused, stopped; the
// effects) is kept and played when it opens, so the same is heard, a frame later. Without the
// mixer or an audio device one log line says so and every request is ignored.
#pragma once

#include "engine/services.h"
#include "platform/sdl/sound_mixer.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AcquisitionGate;
}

namespace desktop {

// Waiting: not opened yet, requests are kept. Silent: no decoder or no device. Playing: open.
enum class AudioState { Waiting, Silent, Playing };

class Audio final : public engine::AudioSink {
public:
    // Opens nothing yet. `assets` must outlive this object. A pulled output (tests, desktop
    // only) opens no device: the caller pulls the mix from mixer().
    explicit Audio(engine::AssetSource& assets, SoundMixer::Output output = SoundMixer::Output::Device);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Asked before each sound is loaded (null: none); a refused sound stays silent.
    void setGate(engine::AcquisitionGate* gate) { m_gate = gate; }

    // Loads the decoder, starts SDL's audio subsystem if need be and opens the device, then
    // plays what was asked so far. The first call only; on the game's thread.
    void open();

    [[nodiscard]] AudioState state() const
    {
        return !m_opened ? AudioState::Waiting : m_mixer ? AudioState::Playing : AudioState::Silent;
    }

    void playMusic(std::string_view file, engine::Looping looping) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(std::string_view file) override;
    void stopAllEffects() override;
    void resumeAllEffects() override;
    // Keeps the name for loadExpected, which the back end calls in a pass that draws nothing: the
    // track is then read and loaded before the scene that plays it is built (in a browser that
    // costs a frame's share of the page's one thread).
    void expectMusic(std::string_view file) override;
    // Reads and loads the track expectMusic kept, once the device is open, when it is not loaded
    // yet and no acquisition gate counts the game's reads; one that fails is left, unreported,
    // for its first play to report. True when it loaded one.
    bool loadExpected();

    // The mixer once playing, else null: what it plays can be asked of it.
    [[nodiscard]] SoundMixer* mixer() const { return m_mixer.get(); }

private:
    // A sound's bytes and what the mixer made of them (null: it could not); the bytes go after it.
    template <class Sound> struct Loaded {
        std::vector<std::uint8_t> bytes;
        Sound sound;
    };
    // What was asked before the device was opened, as it would stand in the mixer: the music
    // playing (if any), how and whether paused, and the effects still sounding.
    struct Asked {
        std::string music; // empty: none
        engine::Looping looping { engine::Looping::Once };
        bool paused { false };
        std::vector<std::string> effects;
    };

    engine::AssetSource& m_assets;
    SoundMixer::Output m_output;
    engine::AcquisitionGate* m_gate { nullptr };
    std::string m_looping; // the music file started looping and not stopped since, if any
    bool m_opened { false };
    bool m_subsystem { false };
    Asked m_asked;
    std::string m_expected; // the music expectMusic named and loadExpected has not loaded
    std::map<std::string, Loaded<SoundMixer::MusicPtr>, std::less<>> m_music;
    std::map<std::string, Loaded<SoundMixer::EffectPtr>, std::less<>> m_effects;
    std::unique_ptr<SoundMixer> m_mixer; // null until open() opens it
};

}
