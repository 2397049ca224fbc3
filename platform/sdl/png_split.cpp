#include "platform/sdl/png_split.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>
#include <zlib.h>

namespace desktop {

namespace {

std::uint32_t be32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The chunks after the header, or false when one is cut short or its CRC is wrong.
template <typename Each> bool forEachChunk(std::span<const std::uint8_t> png, Each each)
{
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint32_t length = be32(&png[at]);
        if (length > png.size() - at - 12)
            return false;
        const std::uint8_t* type = &png[at + 4];
        std::uint32_t crc = std::uint32_t(crc32(0, type, uInt(length + 4)));
        if (crc != be32(&png[at + 8 + length]))
            return false;
        if (!each(type, std::span(&png[at + 8], length)))
            return false;
        at += 12 + length;
        if (std::memcmp(type, "IEND", 4) == 0)
            return true;
    }
    return false;
}

// Branch-free: which neighbour is nearest is as good as random, so branches would mispredict.
inline int paeth(int a, int b, int c)
{
    int p = b - c, q = a - c;
    int pa = std::abs(p), pb = std::abs(q), pc = std::abs(p + q);
    int takeA = -int((pa <= pb) & (pa <= pc));
    int takeB = -int(pb <= pc);
    return (a & takeA) | (~takeA & ((b & takeB) | (c & ~takeB)));
}

// Undoes one row's filter in place; `previous` is the row above, unfiltered (zeros for the first).
// `bpp` is a constant, so that the loops unroll for three or four bytes a pixel.
template <int bpp>
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* previous, int bytes)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (int i = bpp; i < bytes; ++i)
            row[i] = std::uint8_t(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (int i = 0; i < bytes; ++i)
            row[i] = std::uint8_t(row[i] + previous[i]);
        return true;
    case 3:
        for (int i = 0; i < bpp; ++i)
            row[i] = std::uint8_t(row[i] + (previous[i] >> 1));
        for (int i = bpp; i < bytes; ++i)
            row[i] = std::uint8_t(row[i] + ((row[i - bpp] + previous[i]) >> 1));
        return true;
    case 4:
        for (int i = 0; i < bpp; ++i)
            row[i] = std::uint8_t(row[i] + previous[i]);
        for (int i = bpp; i < bytes; ++i)
            row[i] = std::uint8_t(row[i] + paeth(row[i - bpp], previous[i], previous[i - bpp]));
        return true;
    default:
        return false;
    }
}

// One unfiltered row into BGRA pixels.
template <int bpp> void toBgra(const std::uint8_t* in, std::uint8_t* out, int width)
{
    for (int x = 0; x < width; ++x, in += bpp, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = bpp == 4 ? in[3] : 255;
    }
}

template <int bpp>
bool unfilterRow(std::uint8_t* row, const std::uint8_t* previous, int bytes, std::uint8_t* out)
{
    if (!unfilter<bpp>(row[0], row + 1, previous, bytes))
        return false;
    toBgra<bpp>(row + 1, out, bytes / bpp);
    return true;
}

// What the inflating stage has written so far, for the unfiltering one.
struct Progress {
    std::mutex mutex;
    std::condition_variable moved;
    std::size_t ready { 0 }; // bytes of raw rows inflated
    bool finished { false }; // no more will come
    void publish(std::size_t bytes, bool last)
    {
        {
            std::lock_guard lock(mutex);
            ready = bytes;
            finished = finished || last;
        }
        moved.notify_one();
    }
    // Waits until `bytes` are there; false if the stream ended first.
    bool await(std::size_t bytes)
    {
        std::unique_lock lock(mutex);
        moved.wait(lock, [&] { return ready >= bytes || finished; });
        return ready >= bytes;
    }
};

}

