// The headless run's audio: nothing is heard, but each sound is read through the asset source
// the first time it is asked for, as the desktop reads it before playing it. A sound that cannot
// be read (missing, or a failure injected into that read) is named once, in the desktop's line;
// the bytes are let go at once.
#pragma once

#include "engine/services.h"
#include "engine/sound_read.h"
#include <set>
#include <string>
#include <string_view>

namespace driver {

class SoundReads final : public engine::AudioSink {
public:
    // Neither is owned; both must outlive this. Null `notes`: the lines go to standard error.
    SoundReads(engine::AssetSource& assets, engine::LogSink* notes);

    void playMusic(std::string_view file, engine::Looping) override
    {
        readOnce(file, engine::SoundUse::Music);
    }
    void stopMusic() override { }
    void pauseMusic() override { }
    void resumeMusic() override { }
    void playEffect(std::string_view file) override { readOnce(file, engine::SoundUse::Effect); }
    void stopAllEffects() override { }
    void resumeAllEffects() override { }

private:
    void readOnce(std::string_view file, engine::SoundUse use);

    engine::AssetSource& m_assets;
    engine::LogSink* m_notes;
    std::set<std::string, std::less<>> m_read; // every sound asked for so far, read or not
};

}
