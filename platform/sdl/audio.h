// Sound through SDL2_mixer: background music (looping or once; stopping keeps it loaded) and
// effects played once each on a free channel, their bytes read by name through the asset source
// (a folder or an archive) and kept once loaded, as long as the mixer plays from them. Asked to
// loop the music that loops already, it lets that track go on (a paused one resumes).
//
// The device is opened by open(), which the back end calls right after its first frame is
// shown: the mixer library, SDL's audio subsystem and the device then cost the first frame
// nothing. What is asked before that (the music wanted, looping or not, paused, stopped; the
// effects) is kept and played when it opens, so the same is heard, a frame later. Without the
// mixer or an audio device one log line says so and every request is ignored.
#pragma once

#include "engine/services.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {
class AcquisitionGate;
}

namespace desktop {

// Waiting: not opened yet, requests are kept. Silent: no mixer or no device. Playing: open.
enum class AudioState { Waiting, Silent, Playing };

class Audio final : public engine::AudioSink {
public:
    // Opens nothing yet. `assets` must outlive this object.
    explicit Audio(engine::AssetSource& assets);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Asked before each sound is loaded (null: none); a refused sound stays silent.
    void setGate(engine::AcquisitionGate* gate) { m_gate = gate; }

    // Loads the mixer, starts SDL's audio subsystem if need be and opens the device, then plays
    // what was asked so far. The first call only; on the game's thread.
    void open();

    [[nodiscard]] AudioState state() const
    {
        return !m_opened ? AudioState::Waiting : m_open ? AudioState::Playing : AudioState::Silent;
    }

    void playMusic(std::string_view file, engine::Looping looping) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(std::string_view file) override;
    void stopAllEffects() override;
    void resumeAllEffects() override;

private:
    struct FreeMusic {
        void operator()(_Mix_Music* m) const;
    };
    struct FreeChunk {
        void operator()(Mix_Chunk* c) const;
    };
    // A sound's bytes and what the mixer made of them; the bytes go after it.
    template <class Sound, class Free> struct Loaded {
        std::vector<std::uint8_t> bytes;
        std::unique_ptr<Sound, Free> sound;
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
    engine::AcquisitionGate* m_gate { nullptr };
    std::string m_looping; // the music file started looping and not stopped since, if any
    bool m_opened { false };
    bool m_subsystem { false };
    bool m_open { false };
    Asked m_asked;
    std::map<std::string, Loaded<_Mix_Music, FreeMusic>, std::less<>> m_music;
    std::map<std::string, Loaded<Mix_Chunk, FreeChunk>, std::less<>> m_effects;
};

}
