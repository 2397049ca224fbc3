#include "platform/sdl/png_split.h"

#include "platform/sdl/png_rows.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include <zlib.h>

#if LETTERHUNT_LIBDEFLATE
#include <libdeflate.h>
#else
#include <atomic>
#include <condition_variable>
#include <mutex>
#endif

namespace desktop {

namespace {

std::uint32_t be32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool isType(const std::uint8_t* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

std::uint32_t chunkCrc(const std::uint8_t* typeAndData, std::uint32_t length)
{
#if LETTERHUNT_LIBDEFLATE
    return libdeflate_crc32(0, typeAndData, std::size_t(length) + 4);
#else
    return std::uint32_t(crc32(0, typeAndData, uInt(length + 4)));
#endif
}

// The chunks after the signature, up to IEND, or false when one is cut short or its CRC is wrong.
template <typename Each> bool forEachChunk(std::span<const std::uint8_t> png, Each each)
{
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint32_t length = be32(&png[at]);
        if (length > png.size() - at - 12)
            return false;
        const std::uint8_t* type = &png[at + 4];
        if (chunkCrc(type, length) != be32(&png[at + 8 + length]))
            return false;
        if (!each(type, std::span(&png[at + 8], length)))
            return false;
        at += 12 + length;
        if (isType(type, "IEND"))
            return true;
    }
    return false;
}

// The image data is the first run of IDAT chunks, as libpng reads it: one met after another
// chunk is not part of it.
class IdatRun {
public:
    // Whether this chunk, the next in the file, belongs to the run.
    bool take(const std::uint8_t* type)
    {
        bool idat = isType(type, "IDAT");
        if (idat && !m_over)
            m_started = true;
        else if (m_started)
            m_over = true;
        return idat && !m_over;
    }

private:
    bool m_started { false }, m_over { false };
};

struct Layout {
    Channels channels;
    std::size_t stride; // a row's bytes as inflated: its filter type, then its pixels
    std::size_t raw; // every row's
};

Layout layoutOf(std::span<const std::uint8_t> png, int width, int height)
{
    const std::size_t bpp = png.size() > 25 && png[25] == 6 ? 4 : 3;
    const std::size_t stride = std::size_t(width) * bpp + 1;
    return { bpp == 4 ? Channels::Rgba : Channels::Rgb, stride, stride * std::size_t(height) };
}

// The inflated rows from `first` to `last`, the first of them at `rows`, into BGRA pixels; false
// at a row of no known filter.
bool rowsToPixels(const Layout& layout, const std::uint8_t* rows, const std::uint8_t* zeros, void* pixels,
    int pitch, int width, int first, int last)
{
    auto* out = static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t(first) * pitch;
    const RowRun run { layout.channels, rows, layout.stride, first == 0 ? zeros : out - pitch, out, pitch,
        width, last - first };
    return unfilterRows(run);
}

// The rows of a batch: some 128 KiB of them, one at least, no more than the picture has.
std::size_t batchRows(const Layout& layout, int height)
{
    return std::clamp<std::size_t>((128 * 1024) / layout.stride, 1, std::size_t(height));
}

// Inflates the image data with zlib into `scratch` as many whole rows at a time as it holds, and
// turns each batch into pixels before the next is inflated; true when every row is there, their
// filters known, and the stream ends, checksum right, right after the last.
bool decodeInBatches(std::span<const std::uint8_t> png, const Layout& layout, std::span<std::uint8_t> scratch,
    const std::uint8_t* zeros, void* pixels, int pitch, int width, int height)
{
    const int perBatch = int(std::min<std::size_t>(scratch.size() / layout.stride, std::size_t(height)));
    z_stream z {};
    if (perBatch < 1 || inflateInit(&z) != Z_OK)
        return false;
    int first = 0; // the batch's first row
    int rows = 0; // and how many it has
    bool ok = true;
    // The batch inflated so far goes to the pixels, and the next one is inflated into its place.
    auto nextBatch = [&] {
        if (rows > 0)
            ok = rowsToPixels(layout, scratch.data(), zeros, pixels, pitch, width, first, first + rows);
        first += rows;
        rows = std::min(perBatch, height - first);
        z.next_out = scratch.data();
        z.avail_out = uInt(std::size_t(rows) * layout.stride);
    };
    nextBatch();
    int status = Z_OK;
    IdatRun run;
    bool chunks = forEachChunk(png, [&](const std::uint8_t* type, std::span<const std::uint8_t> data) {
        if (!run.take(type) || status == Z_STREAM_END)
            return true;
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = uInt(data.size());
        while (ok && z.avail_in > 0 && status == Z_OK) {
            if (z.avail_out == 0 && rows > 0)
                nextBatch();
            status = inflate(&z, Z_NO_FLUSH);
            // Out of input only: the next chunk has more. With no room left, data past the rows.
            if (status == Z_BUF_ERROR && z.avail_out > 0)
                status = Z_OK;
        }
        return ok && (status == Z_OK || status == Z_STREAM_END);
    });
    if (chunks && status == Z_STREAM_END && z.avail_out == 0 && rows > 0)
        nextBatch();
    inflateEnd(&z);
    return chunks && ok && status == Z_STREAM_END && first == height;
}

#if LETTERHUNT_LIBDEFLATE

// The image data in one piece: a single IDAT chunk's own bytes, or several gathered into
// `gather`. Empty when a chunk is damaged or the data does not fit there.
std::span<const std::uint8_t> imageData(std::span<const std::uint8_t> png, std::span<std::uint8_t> gather)
{
    std::span<const std::uint8_t> data;
    std::size_t gathered = 0;
    int chunks = 0;
    IdatRun run;
    bool whole = forEachChunk(png, [&](const std::uint8_t* type, std::span<const std::uint8_t> bytes) {
        if (!run.take(type))
            return true;
        if (++chunks == 1) {
            data = bytes;
            return true;
        }
        if (chunks == 2) {
            if (data.size() > gather.size())
                return false;
            std::memcpy(gather.data(), data.data(), data.size());
            gathered = data.size();
        }
        if (bytes.size() > gather.size() - gathered)
            return false;
        std::memcpy(gather.data() + gathered, bytes.data(), bytes.size());
        gathered += bytes.size();
        data = gather.first(gathered);
        return true;
    });
    return whole ? data : std::span<const std::uint8_t>();
}

// The gathered image data's bytes, when it comes in more than one chunk.
std::size_t gatherBytes(std::span<const std::uint8_t> png)
{
    std::size_t total = 0;
    int chunks = 0;
    IdatRun run;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = be32(&png[at]);
        if (length > png.size() - at - 12)
            break;
        if (run.take(&png[at + 4])) {
            total += length;
            ++chunks;
        }
        at += 12 + std::size_t(length);
    }
    return chunks > 1 ? total : 0;
}

#else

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
    // Waits until `bytes` are there, or the stream ends; the bytes there then.
    std::size_t await(std::size_t bytes)
    {
        std::unique_lock lock(mutex);
        moved.wait(lock, [&] { return ready >= bytes || finished; });
        return ready;
    }
};

