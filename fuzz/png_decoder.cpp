// The desktop's own decoder of large plain pictures (platform/sdl/png_split.h) against libpng: on
// any bytes it stays in bounds, and whenever it takes a picture its pixels are libpng's. The first
// byte picks how the rest is read: as a PNG file; as one with its chunks' CRCs made right first,
// so that changes reach the image data; or as a picture's inflated rows (width, height and
// alpha from the first three bytes), compressed and wrapped here, so that changes reach the rows.
#include "engine/png_info.h"
#include "fuzz/fuzz_check.h"
#include "platform/sdl/png_split.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <png.h>
#include <span>
#include <vector>
#include <zlib.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t be32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void put32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void putChunk(Bytes& png, const char* type, const Bytes& data)
{
    put32(png, std::uint32_t(data.size()));
    std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, std::uint32_t(crc32(0, &png[typeAt], uInt(data.size() + 4))));
}

void fixCrcs(Bytes& png)
{
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = be32(&png[at]);
        if (length > png.size() - at - 12)
            return;
        std::uint32_t crc = std::uint32_t(crc32(0, &png[at + 4], uInt(length + 4)));
        for (int i = 0; i < 4; ++i)
            png[at + 8 + length + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
        at += 12 + std::size_t(length);
    }
}

// A small picture whose rows are the input's bytes, repeated to fill them.
Bytes pictureOfRows(std::span<const std::uint8_t> in)
{
    if (in.size() < 4)
        return {};
    const int width = 1 + in[0] % 80, height = 1 + in[1] % 40;
    const bool alpha = (in[2] & 1) != 0;
    const std::size_t piece = 1 + in[3] % 200;
    in = in.subspan(4);
    Bytes rows((std::size_t(width) * (alpha ? 4 : 3) + 1) * std::size_t(height));
    for (std::size_t i = 0; i < rows.size() && !in.empty(); ++i)
        rows[i] = in[i % in.size()];
    uLongf size = compressBound(uLong(rows.size()));
    Bytes stream(size);
    if (compress2(stream.data(), &size, rows.data(), uLong(rows.size()), 1) != Z_OK)
        return {};
    stream.resize(size);
    Bytes png { 137, 80, 78, 71, 13, 10, 26, 10 }, header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header.insert(header.end(), { 8, std::uint8_t(alpha ? 6 : 2), 0, 0, 0 });
    putChunk(png, "IHDR", header);
    for (std::size_t at = 0; at < stream.size(); at += piece)
        putChunk(png, "IDAT",
            Bytes(stream.begin() + long(at), stream.begin() + long(std::min(stream.size(), at + piece))));
    putChunk(png, "IEND", {});
    return png;
}

bool libpngDecodes(const Bytes& png, Bytes& pixels)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return false;
    image.format = PNG_FORMAT_BGRA;
    pixels.assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

// The caller's part first, then the job, as a pool with every worker busy runs them.
const desktop::RunBeside afterwards = [](std::function<void()> job, std::function<void()> here) {
    here();
    job();
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    Bytes png = mode == 2 ? pictureOfRows(rest) : Bytes(rest.begin(), rest.end());
    if (mode == 1)
        fixCrcs(png);
    std::optional<engine::Size> found = engine::readPngSize(png);
    if (!found)
        return 0;
    const int width = int(found->width), height = int(found->height);
    if (std::size_t(width) * std::size_t(height) > (1u << 20) || !desktop::canDecodeSplit(png, width, height))
        return 0;
    Bytes scratch(desktop::splitScratchBytes(png, width, height));
    Bytes pixels(std::size_t(width) * std::size_t(height) * 4);
    const bool whole
        = desktop::decodeSplit(png, scratch, pixels.data(), width * 4, width, height, afterwards);
    // In batches of three rows too, where a batch ends at every kind of place in the stream.
    const std::size_t stride = std::size_t(width) * (png[25] == 6 ? 4 : 3) + 1;
    Bytes batch(stride * 3), batched(pixels.size());
    const bool inBatches = desktop::decodeSplit(
        png, batch, batched.data(), width * 4, width, height, afterwards, desktop::RowsIn::Batches);
    if (!whole && !inBatches)
        return 0;
    Bytes want;
    FUZZ_CHECK(libpngDecodes(png, want));
    FUZZ_CHECK(!whole || want == pixels);
    FUZZ_CHECK(!inBatches || want == batched);
    return 0;
}
