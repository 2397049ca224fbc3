// The fast decoder of large pictures (png_split.h) and its row code (png_rows.h, the vector code
// and the plain one) give libpng's pixels, byte for byte: for every picture of the default pack
// the decoder takes, and for pictures made here with every filter type above every other, both
// pixel sizes, every width from 1 to 70 and odd heights, with the rows inflated all at once, into
// the pixels, or a batch of a few rows at a time. Damaged data is refused, so that libpng judges it.
#include "platform/sdl/png_rows.h"
#include "platform/sdl/png_split.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <png.h>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Runs the job on a thread of its own, as a pool with a free worker would.
const desktop::RunBeside onAThread = [](std::function<void()> job, std::function<void()> here) {
    std::thread beside(job);
    here();
    beside.join();
};
// Runs the job after the caller's part, as a pool whose workers are all busy would.
const desktop::RunBeside afterwards = [](std::function<void()> job, std::function<void()> here) {
    here();
    job();
};

struct Picture {
    int width { 0 }, height { 0 };
    Bytes pixels;
};

std::optional<Picture> withLibpng(const Bytes& png)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return std::nullopt;
    image.format = PNG_FORMAT_BGRA;
    Picture p { int(image.width), int(image.height), Bytes(PNG_IMAGE_SIZE(image)) };
    if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr))
        return std::nullopt;
    return p;
}

std::uint32_t be32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The decoder, its stages run as `beside` runs them, its rows inflated where `rows` says (for
// Batches, `batchRows` rows at a time when given); nothing when it refuses the data.
std::optional<Bytes> withDecodeSplit(const Bytes& png, int width, int height,
    const desktop::RunBeside& beside, desktop::RowsIn rows = desktop::RowsIn::Scratch, int batchRows = 0)
{
    Bytes pixels(std::size_t(width) * std::size_t(height) * 4, 0x5a);
    const std::size_t stride = std::size_t(width) * (png[25] == 6 ? 4 : 3) + 1;
    Bytes scratch(batchRows > 0 ? stride * std::size_t(batchRows)
                                : desktop::splitScratchBytes(png, width, height, rows));
    if (!desktop::decodeSplit(png, scratch, pixels.data(), width * 4, width, height, beside, rows))
        return std::nullopt;
    return pixels;
}

// The plain row code over the image data inflated by zlib in one go, into a buffer of its own or
// into the tail of the pixels.
std::optional<Bytes> withPlainRows(
    const Bytes& png, int width, int height, desktop::RowsIn rows = desktop::RowsIn::Scratch)
{
    Bytes stream;
    for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + be32(&png[at]))
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
            stream.insert(stream.end(), &png[at + 8], &png[at + 8 + be32(&png[at])]);
    const bool alpha = png[25] == 6;
    const std::size_t stride = std::size_t(width) * (alpha ? 4 : 3) + 1;
    Bytes own(stride * std::size_t(height));
    Bytes pixels(std::size_t(width) * std::size_t(height) * 4, 0x5a), zeros(std::size_t(width) * 4, 0);
    std::uint8_t* raw
        = rows == desktop::RowsIn::Pixels ? pixels.data() + pixels.size() - own.size() : own.data();
    uLongf size = own.size();
    if (uncompress(raw, &size, stream.data(), uLong(stream.size())) != Z_OK || size != own.size())
        return std::nullopt;
    const desktop::RowRun run { alpha ? desktop::Channels::Rgba : desktop::Channels::Rgb, raw, stride,
        zeros.data(), pixels.data(), width * 4, width, height };
    if (!desktop::unfilterRowsPlain(run))
        return std::nullopt;
    return pixels;
}

void put32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void addChunk(Bytes& png, const char* type, const Bytes& data)
{
    put32(png, std::uint32_t(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(png, std::uint32_t(crc32(0, &png[typeAt], uInt(data.size() + 4))));
}

Bytes deflated(const Bytes& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), uLong(raw.size()), 6), Z_OK);
    out.resize(size);
    return out;
}

// How a made picture's image data is laid out in chunks.
struct Chunking {
    std::size_t piece { 0 }; // bytes of image data a chunk; 0: all in one
    bool emptyFirst { false }; // an IDAT chunk with no data ahead of the others
    bool textBetween { false }; // a text chunk between the first IDAT chunk and the rest
};

Bytes pngOf(int width, int height, bool alpha, const Bytes& stream, Chunking chunking = {})
{
    Bytes png { 137, 80, 78, 71, 13, 10, 26, 10 };
    Bytes header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header.insert(header.end(), { 8, std::uint8_t(alpha ? 6 : 2), 0, 0, 0 });
    addChunk(png, "IHDR", header);
    if (chunking.emptyFirst)
        addChunk(png, "IDAT", {});
    const std::size_t piece = chunking.piece ? chunking.piece : std::max<std::size_t>(stream.size(), 1);
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        std::size_t end = std::min(stream.size(), at + piece);
        addChunk(png, "IDAT", Bytes(stream.begin() + long(at), stream.begin() + long(end)));
        if (chunking.textBetween && at == 0)
            addChunk(png, "tEXt", { 'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x' });
    }
    addChunk(png, "IEND", {});
    return png;
}

