// MP3 encoding of a synthesised sound through libmp3lame, at a constant bit rate and without a
// VBR info frame, so the same samples always give the same bytes.
#include "synth.h"

#include <lame/lame.h>

#include <algorithm>

namespace assetgen {

// An empty string means the encoder could not be set up or refused the samples; each exit after
// lame_init succeeds closes the encoder first.
std::string mp3Bytes(const Sound& sound, int kbps)
{
    lame_t lame = lame_init();
    if (!lame)
        return {};
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, sound.rate);
    lame_set_out_samplerate(lame, sound.rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::vector<short> pcm(sound.samples.size());
    // Clamping comes first because converting a float beyond short's range is undefined; 1.0
    // becomes 32767 and -1.0 becomes -32767.
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<short>(std::clamp(sound.samples[i], -1.0f, 1.0f) * 32767.0f);

    std::string out;
    // LAME's worst case for one call, 1.25 bytes a sample plus 7200: 44100 samples need 62325
    // bytes.
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200);
    const int written = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()),
        buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) {
        lame_close(lame);
        return {};
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    // The encoder holds back its last samples until flushed, so without this the sound's end would
    // be missing.
    const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (tail > 0)
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(tail));
    lame_close(lame);
    return out;
}

}
