// Sound through SDL2_mixer: background music (looping or once; stopping keeps it loaded) and
// effects played once each on a free channel, files read by name from the asset folder and
// kept once loaded. Asked to loop the music that loops already, it lets that track go on (a paused
// one resumes). Without an audio device one log line says so and every request is ignored.
#pragma once

#include "engine/services.h"
#include <map>
#include <memory>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace desktop {

enum class AudioState { Silent, Playing };

class Audio final : public engine::AudioSink {
public:
    // Opens the audio device (SDL's audio subsystem is started here if need be).
    explicit Audio(std::string assetRoot);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    [[nodiscard]] AudioState state() const { return m_open ? AudioState::Playing : AudioState::Silent; }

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
    [[nodiscard]] std::string pathOf(std::string_view file) const;

    std::string m_root;
    std::string m_looping; // the music file started looping and not stopped since, if any
    bool m_subsystem { false };
    bool m_open { false };
    std::map<std::string, std::unique_ptr<_Mix_Music, FreeMusic>, std::less<>> m_music;
    std::map<std::string, std::unique_ptr<Mix_Chunk, FreeChunk>, std::less<>> m_effects;
};

}