// The PNG format's predictor of a byte from its left, upper and upper-left neighbours, written
// out as the format describes it.
int predictor(int filter, int a, int b, int c)
{
    switch (filter) {
    case 1:
        return a;
    case 2:
        return b;
    case 3:
        return (a + b) / 2;
    case 4: {
        int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    default:
        return 0;
    }
}

// Rows as inflated: each pair of rows at an even row has another pair of filter types, the 25
// pairs in turn. The pixels are mostly 0, 1 and 2, so that the Paeth predictor's ties come up
// often, with some 254, 255 and others.
Bytes madeRows(int width, int height, bool alpha, unsigned seed)
{
    std::mt19937 random(seed);
    const int bpp = alpha ? 4 : 3;
    const std::size_t bytes = std::size_t(width) * std::size_t(bpp), stride = bytes + 1;
    Bytes pixels(bytes * std::size_t(height));
    for (std::uint8_t& v : pixels) {
        unsigned pick = random() % 8;
        v = std::uint8_t(pick < 5 ? random() % 3 : pick == 5 ? 255 : pick == 6 ? 254 : random());
    }
    Bytes raw(stride * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const int pair = (y / 2) % 25, filter = y % 2 == 0 ? pair / 5 : pair % 5;
        raw[std::size_t(y) * stride] = std::uint8_t(filter);
        for (std::size_t i = 0; i < bytes; ++i) {
            auto at = [&](int row, std::size_t col) {
                return row < 0 ? 0 : pixels[std::size_t(row) * bytes + col];
            };
            int a = i >= std::size_t(bpp) ? at(y, i - bpp) : 0, b = at(y - 1, i);
            int c = i >= std::size_t(bpp) ? at(y - 1, i - bpp) : 0;
            raw[std::size_t(y) * stride + 1 + i] = std::uint8_t(at(y, i) - predictor(filter, a, b, c));
        }
    }
    return raw;
}

// Every way of decoding `png` gives libpng's pixels.
void expectLibpngsPixels(const Bytes& png, const std::string& what)
{
    std::optional<Picture> want = withLibpng(png);
    ASSERT_TRUE(want) << what;
    ASSERT_TRUE(desktop::canDecodeSplit(png, want->width, want->height)) << what;
    for (const desktop::RunBeside* beside : { &onAThread, &afterwards }) {
        std::optional<Bytes> got = withDecodeSplit(png, want->width, want->height, *beside);
        ASSERT_TRUE(got) << what;
        EXPECT_TRUE(*got == want->pixels) << what;
    }
    std::optional<Bytes> plain = withPlainRows(png, want->width, want->height);
    ASSERT_TRUE(plain) << what;
    EXPECT_TRUE(*plain == want->pixels) << what << ", plain rows";
    // In batches of one row, of two and three (so that the rows worked in pairs meet a batch's
    // end both ways), and of as many as the decoder takes.
    for (int batch : { 1, 2, 3, 0 }) {
        std::optional<Bytes> batched
            = withDecodeSplit(png, want->width, want->height, afterwards, desktop::RowsIn::Batches, batch);
        ASSERT_TRUE(batched) << what << ", batches of " << batch << " rows";
        EXPECT_TRUE(*batched == want->pixels) << what << ", batches of " << batch << " rows";
    }
    if (desktop::rowsPlacement(png, want->width, want->height, want->width * 4) == desktop::RowsIn::Pixels) {
        std::optional<Bytes> inPlace
            = withDecodeSplit(png, want->width, want->height, afterwards, desktop::RowsIn::Pixels);
        ASSERT_TRUE(inPlace) << what << ", rows inflated into the pixels";
        EXPECT_TRUE(*inPlace == want->pixels) << what << ", rows inflated into the pixels";
        plain = withPlainRows(png, want->width, want->height, desktop::RowsIn::Pixels);
        ASSERT_TRUE(plain) << what;
        EXPECT_TRUE(*plain == want->pixels) << what << ", plain rows inflated into the pixels";
    }
}

TEST(PngSplit, EveryPictureItTakesDecodesToLibpngsPixels)
{
    int taken = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LETTERHUNT_TEST_ASSETS)) {
        if (entry.path().extension() != ".png")
            continue;
        Bytes png = readFile(entry.path());
        std::optional<Picture> want = withLibpng(png);
        ASSERT_TRUE(want) << entry.path();
        if (!desktop::canDecodeSplit(png, want->width, want->height))
            continue;
        ++taken;
        expectLibpngsPixels(png, entry.path().filename().string());
    }
    EXPECT_GT(taken, 10); // the backgrounds and the buttons at least
}