// Inflates the image data into `raw`, telling `progress` as it goes; true when the stream ends,
// checksum right, exactly at the end of `raw`.
bool inflateStreaming(std::span<const std::uint8_t> png, std::span<std::uint8_t> raw, Progress& progress)
{
    z_stream z {};
    if (inflateInit(&z) != Z_OK) {
        progress.publish(0, true);
        return false;
    }
    z.next_out = raw.data();
    z.avail_out = uInt(raw.size());
    int status = Z_OK;
    constexpr std::size_t step = 64 * 1024;
    IdatRun run;
    bool chunks = forEachChunk(png, [&](const std::uint8_t* type, std::span<const std::uint8_t> data) {
        if (!run.take(type) || status == Z_STREAM_END)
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
    progress.publish(raw.size() - z.avail_out, true);
    return chunks && status == Z_STREAM_END && z.avail_out == 0;
}

#endif

}

bool canDecodeSplit(std::span<const std::uint8_t> png, int width, int height)
{
    static constexpr std::uint8_t signature[8] = { 137, 80, 78, 71, 13, 10, 26, 10 };
    if (png.size() < 33 || width < 1 || height < 1 || std::memcmp(png.data(), signature, 8) != 0
        || be32(&png[8]) != 13 || !isType(&png[12], "IHDR"))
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
        const std::uint8_t* type = &png[at + 4];
        for (const char* colour : { "gAMA", "cHRM", "iCCP", "sBIT", "tRNS" })
            ok = ok && !isType(type, colour);
        bool critical = (type[0] & 0x20) == 0;
        if (critical)
            ok = ok
                && (isType(type, "IHDR") || isType(type, "IDAT") || isType(type, "PLTE")
                    || isType(type, "IEND"));
        if (isType(type, "IEND") || length > png.size())
            break;
        at += 12 + std::size_t(length);
    }
    return ok;
}

bool splitUsesHelper()
{
    return LETTERHUNT_LIBDEFLATE == 0;
}

