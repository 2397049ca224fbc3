/*
 * Builds two particle effects as key and value lists and turns them into property list text for
 * the pack. Each effect starts from the same common entries and appends its own. The burst carries
 * its texture inside the list, as PNG bytes that are gzipped and then turned into base64 text,
 * while the glow only names a PNG written beside it. Both textures come from one drawing routine,
 * with or without a star.
 */
#include "particles.h"

#include "draw.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace assetgen {

std::string gzip(const std::string& data)
{
    z_stream z {};
    // Window bits 15 + 16 asks zlib for a gzip wrapper; its header carries no time stamp.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the largest size the compressed data can take, so the single Z_FINISH
    // call below has room to end the stream. It must come after deflateInit2, since the bound
    // depends on the stream's settings.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    // Cuts the unused filler off the buffer, which was sized for the worst case.
    out.resize(z.total_out);
    deflateEnd(&z);
    // Any status but Z_STREAM_END means the output is incomplete, so it is dropped rather than
    // returned cut short.
    return status == Z_STREAM_END ? out : std::string();
}

// Turns each three bytes into four digits of six bits, padding the last group with "=" so the
// length is a multiple of four. Empty input gives an empty string, which writeParticles relies on
// to notice a failed gzip.
std::string base64(const std::string& data)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        // The casts to unsigned char keep bytes of 128 and above from being sign-extended over
        // their neighbours. "Man" gives 0x4D616E, which splits into 19, 22, 5 and 46, the digits
        // "TWFu".
        const unsigned v = (static_cast<unsigned char>(data[i]) << 16)
            | (static_cast<unsigned char>(data[i + 1]) << 8) | static_cast<unsigned char>(data[i + 2]);
        out += { digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63], digits[v & 63] };
    }
    // One or two bytes may be left over; their missing low bits count as zero. "M" alone gives
    // "TQ==" and "Ma" gives "TWE=".
    if (i + 1 == data.size()) {
        const unsigned v = static_cast<unsigned char>(data[i]) << 16;
        out += { digits[v >> 18], digits[(v >> 12) & 63], '=', '=' };
    } else if (i + 2 == data.size()) {
        const unsigned v
            = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8);
        out += { digits[v >> 18], digits[(v >> 12) & 63], digits[(v >> 6) & 63], '=' };
    }
    return out;
}

namespace {

// One entry of a property list: an integer, a real or a string.
using Value = std::variant<int, double, std::string>;
using Entries = std::vector<std::pair<std::string, Value>>;

// Writes the entries in the order given, which keeps the text the same from run to run, and does
// not look for repeated keys. Keys and strings go in unescaped, so they must not contain "&" or
// "<"; base64 digits include neither.
std::string propertyList(const Entries& entries)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) {
        out += "\t<key>" + key + "</key>\n";
        // The type held by the variant picks the tag, so the way a number is written in the tables
        // matters: 90 becomes an integer and 90.0 a real.
        if (const int* i = std::get_if<int>(&value)) {
            out += "\t<integer>" + std::to_string(*i) + "</integer>\n";
        } else if (const double* d = std::get_if<double>(&value)) {
            char text[32];
            // Four decimals are kept, so 0.72 is written as 0.7200 and anything finer is rounded
            // away.
            std::snprintf(text, sizeof text, "%.4f", *d);
            out += std::string("\t<real>") + text + "</real>\n";
        } else {
            out += "\t<string>" + std::get<std::string>(value) + "</string>\n";
        }
    }
    out += "</dict>\n</plist>\n";
    return out;
}

// A soft round spark: white core fading to transparent, the usual particle texture.
std::unique_ptr<Image> sparkTexture(int side, bool starShaped)
{
    auto image = std::make_unique<Image>(side, side);
    cairo_t* cr = image->cr();
    const double c = side / 2.0;
    // For a side of 32 the centre is (16, 16) and the fade reaches full transparency 16 pixels
    // out, at the middle of each edge.
    radialGradient(cr, c, c, c, { 1, 1, 1, 1 }, { 1, 1, 1, 0 });
    cairo_paint(cr);
    if (starShaped) {
        star(cr, c, c, c * 0.95, c * 0.22, 4);
        // This fade ends at alpha 0.2 instead of 0, so the star's tips still show where the round
        // glow beneath has almost gone.
        radialGradient(cr, c, c, c, { 1, 1, 1, 1 }, { 1, 1, 1, 0.2 });
        cairo_fill(cr);
    }
    return image;
}