TEST(PngSplit, MadePicturesWithEveryFilterDecodeToLibpngsPixels)
{
    for (bool alpha : { false, true })
        for (int width = 1; width <= 70; ++width) {
            // Heights 50 to 52, so that both even and odd numbers of rows are worked in pairs.
            const int height = 50 + width % 3;
            Chunking chunking;
            if (width % 4 != 0)
                chunking.piece = std::size_t(1 + width * 7 % 97);
            chunking.emptyFirst = width % 5 == 0;
            Bytes png = pngOf(
                width, height, alpha, deflated(madeRows(width, height, alpha, unsigned(width))), chunking);
            expectLibpngsPixels(png, (alpha ? "RGBA, width " : "RGB, width ") + std::to_string(width));
        }
}

TEST(PngSplit, DataAfterTheStreamIsIgnoredAsLibpngIgnoresIt)
{
    Bytes stream = deflated(madeRows(17, 9, true, 3));
    stream.insert(stream.end(), { 1, 2, 3 });
    expectLibpngsPixels(pngOf(17, 9, true, stream), "three bytes after the stream");
}

TEST(PngSplit, DamagedDataIsRefused)
{
    const int width = 33, height = 20;
    const Bytes rows = madeRows(width, height, false, 7);
    const Bytes stream = deflated(rows);
    const Chunking pieces { .piece = 64 };
    const Bytes good = pngOf(width, height, false, stream, pieces);
    ASSERT_TRUE(withLibpng(good));

    Bytes badCrc = good;
    badCrc[good.size() / 2] ^= 0x10; // inside the image data
    Bytes badFilter = rows;
    badFilter[7 * (std::size_t(width) * 3 + 1)] = 5;
    Bytes badChecksum = stream;
    badChecksum.back() ^= 0x01; // the stream's Adler-32
    Bytes rowShort(rows.begin(), rows.end() - width * 3 - 1), byteShort(rows.begin(), rows.end() - 1);
    Bytes rowOver = rows, byteOver = rows;
    rowOver.insert(rowOver.end(), rows.begin(), rows.begin() + width * 3 + 1);
    byteOver.push_back(0);
    struct Case {
        const char* what;
        Bytes png;
        int height;
    };
    const std::vector<Case> cases {
        { "a chunk's CRC that does not match", badCrc, height },
        { "the file cut short", Bytes(good.begin(), good.begin() + long(good.size() * 2 / 3)), height },
        { "no IEND chunk", Bytes(good.begin(), good.end() - 12), height },
        { "a row of filter type 5", pngOf(width, height, false, deflated(badFilter), pieces), height },
        { "the stream's checksum wrong", pngOf(width, height, false, badChecksum, pieces), height },
        { "the stream cut short", pngOf(width, height, false, Bytes(stream.begin(), stream.end() - 9)),
            height },
        { "a row too few", pngOf(width, height, false, deflated(rowShort)), height },
        { "a byte too few", pngOf(width, height, false, deflated(byteShort)), height },
        { "a row too many", pngOf(width, height, false, deflated(rowOver)), height },
        { "a byte too many", pngOf(width, height, false, deflated(byteOver)), height },
        { "the image data split by another chunk",
            pngOf(width, height, false, stream, { .piece = 64, .textBetween = true }), height },
        { "a picture said to be a row shorter than it is", good, height - 1 },
    };
    for (const desktop::RunBeside* beside : { &onAThread, &afterwards }) {
        EXPECT_TRUE(withDecodeSplit(good, width, height, *beside));
        for (const Case& c : cases)
            EXPECT_FALSE(withDecodeSplit(c.png, width, c.height, *beside)) << c.what;
    }
    // In batches of 3 rows, the last one short, and of the whole picture.
    for (int batch : { 3, height }) {
        EXPECT_TRUE(withDecodeSplit(good, width, height, afterwards, desktop::RowsIn::Batches, batch));
        for (const Case& c : cases)
            EXPECT_FALSE(withDecodeSplit(c.png, width, c.height, afterwards, desktop::RowsIn::Batches, batch))
                << c.what << ", batches of " << batch << " rows";
    }
    EXPECT_FALSE(withPlainRows(pngOf(width, height, false, deflated(badFilter)), width, height));
    // Scratch memory shorter than asked for.
    Bytes pixels(std::size_t(width) * height * 4),
        scratch(desktop::splitScratchBytes(good, width, height) - 1);
    EXPECT_FALSE(desktop::decodeSplit(good, scratch, pixels.data(), width * 4, width, height, onAThread));
    // Batches need room for one row at least.
    Bytes belowARow(std::size_t(width) * 3);
    EXPECT_FALSE(desktop::decodeSplit(
        good, belowARow, pixels.data(), width * 4, width, height, afterwards, desktop::RowsIn::Batches));
}

}