RowsIn rowsPlacement(std::span<const std::uint8_t> png, int width, int height, int pitch, Spare spare)
{
    bool fits = LETTERHUNT_LIBDEFLATE && layoutOf(png, width, height).channels == Channels::Rgb && width >= 16
        && height >= 16 && std::int64_t(pitch) == std::int64_t(width) * 4;
    if (fits)
        return RowsIn::Pixels;
    return LETTERHUNT_LIBDEFLATE && spare == Spare::Memory ? RowsIn::Batches : RowsIn::Scratch;
}

std::size_t splitScratchBytes(std::span<const std::uint8_t> png, int width, int height, RowsIn rows)
{
    const Layout layout = layoutOf(png, width, height);
    if (rows == RowsIn::Batches)
        return batchRows(layout, height) * layout.stride;
    std::size_t raw = rows == RowsIn::Pixels ? 0 : layout.raw;
#if LETTERHUNT_LIBDEFLATE
    return raw + gatherBytes(png);
#else
    return raw;
#endif
}

bool decodeSplit(std::span<const std::uint8_t> png, std::span<std::uint8_t> scratch, void* pixels, int pitch,
    int width, int height, [[maybe_unused]] const RunBeside& beside, RowsIn rows)
{
    const Layout layout = layoutOf(png, width, height);
    if (rows == RowsIn::Pixels && rowsPlacement(png, width, height, pitch) != RowsIn::Pixels)
        return false;
    if (rows == RowsIn::Scratch && scratch.size() < layout.raw)
        return false;
    const std::vector<std::uint8_t> zeros(std::size_t(width) * 4, 0);
    std::span<std::uint8_t> raw;
    switch (rows) {
    case RowsIn::Batches:
        return decodeInBatches(png, layout, scratch, zeros.data(), pixels, pitch, width, height);
    case RowsIn::Scratch:
        raw = scratch.first(layout.raw);
        scratch = scratch.subspan(layout.raw);
        break;
    case RowsIn::Pixels:
        // The rows end where the pixels end. Row y's pixels then end before row y + 1 starts,
        // and a pixel is written only after the filtered bytes it covers were read.
        raw = { static_cast<std::uint8_t*>(pixels) + std::size_t(pitch) * std::size_t(height) - layout.raw,
            layout.raw };
        break;
    }

#if LETTERHUNT_LIBDEFLATE
    // libdeflate inflates the whole stream in one call, some four times faster than zlib, so the
    // rows can only follow it: both run on this thread, leaving the other workers to other
    // pictures.
    std::span<const std::uint8_t> data = imageData(png, scratch);
    if (data.empty())
        return false;
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater)
        return false;
    // No count of bytes asked back: anything but exactly the rows' bytes is a fault.
    libdeflate_result inflated
        = libdeflate_zlib_decompress(inflater, data.data(), data.size(), raw.data(), raw.size(), nullptr);
    libdeflate_free_decompressor(inflater);
    if (inflated != LIBDEFLATE_SUCCESS)
        return false;
    if (rows == RowsIn::Scratch)
        return rowsToPixels(layout, raw.data(), zeros.data(), pixels, pitch, width, 0, height);
    // In the pixels, a pair of rows worked side by side writes its lower row over the upper
    // row's filtered bytes near the end of the picture: the last rows are worked one by one.
    const int paired = (height - 8) & ~1;
    bool ok = rowsToPixels(layout, raw.data(), zeros.data(), pixels, pitch, width, 0, paired);
    for (int y = paired; ok && y < height; ++y)
        ok = rowsToPixels(layout, raw.data() + std::size_t(y) * layout.stride, zeros.data(), pixels, pitch,
            width, y, y + 1);
    return ok;
#else
    // zlib inflates in steps: the rows follow close behind it on another thread.
    Progress progress;
    std::atomic<bool> rowsOk { false };
    auto unfilter = [&] {
        // Every row inflated so far, each time: the more at once, the more are worked in pairs.
        for (int y = 0; y < height;) {
            std::size_t ready = progress.await(std::size_t(y + 1) * layout.stride);
            int last = int(std::min<std::size_t>(ready / layout.stride, std::size_t(height)));
            if (last <= y
                || !rowsToPixels(layout, raw.data() + std::size_t(y) * layout.stride, zeros.data(), pixels,
                    pitch, width, y, last))
                return;
            y = last;
        }
        rowsOk = true;
    };
    bool inflated = false;
    beside(unfilter, [&] { inflated = inflateStreaming(png, raw, progress); });
    return inflated && rowsOk;
#endif
}

}