bool canDecodeSplit(std::span<const std::uint8_t> png, int width, int height)
{
    if (png.size() < 33 || width < 1 || height < 1)
        return false;
    const std::uint8_t* h = &png[16];
    bool plain = be32(h) == std::uint32_t(width) && be32(h + 4) == std::uint32_t(height) && h[8] == 8
        && (h[9] == 2 || h[9] == 6) && h[10] == 0 && h[11] == 0 && h[12] == 0;
    if (!plain)
        return false;
    // Any chunk that changes how colours read (or one not known) leaves the picture to libpng.
    bool ok = true;
    std::size_t at = 8;
    while (ok && at + 12 <= png.size()) {
        std::uint32_t length = be32(&png[at]);
        const char* type = reinterpret_cast<const char*>(&png[at + 4]);
        for (const char* colour : { "gAMA", "cHRM", "iCCP", "sBIT", "tRNS" })
            ok = ok && std::memcmp(type, colour, 4) != 0;
        bool critical = (type[0] & 0x20) == 0;
        if (critical)
            ok = ok
                && (std::memcmp(type, "IHDR", 4) == 0 || std::memcmp(type, "IDAT", 4) == 0
                    || std::memcmp(type, "PLTE", 4) == 0 || std::memcmp(type, "IEND", 4) == 0);
        if (std::memcmp(type, "IEND", 4) == 0 || length > png.size())
            break;
        at += 12 + std::size_t(length);
    }
    return ok;
}

std::size_t splitScratchBytes(std::span<const std::uint8_t> png, int width, int height)
{
    const std::size_t bpp = png.size() > 25 && png[25] == 6 ? 4 : 3;
    return (std::size_t(width) * bpp + 1) * std::size_t(height);
}

bool decodeSplit(std::span<const std::uint8_t> png, std::span<std::uint8_t> scratch, void* pixels, int pitch,
    int width, int height, const RunBeside& beside)
{
    const int bpp = png[25] == 6 ? 4 : 3;
    const std::size_t rowBytes = std::size_t(width) * std::size_t(bpp);
    const std::size_t stride = rowBytes + 1;
    if (scratch.size() < splitScratchBytes(png, width, height))
        return false;
    std::span<std::uint8_t> raw = scratch.first(splitScratchBytes(png, width, height));
    std::vector<std::uint8_t> zeros(rowBytes, 0);
    Progress progress;
    std::atomic<bool> rowsOk { false };

    auto rows = [&] {
        const std::uint8_t* previous = zeros.data();
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = raw.data() + std::size_t(y) * stride;
            auto* out = static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch;
            if (!progress.await(std::size_t(y + 1) * stride))
                return;
            bool ok = bpp == 4 ? unfilterRow<4>(row, previous, int(rowBytes), out)
                               : unfilterRow<3>(row, previous, int(rowBytes), out);
            if (!ok)
                return;
            previous = row + 1;
        }
        rowsOk = true;
    };

    bool inflated = false;
    auto inflateAll = [&] {
        z_stream z {};
        if (inflateInit(&z) != Z_OK) {
            progress.publish(0, true);
            return;
        }
        z.next_out = raw.data();
        z.avail_out = uInt(raw.size());
        int status = Z_OK;
        constexpr std::size_t step = 64 * 1024;
        bool chunks = forEachChunk(png, [&](const std::uint8_t* type, std::span<const std::uint8_t> data) {
            if (std::memcmp(type, "IDAT", 4) != 0 || status == Z_STREAM_END)
                return true;
            z.next_in = const_cast<Bytef*>(data.data());
            z.avail_in = uInt(data.size());
            while (z.avail_in > 0 && status == Z_OK) {
                // In steps, so that the rows can follow close behind.
                uInt room = z.avail_out;
                z.avail_out = uInt(std::min<std::size_t>(room, step));
                uInt given = z.avail_out;
                status = inflate(&z, Z_NO_FLUSH);
                z.avail_out = room - (given - z.avail_out);
                if (status == Z_BUF_ERROR && z.avail_out > 0)
                    status = Z_OK;
                progress.publish(raw.size() - z.avail_out, false);
            }
            return status == Z_OK || status == Z_STREAM_END;
        });
        inflateEnd(&z);
        inflated = chunks && status == Z_STREAM_END && z.avail_out == 0;
        progress.publish(raw.size() - z.avail_out, true);
    };

    beside(rows, inflateAll);
    return inflated && rowsOk;
}

}
