// The desktop's own mixer through its public interface, its mix pulled straight away: effects at
// their level for their length, music once or looping, paused in place; and a sound that does not
// decode named once while the others play.
#include "engine/folder_assets.h"
#include "engine/services.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/sound_mixer.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using desktop::SoundMixer;

constexpr int rate = 44100;

// A WAV file of 16-bit samples (or 8-bit ones, unsigned), interleaved when stereo.
std::vector<std::uint8_t> wav(int sampleRate, int channels, int bits, const std::vector<int>& samples)
{
    std::vector<std::uint8_t> b;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(std::uint8_t(v >> (8 * i)));
    };
    const std::uint32_t data = std::uint32_t(samples.size() * std::size_t(bits / 8));
    b.insert(b.end(), { 'R', 'I', 'F', 'F' });
    put(36 + data, 4);
    b.insert(b.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    put(16, 4);
    put(1, 2); // PCM
    put(std::uint32_t(channels), 2);
    put(std::uint32_t(sampleRate), 4);
    put(std::uint32_t(sampleRate * channels * bits / 8), 4);
    put(std::uint32_t(channels * bits / 8), 2);
    put(std::uint32_t(bits), 2);
    b.insert(b.end(), { 'd', 'a', 't', 'a' });
    put(data, 4);
    for (int v : samples)
        put(std::uint32_t(v), bits / 8);
    return b;
}

std::unique_ptr<SoundMixer> pulledMixer()
{
    auto opened = SoundMixer::open(SoundMixer::Output::Pulled);
    EXPECT_TRUE(opened.ok()) << opened.problem();
    return opened.ok() ? std::move(opened.value()) : nullptr;
}

std::vector<std::int16_t> pull(SoundMixer& mixer, std::size_t frames)
{
    std::vector<std::int16_t> out(2 * frames);
    mixer.pull(out);
    return out;
}

// An effect is heard at its own level on both sides, converted from its file's format, for as
// long as it lasts; two at once add up, clipped at the loudest sample.
TEST(SoundMixer, AnEffectIsMixedAtItsLevelUntilItEnds)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::vector<std::uint8_t> second; // played with it, if any
        std::size_t frames; // how long it sounds
        std::int16_t left, right;
        int tolerance; // resampling ripples a little
    };
    const Case cases[] {
        { "mono, 16 bits", wav(rate, 1, 16, std::vector<int>(1000, 1200)), {}, 1000, 1200, 1200, 0 },
        { "stereo, 16 bits",
            wav(rate, 2, 16,
                [] {
                    std::vector<int> v;
                    for (int i = 0; i < 500; ++i)
                        v.insert(v.end(), { 3000, std::uint16_t(-700) });
                    return v;
                }()),
            {}, 500, 3000, -700, 0 },
        { "8 bits at half the rate", wav(rate / 2, 1, 8, std::vector<int>(400, 128 + 64)), {}, 800, 64 << 8,
            64 << 8, 64 },
        { "two at once", wav(rate, 1, 16, std::vector<int>(600, 1000)),
            wav(rate, 1, 16, std::vector<int>(600, 234)), 600, 1234, 1234, 0 },
        { "two loud ones, clipped", wav(rate, 1, 16, std::vector<int>(600, 30000)),
            wav(rate, 1, 16, std::vector<int>(600, 30000)), 600, 32767, 32767, 0 },
    };
    for (const Case& c : cases) {
        auto mixer = pulledMixer();
        ASSERT_TRUE(mixer);
        auto first = mixer->loadEffect(c.file);
        ASSERT_TRUE(first.ok()) << c.what << ": " << first.problem();
        mixer->playEffect(*first.value());
        auto second = c.second.empty() ? mixer->loadEffect(c.file) : mixer->loadEffect(c.second);
        ASSERT_TRUE(second.ok()) << c.what;
        if (!c.second.empty())
            mixer->playEffect(*second.value());
        EXPECT_EQ(mixer->heard().effects, c.second.empty() ? 1 : 2) << c.what;
        // A resampled one ramps in and out over a few frames: its middle is checked.
        const std::size_t edge = c.tolerance ? 16 : 0;
        std::vector<std::int16_t> out = pull(*mixer, c.frames + 100);
        for (std::size_t f = edge; f < c.frames - edge; ++f) {
            ASSERT_NEAR(out[2 * f], c.left, c.tolerance) << c.what << " at frame " << f;
            ASSERT_NEAR(out[2 * f + 1], c.right, c.tolerance) << c.what << " at frame " << f;
        }
        for (std::size_t f = c.frames + edge; f < c.frames + 100; ++f)
            ASSERT_EQ(out[2 * f], 0) << c.what << ": still heard at frame " << f;
        EXPECT_EQ(mixer->heard().effects, 0) << c.what;
    }
}

// Effects beyond the channels are dropped; stopping them silences every one at once.
TEST(SoundMixer, EffectsTakeFreeChannelsAndStopTogether)
{
    auto mixer = pulledMixer();
    ASSERT_TRUE(mixer);
    auto effect = mixer->loadEffect(wav(rate, 1, 16, std::vector<int>(1000, 10)));
    ASSERT_TRUE(effect.ok());
    for (int i = 0; i < SoundMixer::effectChannels + 3; ++i)
        mixer->playEffect(*effect.value());
    EXPECT_EQ(mixer->heard().effects, SoundMixer::effectChannels);
    EXPECT_EQ(pull(*mixer, 1)[0], 10 * SoundMixer::effectChannels);
    mixer->stopEffects();
    EXPECT_EQ(mixer->heard().effects, 0);
    EXPECT_EQ(pull(*mixer, 1)[0], 0);
}

