#include "platform/sdl/sound_mixer.h"

#include "platform/sdl/mpg123_library.h"
#include "platform/sdl/sound_decode.h"
#include <SDL.h>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace desktop {

struct SoundMixer::Music {
    std::span<const std::uint8_t> bytes;
};

struct SoundMixer::Effect {
    std::vector<std::int16_t> samples;
};

void SoundMixer::Free::operator()(Music* music) const
{
    delete music;
}
void SoundMixer::Free::operator()(Effect* effect) const
{
    delete effect;
}

namespace {

// Frames the device asks for at a time: about 23 ms.
constexpr int deviceFrames = 1024;

// The device's lock, held for the life of the object so that its thread does not mix meanwhile.
class Locked {
public:
    explicit Locked(SDL_AudioDeviceID device)
        : m_device(device)
    {
        if (m_device)
            SDL_LockAudioDevice(m_device);
    }
    ~Locked()
    {
        if (m_device)
            SDL_UnlockAudioDevice(m_device);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID m_device;
};

std::int16_t clip(int sample)
{
    return std::int16_t(std::clamp(sample, int(INT16_MIN), int(INT16_MAX)));
}

}

// What the device's thread mixes from, changed by the game's thread under the device's lock.
struct SoundMixer::State {
    SDL_AudioDeviceID device { 0 };
    std::unique_ptr<Mp3Stream> music;
    engine::Looping looping { engine::Looping::Once };
    bool paused { false };
    std::int64_t musicFrames { 0 }; // since the track's beginning
    struct Channel {
        const Effect* effect { nullptr };
        std::size_t at { 0 };
    };
    std::array<Channel, effectChannels> channels {};

    // Music first, straight into `out`, then each effect added on.
    void mix(std::span<std::int16_t> out)
    {
        std::size_t filled = 0;
        if (music && !paused)
            filled = readMusic(out);
        std::fill(out.begin() + std::ptrdiff_t(filled), out.end(), std::int16_t(0));
        for (Channel& c : channels) {
            if (!c.effect)
                continue;
            const std::vector<std::int16_t>& s = c.effect->samples;
            std::size_t n = std::min(out.size(), s.size() - c.at);
            for (std::size_t i = 0; i < n; ++i)
                out[i] = clip(out[i] + s[c.at + i]);
            c.at += n;
            if (c.at == s.size())
                c = {};
        }
    }

    // The track's next samples; a looping one starts over at its end, one played once ends.
    std::size_t readMusic(std::span<std::int16_t> out)
    {
        std::size_t filled = 0;
        bool rewound = false;
        while (filled < out.size()) {
            std::size_t got = music->read(out.subspan(filled));
            filled += got;
            musicFrames += std::int64_t(got / mixChannels);
            if (filled == out.size())
                break;
            // At the end, or where the rest does not decode. A track that gives nothing right
            // after starting over would loop forever: it ends.
            bool again = looping == engine::Looping::Loop && !(rewound && got == 0) && music->rewind();
            if (!again) {
                music.reset();
                break;
            }
            rewound = true;
            musicFrames = 0;
        }
        return filled;
    }

    static void fill(void* self, Uint8* stream, int length)
    {
        static_cast<State*>(self)->mix(
            { reinterpret_cast<std::int16_t*>(stream), std::size_t(length) / sizeof(std::int16_t) });
    }
};

std::string SoundMixer::unavailable()
{
    return mpg123Library().problem();
}

SoundMixer::SoundMixer(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

engine::Result<std::unique_ptr<SoundMixer>> SoundMixer::open(Output output)
{
    auto state = std::make_unique<State>();
    if (output == Output::Device) {
        SDL_AudioSpec want {};
        want.freq = mixRate;
        want.format = AUDIO_S16SYS;
        want.channels = mixChannels;
        want.samples = deviceFrames;
        want.callback = State::fill;
        want.userdata = state.get();
        // No changes allowed: SDL converts to what the device takes.
        state->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (state->device == 0)
            return engine::Problem { SDL_GetError() };
        SDL_PauseAudioDevice(state->device, 0);
    }
    return std::unique_ptr<SoundMixer>(new SoundMixer(std::move(state)));
}

SoundMixer::~SoundMixer()
{
    if (m_state->device)
        SDL_CloseAudioDevice(m_state->device);
}

engine::Result<SoundMixer::MusicPtr> SoundMixer::loadMusic(std::span<const std::uint8_t> bytes)
{
    // Opened once here, to say now rather than at each play whether it is MP3.
    auto stream = Mp3Stream::open(bytes);
    if (!stream.ok())
        return engine::Problem { stream.problem() };
    return MusicPtr(new Music { bytes });
}

engine::Result<SoundMixer::EffectPtr> SoundMixer::loadEffect(std::span<const std::uint8_t> bytes)
{
    auto samples = decodeWhole(bytes);
    if (!samples.ok())
        return engine::Problem { samples.problem() };
    return EffectPtr(new Effect { std::move(samples.value()) });
}

engine::Result<> SoundMixer::playMusic(const Music& music, engine::Looping looping)
{
    auto stream = Mp3Stream::open(music.bytes);
    if (!stream.ok())
        return engine::Problem { stream.problem() };
    // The track before is freed after the lock is given back.
    std::unique_ptr<Mp3Stream> before = std::move(stream.value());
    Locked locked(m_state->device);
    std::swap(before, m_state->music);
    m_state->looping = looping;
    m_state->paused = false;
    m_state->musicFrames = 0;
    return {};
}

void SoundMixer::stopMusic()
{
    std::unique_ptr<Mp3Stream> before;
    Locked locked(m_state->device);
    std::swap(before, m_state->music);
}

void SoundMixer::pauseMusic()
{
    Locked locked(m_state->device);
    m_state->paused = m_state->music != nullptr;
}

void SoundMixer::resumeMusic()
{
    Locked locked(m_state->device);
    m_state->paused = false;
}

void SoundMixer::playEffect(const Effect& effect)
{
    if (effect.samples.empty())
        return;
    Locked locked(m_state->device);
    for (State::Channel& c : m_state->channels) {
        if (!c.effect) {
            c = { &effect, 0 };
            return;
        }
    }
}

void SoundMixer::stopEffects()
{
    Locked locked(m_state->device);
    m_state->channels.fill({});
}

SoundMixer::Heard SoundMixer::heard() const
{
    Locked locked(m_state->device);
    Heard h;
    h.music = m_state->music != nullptr;
    h.paused = h.music && m_state->paused;
    h.musicSeconds = double(m_state->musicFrames) / mixRate;
    h.effects = int(std::count_if(m_state->channels.begin(), m_state->channels.end(),
        [](const State::Channel& c) { return c.effect; }));
    return h;
}

void SoundMixer::pull(std::span<std::int16_t> out)
{
    Locked locked(m_state->device);
    m_state->mix(out);
}

}
