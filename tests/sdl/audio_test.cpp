// The desktop back end's sound in process: SDL's dummy audio driver stands in for a device, or
// the mix is pulled from the mixer straight away, and the mixer is asked what it plays.
#include "engine/folder_assets.h"
#include "engine/services.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/sound_mixer.h"
#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using desktop::SoundMixer;

constexpr int rate = 44100;

// Mixes `seconds` of sound and throws it away.
void advance(SoundMixer& mixer, double seconds)
{
    std::vector<std::int16_t> out(2 * 4096);
    for (long frames = long(seconds * rate); frames > 0; frames -= 4096)
        mixer.pull(out);
}

TEST(Audio, WithoutADeviceEveryRequestIsHarmlessAndSilent)
{
    const char* saved = SDL_getenv("SDL_AUDIODRIVER");
    std::string keep = saved ? saved : "";
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::FolderAssets assets(LETTERHUNT_TEST_ASSETS);
    {
        desktop::Audio audio(assets);
        EXPECT_EQ(audio.state(), desktop::AudioState::Waiting);
        audio.playMusic("BGM.mp3", engine::Looping::Loop); // kept until it opens
        audio.open();
        EXPECT_EQ(audio.state(), desktop::AudioState::Silent);
        audio.playMusic("BGM.mp3", engine::Looping::Loop);
        audio.pauseMusic();
        audio.resumeMusic();
        audio.stopMusic();
        audio.playEffect("Button Tap.wav");
        audio.stopAllEffects();
        audio.resumeAllEffects();
    }
    SDL_setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    desktop::Audio dummy(assets);
    dummy.open();
    EXPECT_EQ(dummy.state(), desktop::AudioState::Playing);
    dummy.playMusic("BGM.mp3", engine::Looping::Once);
    dummy.playEffect("no such effect.wav"); // logged, then ignored
    dummy.stopAllEffects();
}

// Coming back to a scene whose music already loops (the title menu after the level select) asks
// for that music again: the track goes on where it is. Another file, a track that was stopped or
// one that was played once starts from the beginning. The mixer is asked where its track is.
TEST(Audio, LoopingTheTrackThatAlreadyLoopsLeavesItRunning)
{
    engine::FolderAssets assets(LETTERHUNT_TEST_ASSETS);
    desktop::Audio audio(assets, SoundMixer::Output::Pulled);
    audio.open();
    ASSERT_EQ(audio.state(), desktop::AudioState::Playing);
    SoundMixer& mixer = *audio.mixer();
    enum class Track { GoesOn, StartsOver };
    struct Case {
        const char* what;
        engine::Looping first;
        std::function<void()> between;
        const char* file;
        Track expected;
    };
    const Case cases[] {
        { "the same file again", engine::Looping::Loop, [] {}, "BGM.mp3", Track::GoesOn },
        { "after a pause and a resume", engine::Looping::Loop,
            [&] { audio.pauseMusic(), audio.resumeMusic(); }, "BGM.mp3", Track::GoesOn },
        { "while paused", engine::Looping::Loop, [&] { audio.pauseMusic(); }, "BGM.mp3", Track::GoesOn },
        { "another file", engine::Looping::Loop, [] {}, "BGM_Level.mp3", Track::StartsOver },
        { "after a stop", engine::Looping::Loop, [&] { audio.stopMusic(); }, "BGM.mp3", Track::StartsOver },
        { "after playing it once", engine::Looping::Once, [] {}, "BGM.mp3", Track::StartsOver },
    };
    constexpr double somewhere = 10.0; // seconds into the track, well before its end
    for (const Case& c : cases) {
        audio.playMusic("BGM.mp3", c.first);
        advance(mixer, somewhere);
        c.between();
        audio.playMusic(c.file, engine::Looping::Loop);
        const SoundMixer::Heard heard = mixer.heard();
        EXPECT_TRUE(heard.music) << c.what;
        EXPECT_FALSE(heard.paused) << c.what;
        const double at = heard.musicSeconds;
        if (c.expected == Track::GoesOn)
            EXPECT_GE(at, somewhere) << c.what;
        else
            EXPECT_LT(at, somewhere) << c.what;
    }
}

// An asset source that notes the name of every file read whole through it.
class ReadLog final : public engine::AssetSource {
public:
    explicit ReadLog(engine::AssetSource& source)
        : m_source(source)
    {
    }
    engine::AssetBytes read(std::string_view name) override
    {
        names.emplace_back(name);
        return m_source.read(name);
    }
    engine::AssetBytes readPrefix(std::string_view name, std::size_t bytes) override
    {
        return m_source.readPrefix(name, bytes);
    }
    std::vector<std::string> names;

private:
    engine::AssetSource& m_source;
};

