// The byte formats the generator writes by hand: base64, gzip and 16-bit PCM WAV.
#include "particles.h"
#include "synth.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

namespace {

using namespace assetgen;

// Lengths 0 to 6 take in every remainder by three, so two, one and no padding signs all occur. The
// last case needs an explicit length because it holds a zero byte: ff 00 80 splits into 63, 48, 2
// and 0, which gives "/wCA".
TEST(Base64, MatchesTheStandardVectors)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
        { std::string("\xff\x00\x80", 3), "/wCA" },
    };
    for (const auto& [plain, encoded] : cases)
        EXPECT_EQ(base64(plain), encoded) << "for " << plain.size() << " bytes";
}

std::string gunzip(const std::string& data)
{
    z_stream z {};
    // Adding 16 to the window bits makes zlib expect a gzip wrapper instead of its own. The check
    // is EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    std::string out(1 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // One Z_FINISH call has to produce everything, so data that unpacks to more than the 1 MiB
    // buffer fails here.
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

TEST(Gzip, RoundTripsWithAGzipHeaderAndNoTimeStamp)
{
    std::string data;
    for (int i = 0; i < 5000; ++i)
        data.push_back(static_cast<char>((i * 7) % 251));
    const std::string packed = gzip(data);
    // A 10-byte header and an 8-byte trailer are the least a gzip file can hold; the fixed offsets
    // below rely on it.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
    EXPECT_EQ(packed.substr(4, 4), std::string(4, '\0')) << "a time stamp would make the pack differ per run";
    EXPECT_EQ(gunzip(packed), data);
    EXPECT_EQ(gunzip(gzip("")), "");
}

std::uint32_t le32(const std::string& b, std::size_t at)
{
    // The casts to unsigned char stop bytes from 0x80 up being sign-extended over the others, and
    // the top byte is widened first so that its shift stays out of an int's sign bit.
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8
        | static_cast<unsigned char>(b[at + 2]) << 16
        | static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

int16_t sampleAt(const std::string& b, std::size_t index)
{
    return static_cast<int16_t>(
        static_cast<unsigned char>(b[44 + 2 * index]) | static_cast<unsigned char>(b[45 + 2 * index]) << 8);
}

TEST(Wav, WritesAMonoPcmHeaderAndClampedSamples)
{
    Sound sound;
    sound.rate = 22050;
    sound.samples = { 0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 3.0f, -3.0f };
    const std::string bytes = wavBytes(sound);
    // Seven samples give 44 + 14 = 58 bytes, so the RIFF size checked below is 50.
    ASSERT_EQ(bytes.size(), 44u + 2 * sound.samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 16), 16u);
    EXPECT_EQ(le32(bytes, 20) & 0xffff, 1u); // PCM
    EXPECT_EQ(le32(bytes, 20) >> 16, 1u); // one channel
    EXPECT_EQ(le32(bytes, 24), 22050u);
    EXPECT_EQ(le32(bytes, 28), 22050u * 2); // bytes per second
    EXPECT_EQ(le32(bytes, 32), 2u | 16u << 16); // block align 2, 16 bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(le32(bytes, 40), 2 * sound.samples.size());
    // 0.5 times 32767 is 16383.5, so the tolerance of 1 accepts either rounding. The inputs 3 and
    // -3 must land on the limits instead of wrapping round.
    const int16_t expected[] = { 0, 16384, -16384, 32767, -32767, 32767, -32767 };
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        EXPECT_NEAR(sampleAt(bytes, i), expected[i], 1) << "sample " << i;
}

TEST(Synth, WrappedTonesRingOnAtTheStartSoALoopHasNoGap)
{
    Sound looped, cut;
    looped.samples.assign(4410, 0.0f);
    cut.samples.assign(4410, 0.0f);
    // A tone that starts near the end and rings past it.
    addTone(looped, 0.09, 0.05, 440, 0.5, Wave::Sine, { 0.001, 0.01, 0.8, 0.05 }, true);
    addTone(cut, 0.09, 0.05, 440, 0.5, Wave::Sine, { 0.001, 0.01, 0.8, 0.05 }, false);
    double loopedHead = 0, cutHead = 0;
    for (int i = 0; i < 1000; ++i) {
        loopedHead += std::abs(looped.samples[i]);
        cutHead += std::abs(cut.samples[i]);
    }
    EXPECT_GT(loopedHead, 10.0);
    // Exactly zero: without wrapping, nothing may be written ahead of the tone's start.
    EXPECT_EQ(cutHead, 0.0);
}

TEST(Synth, FadedEdgesStartAndEndOnSilence)
{
    Sound s;
    s.samples.assign(1000, 0.8f);
    fadeEdges(s, 0.001);
    EXPECT_EQ(s.samples.front(), 0.0f);
    EXPECT_EQ(s.samples.back(), 0.0f);
    // The middle sample shows that the fade stays at the edges.
    EXPECT_FLOAT_EQ(s.samples[500], 0.8f);
}

}
