/*
 * Unpacks a picture held as text in stages, each fed by the one before: base64 to gzip data, gzip
 * data to PNG bytes, then the PNG's size. The first failure ends the chain and comes back as a
 * Problem with its cause. Both decoders test their cap before growing the output, so oversized
 * data is refused and never returned in part.
 */
#include "engine/particles/payload.h"

#include "engine/png_info.h"
#include <array>
#include <zlib.h>

namespace engine {

namespace {

// Sextets run from 0 to 63, so neither marker can be mistaken for one.
constexpr std::uint8_t notBase64 = 0xff;
constexpr std::uint8_t skipped = 0xfe;

constexpr std::array<std::uint8_t, 256> base64Table()
{
    std::array<std::uint8_t, 256> t {};
    t.fill(notBase64);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The cast to an unsigned byte matters wherever the table is indexed: char may be signed, and
    // a negative index would fall outside it.
    for (int i = 0; i < 64; ++i)
        t[std::uint8_t(alphabet[i])] = std::uint8_t(i);
    for (char c : { ' ', '\t', '\n', '\r' })
        t[std::uint8_t(c)] = skipped;
    return t;
}

constexpr auto table = base64Table();

// Only whole mebibytes are shortened: 16777216 gives "16 MiB", 1572864 gives "1572864 bytes".
std::string sizeText(std::size_t bytes)
{
    return bytes >= (1u << 20) && bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                                          : std::to_string(bytes) + " bytes";
}

}

DecodedBytes decodeBase64(std::string_view text, std::size_t maxBytes)
{
    std::vector<std::uint8_t> out;
    // Room for the full groups plus a partial last one, held to maxBytes so that a long text
    // cannot reserve more than the cap.
    out.reserve(std::min(text.size() / 4 * 3 + 3, maxBytes));
    std::uint32_t bits = 0;
    int held = 0; // sextets in `bits`
    std::size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        std::uint8_t v = table[std::uint8_t(c)];
        if (v == skipped)
            continue;
        if (v == notBase64 || padding > 0) {
            return Problem { padding > 0 ? "base64 data goes on after its padding"
                                         : "base64 data holds a character outside the alphabet" };
        }
        // Four sextets fill 24 bits, first one highest: "TWFu" is 19, 22, 5, 46, which makes the
        // bytes 77, 97, 110.
        bits = (bits << 6) | v;
        if (++held == 4) {
            if (out.size() + 3 > maxBytes)
                return Problem { "base64 data is larger than " + sizeText(maxBytes) };
            out.push_back(std::uint8_t(bits >> 16));
            out.push_back(std::uint8_t(bits >> 8));
            out.push_back(std::uint8_t(bits));
            bits = 0;
            held = 0;
        }
    }
    // A last group of 2 or 3 sextets carries 1 or 2 bytes; a lone sextet carries none.
    if (held == 1 || padding > 2 || (padding > 0 && held + padding != 4))
        return Problem { "base64 data is cut short" };
    if (held >= 2) {
        if (out.size() + std::size_t(held - 1) > maxBytes)
            return Problem { "base64 data is larger than " + sizeText(maxBytes) };
        // Moves the sextets to where a full group would have them. "TQ==" holds 19 and 16, or
        // 1232; shifted by 12, its top byte is 77.
        bits <<= 6 * (4 - held);
        out.push_back(std::uint8_t(bits >> 16));
        if (held == 3)
            out.push_back(std::uint8_t(bits >> 8));
    }
    return out;
}

DecodedBytes inflateGzip(std::span<const std::uint8_t> compressed, std::size_t maxBytes)
{
    if (compressed.empty())
        return Problem { "gzip data is empty" };
    z_stream stream {};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer. Once this succeeds
    // inflateEnd must run, so the loop below records a problem instead of returning.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return Problem { "gzip decoder could not start" };
    std::vector<std::uint8_t> out;
    std::string problem;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = uInt(std::min<std::size_t>(compressed.size(), 0xffffffffu));
    std::array<std::uint8_t, 64 * 1024> chunk;
    int status = Z_OK;
    // Z_OK means there may be more to do; Z_STREAM_END leaves the loop with no problem set.
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = uInt(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        std::size_t produced = chunk.size() - stream.avail_out;
        if (out.size() + produced > maxBytes) {
            problem = "gzip data inflates past " + sizeText(maxBytes);
            break;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + produced);
        // Input that stops early is first used up with Z_OK; the next call can make no progress
        // and gives Z_BUF_ERROR with nothing left to read.
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            problem = "gzip data is cut short";
        else if (status != Z_OK && status != Z_STREAM_END)
            problem = "gzip data is damaged";
    }
    inflateEnd(&stream);
    if (!problem.empty())
        return Problem { std::move(problem) };
    return out;
}

// maxBytes limits the PNG; the gzip data may be an eighth plus 1024 bytes larger, 18875392 bytes
// for the default of 16777216.
Result<EmbeddedImage> decodeEmbeddedImage(std::string_view base64, std::size_t maxBytes)
{
    // base64 text is a third larger than its bytes, and gzip hardly ever grows its input much.
    DecodedBytes compressed = decodeBase64(base64, maxBytes + maxBytes / 8 + 1024);
    if (!compressed.ok())
        return Problem { "embedded texture: " + compressed.problem() };
    DecodedBytes png = inflateGzip(compressed.value(), maxBytes);
    if (!png.ok())
        return Problem { "embedded texture: " + png.problem() };
    auto size = readPngSize(png.value());
    if (!size)
        return Problem { "embedded texture is not a readable PNG image" };
    return EmbeddedImage { std::move(png).value(), *size };
}

}
