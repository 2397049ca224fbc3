// Decoding an embedded particle texture: base64, gzip with its size cap, and the PNG check.
#include "engine/particles/payload.h"
#include "particles_support.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace particles_test;

namespace {

// Copies the characters as raw bytes, so that decoded data can be compared with a plain literal.
std::vector<std::uint8_t> bytesOf(std::string_view s)
{
    return { s.begin(), s.end() };
}

TEST(ParticlePayload, Base64DecodesEveryTailLength)
{
    struct Case {
        const char* text;
        const char* bytes;
    };
    // Two, three and four characters of a group give one, two and three bytes. The padding may be
    // missing, as in "QUJDRA", and spaces and line breaks are skipped.
    for (Case c : { Case { "", "" }, Case { "QQ==", "A" }, Case { "QUI=", "AB" }, Case { "QUJD", "ABC" },
             Case { "QUJDRA", "ABCD" }, Case { "QUJD\r\nREVG\n", "ABCDEF" }, Case { " Q U I ", "AB" },
             Case { "/+8=", "\xff\xef" } }) {
        DecodedBytes d = decodeBase64(c.text, 1024);
        ASSERT_TRUE(d.ok()) << c.text << ": " << d.problem();
        EXPECT_EQ(d.value(), bytesOf(c.bytes)) << c.text;
    }
}

TEST(ParticlePayload, Base64RejectsBrokenText)
{
    struct Case {
        const char* text;
        const char* problem;
    };
    // Five characters leave one over after a full group, and its 6 bits cannot fill a byte, so
    // "QUJDR" counts as cut short.
    for (Case c : { Case { "QU*D", "outside the alphabet" }, Case { "QQ==QQ==", "after its padding" },
             Case { "QUJDR", "cut short" }, Case { "QQ=", "cut short" }, Case { "QUJD===", "cut short" },
             Case { "QUJDRA==", "" } }) {
        DecodedBytes d = decodeBase64(c.text, 1024);
        // An empty problem marks the text that must be accepted, the correctly padded neighbour of
        // the broken ones.
        if (std::string_view(c.problem).empty()) {
            EXPECT_TRUE(d.ok()) << c.text << ": " << d.problem();
            continue;
        }
        EXPECT_FALSE(d.ok()) << c.text;
        EXPECT_NE(d.problem().find(c.problem), std::string::npos) << c.text << ": " << d.problem();
    }
    // The limit counts decoded bytes and is itself allowed: three bytes fit a limit of 3, four do
    // not.
    EXPECT_TRUE(decodeBase64("QUJD", 3).ok());
    EXPECT_NE(decodeBase64("QUJDRA", 3).problem().find("larger than 3 bytes"), std::string::npos);
}

TEST(ParticlePayload, GzipRoundTripsAndRejectsDamage)
{
    auto original = bytesOf("a particle texture, more or less, repeated repeated repeated repeated");
    auto packed = gzip(original);
    DecodedBytes d = inflateGzip(packed, 1024);
    ASSERT_TRUE(d.ok()) << d.problem();
    EXPECT_EQ(d.value(), original);

    auto truncated = std::span(packed).first(packed.size() / 2);
    EXPECT_NE(inflateGzip(truncated, 1024).problem().find("cut short"), std::string::npos);

    auto damaged = packed;
    // A gzip stream ends with a 4-byte checksum and a 4-byte length, so the sixth byte from the
    // end lies in the checksum and the compressed data stays intact.
    damaged[packed.size() - 6] ^= 0x5a; // the checksum no longer fits
    EXPECT_NE(inflateGzip(damaged, 1024).problem().find("damaged"), std::string::npos);

    // zlib's own wrapper and raw text are not gzip.
    auto plain = bytesOf("not compressed at all");
    EXPECT_NE(inflateGzip(plain, 1024).problem().find("damaged"), std::string::npos);
    EXPECT_FALSE(inflateGzip({}, 1024).ok());
}

TEST(ParticlePayload, GzipStopsAtTheSizeCap)
{
    // One byte over the limit, all zeros so that the packed form stays small; the size of the
    // input alone therefore gives no warning.
    std::vector<std::uint8_t> zeros(maxEmbeddedImageBytes + 1, 0);
    auto bomb = gzip(zeros);
    ASSERT_LT(bomb.size(), 64u * 1024); // a few KiB that would inflate past 16 MiB
    DecodedBytes d = inflateGzip(bomb, maxEmbeddedImageBytes);
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.problem().find("inflates past 16 MiB"), std::string::npos) << d.problem();

    // One byte less is exactly the limit, which must still inflate.
    zeros.pop_back();
    EXPECT_TRUE(inflateGzip(gzip(zeros), maxEmbeddedImageBytes).ok());
}

TEST(ParticlePayload, EmbeddedImageGivesThePngAndItsSize)
{
    auto png = tinyPng(5, 3);
    Result<EmbeddedImage> image = decodeEmbeddedImage(base64(gzip(png)));
    ASSERT_TRUE(image.ok()) << image.problem();
    EXPECT_EQ(image.value().png, png);
    EXPECT_EQ(image.value().size, (Size { 5, 3 }));

    struct Case {
        std::string text;
        const char* problem;
    };
    auto notPng = bytesOf("GIF89a, not what we want");
    // Each case fails one layer further in: base64, then gzip, then the PNG check. The last keeps
    // 20 bytes of a real PNG, which end after the width in its header and before the height.
    for (const Case& c :
        { Case { "%%%", "embedded texture: base64" }, Case { base64(png), "embedded texture: gzip" },
            Case { base64(gzip(notPng)), "not a readable PNG" },
            Case { base64(gzip(std::span(png).first(20))), "not a readable PNG" } }) {
        Result<EmbeddedImage> bad = decodeEmbeddedImage(c.text);
        EXPECT_FALSE(bad.ok());
        EXPECT_NE(bad.problem().find(c.problem), std::string::npos) << bad.problem();
    }
}

}