// A short track (the level's finishing jingle, played as music): once, it ends and is silent; as
// a loop it starts over at its end with its first samples again; paused, it is silent and keeps
// its place, and resumed it goes on from there; stopped, it is silent.
TEST(SoundMixer, MusicPlaysOnceOrLoopsAndPausesInPlace)
{
    engine::FolderAssets assets(LETTERHUNT_TEST_ASSETS);
    engine::AssetBytes bytes = assets.read("Level_Finish.mp3");
    ASSERT_TRUE(bytes.ok());
    auto mixer = pulledMixer();
    ASSERT_TRUE(mixer);
    auto music = mixer->loadMusic(bytes.bytes());
    ASSERT_TRUE(music.ok()) << music.problem();

    // Once: its length, to the frame.
    ASSERT_TRUE(mixer->playMusic(*music.value(), engine::Looping::Once).ok());
    const std::vector<std::int16_t> start = pull(*mixer, 8192);
    ASSERT_NE(start, std::vector<std::int16_t>(start.size(), 0)) << "the track is silent";
    std::size_t frames = 8192;
    while (mixer->heard().music) {
        std::vector<std::int16_t> out = pull(*mixer, 1);
        frames += mixer->heard().music ? 1 : 0;
        ASSERT_LT(frames, std::size_t(60 * rate)) << "the track does not end";
    }
    EXPECT_EQ(pull(*mixer, 4096), std::vector<std::int16_t>(2 * 4096, 0));

    // Looping: after its whole length, its beginning again.
    ASSERT_TRUE(mixer->playMusic(*music.value(), engine::Looping::Loop).ok());
    pull(*mixer, frames);
    EXPECT_TRUE(mixer->heard().music);
    std::vector<std::int16_t> again = pull(*mixer, 8192);
    EXPECT_LT(mixer->heard().musicSeconds, 8192.5 / rate);
    EXPECT_EQ(again, start);

    // Paused in the middle of its first half second, then resumed.
    ASSERT_TRUE(mixer->playMusic(*music.value(), engine::Looping::Loop).ok());
    pull(*mixer, 4096);
    mixer->pauseMusic();
    EXPECT_TRUE(mixer->heard().paused);
    EXPECT_EQ(pull(*mixer, 4096), std::vector<std::int16_t>(2 * 4096, 0));
    mixer->resumeMusic();
    EXPECT_FALSE(mixer->heard().paused);
    EXPECT_EQ(pull(*mixer, 4096), std::vector<std::int16_t>(start.begin() + 2 * 4096, start.end()));

    mixer->stopMusic();
    EXPECT_FALSE(mixer->heard().music);
    EXPECT_EQ(pull(*mixer, 1024), std::vector<std::int16_t>(2 * 1024, 0));
}

// A sound whose file is there but does not decode gives one line naming it, however often it is
// asked for; the other sounds play on.
TEST(Audio, ABrokenSoundIsReportedOnceAndTheRestPlays)
{
    const std::string dir = ::testing::TempDir() + "audio_broken";
    std::filesystem::create_directories(dir);
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    std::vector<std::uint8_t> noise(20000);
    std::uint32_t seed = 7;
    for (std::uint8_t& b : noise)
        b = std::uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    std::vector<std::uint8_t> noiseWav = { 'R', 'I', 'F', 'F', 0xa4, 0x0f, 0, 0, 'W', 'A', 'V', 'E' };
    noiseWav.insert(noiseWav.end(), noise.begin(), noise.begin() + 4000);
    write("noise.mp3", noise);
    write("noise.wav", noiseWav);
    write("short.wav", wav(rate, 1, 16, std::vector<int>(500, 77)));
    engine::FolderAssets assets(dir);
    desktop::Audio audio(assets, SoundMixer::Output::Pulled);
    audio.open();
    ASSERT_EQ(audio.state(), desktop::AudioState::Playing);

    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        audio.playMusic("noise.mp3", engine::Looping::Loop);
        audio.playEffect("noise.wav");
        audio.playEffect("missing.wav");
    }
    audio.playEffect("short.wav");
    const std::string said = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < said.size();) {
        std::size_t end = said.find('\n', at);
        lines.push_back(said.substr(at, end - at));
        at = end == std::string::npos ? said.size() : end + 1;
    }
    ASSERT_EQ(lines.size(), 3u) << said;
    EXPECT_EQ(lines[0].substr(0, lines[0].find(" (")), "letterhunt: audio: cannot load the music noise.mp3");
    EXPECT_EQ(lines[1].substr(0, lines[1].find(" (")), "letterhunt: audio: cannot load the effect noise.wav");
    EXPECT_EQ(lines[2], "letterhunt: audio: cannot read the effect missing.wav (missing)");
    const SoundMixer::Heard heard = audio.mixer()->heard();
    EXPECT_FALSE(heard.music);
    EXPECT_EQ(heard.effects, 1);
    EXPECT_EQ(pull(*audio.mixer(), 1)[0], 77);
}

}