// Keys shared by both effects, with every colour variance and radius key spelt out.
Entries common()
{
    // Both callers append to this list, so a key placed here must not appear in their own entries
    // too, or the dictionary would hold it twice.
    return {
        { "angleVariance", 360.0 },
        { "blendFuncSource", 770 },
        { "rotationStart", 0.0 },
        { "rotationStartVariance", 180.0 },
        { "rotationEnd", 0.0 },
        { "rotationEndVariance", 180.0 },
        { "startColorVarianceRed", 0.1 },
        { "startColorVarianceGreen", 0.1 },
        { "startColorVarianceBlue", 0.1 },
        { "startColorVarianceAlpha", 0.0 },
        { "finishColorVarianceRed", 0.0 },
        { "finishColorVarianceGreen", 0.0 },
        { "finishColorVarianceBlue", 0.0 },
        { "finishColorVarianceAlpha", 0.0 },
        { "finishParticleSizeVariance", 0.0 },
    };
}

}

void writeParticles(PackWriter& pack)
{
    // The find burst: a quick golden spray flying out of the tapped point and falling a little.
    // Its light adds to the picture's (destination factor 1, "one"), for a bright flash.
    Entries burst = common();
    // The property list is XML text and cannot hold raw bytes, hence base64 as the last step.
    const std::string texture = base64(gzip(sparkTexture(32, true)->pngBytes()));
    // The burst moves by speed and gravity and sets no radius keys. Sparks are emitted for 0.15
    // seconds and live at most 0.5 + 0.15, so it is over after about 0.8 seconds.
    burst.insert(burst.end(),
        {
            { "blendFuncDestination", 1 },
            { "maxParticles", 90 },
            { "duration", 0.15 },
            { "emitterType", 0 },
            { "particleLifespan", 0.5 },
            { "particleLifespanVariance", 0.15 },
            { "angle", 90.0 },
            { "sourcePositionVariancex", 6.0 },
            { "sourcePositionVariancey", 6.0 },
            { "speed", 260.0 },
            { "speedVariance", 70.0 },
            { "gravityx", 0.0 },
            { "gravityy", -300.0 },
            { "radialAcceleration", -80.0 },
            { "radialAccelVariance", 0.0 },
            { "tangentialAcceleration", 0.0 },
            { "tangentialAccelVariance", 40.0 },
            { "startParticleSize", 20.0 },
            { "startParticleSizeVariance", 10.0 },
            { "finishParticleSize", 6.0 },
            { "startColorRed", 1.0 },
            { "startColorGreen", 0.72 },
            { "startColorBlue", 0.18 },
            { "startColorAlpha", 0.85 },
            { "finishColorRed", 1.0 },
            { "finishColorGreen", 0.45 },
            { "finishColorBlue", 0.1 },
            { "finishColorAlpha", 0.0 },
            { "textureFileName", std::string("") },
            { "textureImageData", texture },
        });
    // If gzip failed, the list is not written at all, since its file name entry is empty and the
    // sparks would have no texture. The pack then records neither success nor failure for this
    // name.
    if (!texture.empty())
        pack.bytes("Right_click.plist", propertyList(burst));

    // The hint glow: for three seconds sparks circle the letter and fade, then the effect ends.
    pack.png("hint_particle.png", *sparkTexture(32, false));
    // Ordinary alpha blending (771, one minus source alpha) keeps the glow golden over light
    // pictures, where adding light would wash it out to white.
    Entries glow = common();
    // Here speed and gravity are zero and the radius keys do the work: a spark starts 38 to 50
    // units out, ends at 10, and at 240 degrees a second turns about 216 degrees in a 0.9 second
    // life.
    glow.insert(glow.end(),
        {
            { "blendFuncDestination", 771 },
            { "maxParticles", 90 },
            { "duration", 3.0 },
            { "emitterType", 1 },
            { "particleLifespan", 0.9 },
            { "particleLifespanVariance", 0.2 },
            { "angle", 90.0 },
            { "sourcePositionVariancex", 0.0 },
            { "sourcePositionVariancey", 0.0 },
            { "speed", 0.0 },
            { "speedVariance", 0.0 },
            { "gravityx", 0.0 },
            { "gravityy", 0.0 },
            { "maxRadius", 44.0 },
            { "maxRadiusVariance", 6.0 },
            { "minRadius", 10.0 },
            { "minRadiusVariance", 0.0 },
            { "rotatePerSecond", 240.0 },
            { "rotatePerSecondVariance", 30.0 },
            { "startParticleSize", 34.0 },
            { "startParticleSizeVariance", 8.0 },
            { "finishParticleSize", 14.0 },
            { "startColorRed", 1.0 },
            { "startColorGreen", 0.84 },
            { "startColorBlue", 0.25 },
            { "startColorAlpha", 1.0 },
            { "finishColorRed", 1.0 },
            { "finishColorGreen", 0.6 },
            { "finishColorBlue", 0.2 },
            { "finishColorAlpha", 0.0 },
            { "textureFileName", std::string("hint_particle.png") },
        });
    // No guard is needed as for the burst: the texture is only named, and a failure to write that
    // PNG is recorded under its own name.
    pack.bytes("hideen_obj_hint_partical.plist", propertyList(glow));
}

}