// The device opens after the first frame; what the game asked before is played then, as the
// mixer would have it had it been open: the music last asked for (unless stopped), paused or
// not, then the effects not stopped. Nothing is read before it opens.
TEST(Audio, WhatIsAskedBeforeTheDeviceOpensIsPlayedWhenItOpens)
{
    engine::FolderAssets folder(LETTERHUNT_TEST_ASSETS);
    using engine::Looping;
    struct Case {
        const char* what;
        std::function<void(desktop::Audio&)> before;
        std::vector<std::string> read; // the files loaded when it opens, in order
        bool music; // a track plays
        bool paused; // and is paused
        int effects; // channels playing
    };
    const Case cases[] {
        { "nothing", [](desktop::Audio&) {}, {}, 0, 0, 0 },
        { "looping music", [](desktop::Audio& a) { a.playMusic("BGM.mp3", Looping::Loop); }, { "BGM.mp3" }, 1,
            0, 0 },
        { "looping music, paused",
            [](desktop::Audio& a) {
                a.playMusic("BGM.mp3", Looping::Loop);
                a.pauseMusic();
            },
            { "BGM.mp3" }, 1, 1, 0 },
        { "paused, then asked for again",
            [](desktop::Audio& a) {
                a.playMusic("BGM.mp3", Looping::Loop);
                a.pauseMusic();
                a.playMusic("BGM.mp3", Looping::Loop);
            },
            { "BGM.mp3" }, 1, 0, 0 },
        { "paused, then resumed",
            [](desktop::Audio& a) {
                a.playMusic("BGM.mp3", Looping::Loop);
                a.pauseMusic();
                a.resumeMusic();
            },
            { "BGM.mp3" }, 1, 0, 0 },
        { "stopped",
            [](desktop::Audio& a) {
                a.playMusic("BGM.mp3", Looping::Loop);
                a.stopMusic();
            },
            {}, 0, 0, 0 },
        { "the last music asked for",
            [](desktop::Audio& a) {
                a.playMusic("BGM_Level.mp3", Looping::Once);
                a.playMusic("BGM.mp3", Looping::Loop);
            },
            { "BGM.mp3" }, 1, 0, 0 },
        { "an effect and music",
            [](desktop::Audio& a) {
                a.playEffect("Button Tap.wav");
                a.playMusic("BGM.mp3", Looping::Loop);
            },
            { "BGM.mp3", "Button Tap.wav" }, 1, 0, 1 },
        { "effects stopped",
            [](desktop::Audio& a) {
                a.playEffect("Button Tap.wav");
                a.stopAllEffects();
                a.playEffect("Correct_tap.wav");
            },
            { "Correct_tap.wav" }, 0, 0, 1 },
    };
    for (const Case& c : cases) {
        ReadLog log(folder);
        desktop::Audio audio(log, SoundMixer::Output::Pulled);
        c.before(audio);
        EXPECT_EQ(audio.state(), desktop::AudioState::Waiting) << c.what;
        EXPECT_TRUE(log.names.empty()) << c.what;
        audio.open();
        ASSERT_EQ(audio.state(), desktop::AudioState::Playing) << c.what;
        EXPECT_EQ(log.names, c.read) << c.what;
        const SoundMixer::Heard heard = audio.mixer()->heard();
        EXPECT_EQ(heard.music, c.music) << c.what;
        EXPECT_EQ(heard.paused, c.paused) << c.what;
        EXPECT_EQ(heard.effects, c.effects) << c.what;
        audio.open(); // once only: nothing more is read or played
        EXPECT_EQ(log.names, c.read) << c.what;
    }
}

}

namespace {

// A track said to be wanted soon is read and loaded in a pass that draws nothing, once, and is
// heard only when played, without a second read. One that cannot be read is dropped unreported
// then: its play reports it, once, as it would have without the warning. Before the device
// opens nothing is read.
TEST(Audio, ExpectedMusicIsLoadedAheadAndOnlyItsPlayReportsAFailure)
{
    engine::FolderAssets folder(LETTERHUNT_TEST_ASSETS);
    ReadLog log(folder);
    desktop::Audio audio(log, SoundMixer::Output::Pulled);
    audio.expectMusic("BGM_Level.mp3");
    EXPECT_FALSE(audio.loadExpected()); // not open yet
    audio.open();
    audio.expectMusic("BGM_Level.mp3");
    EXPECT_TRUE(audio.loadExpected());
    EXPECT_FALSE(audio.loadExpected()); // nothing more to load
    EXPECT_EQ(log.names, std::vector<std::string> { "BGM_Level.mp3" });
    EXPECT_FALSE(audio.mixer()->heard().music);
    audio.playMusic("BGM_Level.mp3", engine::Looping::Loop);
    EXPECT_TRUE(audio.mixer()->heard().music);
    audio.expectMusic("BGM_Level.mp3"); // loaded already: not read again
    EXPECT_FALSE(audio.loadExpected());
    EXPECT_EQ(log.names, std::vector<std::string> { "BGM_Level.mp3" });

    testing::internal::CaptureStderr();
    audio.expectMusic("No Such Track.mp3");
    EXPECT_FALSE(audio.loadExpected());
    const std::string ahead = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ahead, "");
    testing::internal::CaptureStderr();
    audio.playMusic("No Such Track.mp3", engine::Looping::Loop);
    audio.playMusic("No Such Track.mp3", engine::Looping::Loop);
    const std::string played = testing::internal::GetCapturedStderr();
    EXPECT_NE(played.find("No Such Track.mp3"), std::string::npos) << played;
    EXPECT_EQ(played.find("No Such Track.mp3"), played.rfind("No Such Track.mp3")) << played;
}

}
