// Hostile archives, built byte by byte here: overlapping entries, lying sizes, too many entries
// or names, names that would forge or colour a log line; and real files the guards must let by.
// Each is refused with its own line, or read, as its case says.
#include "engine/archive_assets.h"
#include "engine/asset_location.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "particles_support.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace engine;
using namespace particles_test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// `bytes` little-endian bytes of `v`; past its eighth byte, zeros.
void put(Bytes& b, std::uint64_t v, int bytes)
{
    // The guard on `i` matters because shifting a 64-bit value by 64 or more is undefined. It lets
    // one call such as put(b, 0, 12) fill several zero fields in a row.
    for (int i = 0; i < bytes; ++i)
        b.push_back(i < 8 ? std::uint8_t(v >> (8 * i)) : 0);
}

// Compresses to a bare deflate stream. The negative window size leaves out zlib's own header and
// checksum, which a zip entry doesn't carry.
Bytes deflated(const std::string& text)
{
    z_stream z {};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH completes the
    // stream and no loop is needed; the resize then cuts the buffer to what was written.
    Bytes out(deflateBound(&z, uLong(text.size())));
    // zlib's input pointer may be declared non-const, but deflate doesn't write through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A zip of our own making: each entry's data is written once; a name may point at another's
// local header, and its central record may state a compressed size of its own.
class ZipMaker {
public:
    // What a central record needs to know about data already written. Passing it to list() again
    // gives the same bytes a second name.
    struct Data {
        std::uint64_t offset;
        std::uint32_t crc;
        std::uint64_t stored;
        std::uint64_t size;
        int method;
    };
    // Writes local header, name and data, then lists the entry, so one call makes a complete
    // entry. Method 8 deflates; any other value stores the text as it is.
    Data add(const std::string& name, const std::string& text, int method = 8)
    {
        Bytes stored = method == 8 ? deflated(text) : Bytes(text.begin(), text.end());
        // The offset is taken before anything is appended, so it points at the local header: 0 for
        // the first entry. The checksum is of the text, not of the deflated bytes.
        Data d { m_bytes.size(),
            std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size()))),
            stored.size(), text.size(), method };
        // Written low byte first, the signature comes out as "PK" followed by 3 and 4.
        put(m_bytes, 0x04034b50, 4);
        put(m_bytes, 20, 2);
        put(m_bytes, 0, 2);
        put(m_bytes, std::uint64_t(method), 2);
        put(m_bytes, 0, 4);
        put(m_bytes, d.crc, 4);
        put(m_bytes, d.stored, 4);
        put(m_bytes, d.size, 4);
        // The name's length and a zero extra length: the data starts 30 bytes plus the name after
        // the header's start.
        put(m_bytes, name.size(), 2);
        put(m_bytes, 0, 2);
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        m_bytes.insert(m_bytes.end(), stored.begin(), stored.end());
        list(name, d);
        return d;
    }
    // A central record for `name` pointing at `d`'s local header.
    void list(const std::string& name, const Data& d, std::uint64_t statedStored = 0)
    {
        put(m_central, 0x02014b50, 4);
        put(m_central, 20, 2);
        put(m_central, 20, 2);
        put(m_central, 0, 2);
        put(m_central, std::uint64_t(d.method), 2);
        put(m_central, 0, 4);
        put(m_central, d.crc, 4);
        // Zero stands for the true size, so a stated size of zero can't be asked for. The local
        // header keeps the true one in any case.
        put(m_central, statedStored ? statedStored : d.stored, 4);
        put(m_central, d.size, 4);
        put(m_central, name.size(), 2);
        // Twelve zero bytes cover the extra and comment lengths, the disk number and both
        // attribute fields, which brings the fixed part to 46 bytes.
        put(m_central, 0, 12);
        put(m_central, d.offset, 4);
        m_central.insert(m_central.end(), name.begin(), name.end());
        ++m_count;
    }
    // Joins entries, directory and end records into a new vector and leaves the maker unchanged.
    // The entries come first, so offsets taken in add() hold in the result.
    Bytes bytes() const
    {
        Bytes out = m_bytes;
        out.insert(out.end(), m_central.begin(), m_central.end());
        if (m_count >= 0xffff) { // the 64-bit end records, which can state more entries
            // Where the 64-bit end record begins; the locator after it has to state this offset.
            std::uint64_t record = out.size();
            put(out, 0x06064b50, 4);
            // The record's size without its signature and this field: 2 + 2 + 8 + 8 + 8 + 8 + 8 =
            // 44.
            put(out, 44, 8);
            put(out, 45, 2);
            put(out, 45, 2);
            put(out, 0, 8);
            put(out, m_count, 8);
            put(out, m_count, 8);
            put(out, m_central.size(), 8);
            put(out, m_bytes.size(), 8);
            put(out, 0x07064b50, 4);
            put(out, 0, 4);
            put(out, record, 8);
            put(out, 1, 4);
        }
        put(out, 0x06054b50, 4);
        put(out, 0, 4);
        // The field has two bytes, so 65536 would be written as 0. It is held at 0xffff, the value
        // that sends a reader to the 64-bit record.
        put(out, std::min<std::uint64_t>(m_count, 0xffff), 2);
        put(out, std::min<std::uint64_t>(m_count, 0xffff), 2);
        put(out, m_central.size(), 4);
        put(out, m_bytes.size(), 4);
        // No comment, so the end record is exactly 22 bytes; the case that patches the directory
        // counts back from the end by that much.
        put(out, 0, 2);
        return out;
    }

private:
    Bytes m_bytes;
    Bytes m_central;
    // Counts central records, not data, so extra names made with list() are included.
    std::uint64_t m_count { 0 };
};

// Gives the size instead of the content, which keeps expectations short for entries of many
// kilobytes.
std::string outcome(const AssetBytes& result)
{
    return result.ok() ? "read " + std::to_string(result.bytes().size()) + " bytes"
                       : "error: " + std::string(assetErrorText(result.error()));
}

// The marks take 16 bytes and zeros fill the rest. Anything under 16 would cut the marks short.
std::string wav(std::size_t bytes)
{
    std::string w = "RIFF....WAVEfmt ";
    w.resize(bytes, '\0');
    return w;
}

// Each case builds an archive in memory, reads one name twice and compares both the outcome and
// the exact number of lines logged. An empty `pieces` means the archive must be read in silence.
TEST(ArchiveLimits, HostileArchivesAreRefusedWithAClearLineAndRealFilesRead)
{
    struct Case {
        std::string what;
        std::function<Bytes()> make;
        std::string read; // under "assets/"
        std::string outcome;
        std::vector<std::string> pieces; // in the lines said, in order, one a line
        ArchiveLimits limits {};
    };
    const std::string zeros(2 << 20, '\0');
    const Case cases[] = {
        { "twenty names on one stream of zeros, its size overstated",
            [&] {
                ZipMaker z;
                auto d = z.add("assets/zeros0.bin", zeros);
                // With the first entry this makes twenty names on one local header. Stating ten
                // times the stored size makes the compression look ten times weaker than it is.
                // One line is expected, for the name read, not one for each name.
                for (int i = 1; i < 20; ++i)
                    z.list("assets/zeros" + std::to_string(i) + ".bin", d, d.stored * 10);
                return z.bytes();
            },
            "zeros7.bin", "error: not a readable file",
            { "the entry assets/zeros7.bin shares its bytes with another entry or with the archive's "
              "directory" } },
        { "an entry whose stated size reaches into the directory",
            [&] {
                ZipMaker z;
                z.add("assets/other.txt", "other");
                auto e = z.add("assets/zeros.bin", zeros);
                Bytes b = z.bytes();
                // State the second entry's compressed size as running on into the directory.
                std::size_t end = b.size() - 22;
                // Three of the offset's four bytes are enough, as this archive is far below 16
                // MiB.
                std::size_t central = b[end + 16] | b[end + 17] << 8 | b[end + 18] << 16;
                // The first record is 46 bytes and a name of 16, so the second starts 62 bytes
                // into the directory.
                std::size_t second = central + 46 + std::string("assets/other.txt").size();
                // This entry was added last, so its data ends where the directory begins and 40
                // bytes more must reach into it. The size stands at offset 20 of the record.
                std::uint64_t lie = e.stored + 40;
                for (int i = 0; i < 4; ++i)
                    b[second + 20 + std::size_t(i)] = std::uint8_t(lie >> (8 * i));
                return b;
            },
            "zeros.bin", "error: not a readable file", { "the entry assets/zeros.bin shares its bytes" } },
        { "a second of silence, 176,444 bytes deflated some 700-fold",
            [] {
                ZipMaker z;
                z.add("assets/silence.wav", wav(176444));
                return z.bytes();
            },
            "silence.wav", "read 176444 bytes", {} },
        { "air past 4 MiB, still refused",
            [] {
                ZipMaker z;
                // 5 MiB of one character deflates very strongly, as the silence above does, but
                // here the size counts against it.
                z.add("assets/air.bin", std::string(5 << 20, ' '));
                return z.bytes();
            },
            "air.bin", "error: too large", { "would inflate" } },
        { "a second entry past the archive's total",
            [] {
                ZipMaker z;
                // Either entry fits under 300000 alone; together they come to 400000, so the
                // second one read is refused.
                z.add("assets/one.bin", std::string(200000, 'a'));
                z.add("assets/two.bin", std::string(200000, 'b'));
                return z.bytes();
            },
            "two.bin", "error: too large",
            { "reading assets/two.bin would take the bytes inflated from the archive past 300000" },
            { .largestTotal = 300000 } },
        { "more entries than any package holds",
            [] {
                ZipMaker z;
                // The bound is inclusive, which makes 65536 entries, one too many, and takes
                // bytes() through its 64-bit records. Empty stored entries cost just their
                // headers.
                for (int i = 0; i <= 65535; ++i)
                    z.add("assets/" + std::to_string(i), "", 0);
                return z.bytes();
            },
            "0", "error: missing",
            { "cannot open the archive label (it lists 65536 entries, more than 65535)" } },
        { "a thousand names reaching outside",
            [] {
                ZipMaker z;
                z.add("assets/kept.txt", "kept");
                // The first five bad names get a line each and the other 995 share one, six lines
                // in all. The good entry can still be read.
                for (int i = 0; i < 1000; ++i)
                    z.add("assets/../out" + std::to_string(i), "", 0);
                return z.bytes();
            },
            "kept.txt", "read 4 bytes",
            { "\"assets/../out0\"", "\"assets/../out1\"", "\"assets/../out2\"", "\"assets/../out3\"",
                "\"assets/../out4\"", "label: 995 more names left out" } },
        { "a name that would forge a trace line and colour the terminal",
            [] {
                ZipMaker z;
                // The name holds a real line feed and a real escape character; the line must show
                // them as the visible text \x0a and \x1b.
                z.add("assets/..\n0.000 host share\x1b[31m", "", 0);
                return z.bytes();
            },
            "x", "error: missing",
            { "named \"assets/..\\x0a0.000 host share\\x1b[31m\", which reaches outside" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingLog log;
        ArchiveAssets archive(c.make(), "label", "assets/", PrefixRule::AsGiven, &log, c.limits);
        // Order matters: one.bin has to use up 200000 bytes of the total before two.bin is tried.
        if (c.read == "two.bin")
            EXPECT_EQ(outcome(archive.read("one.bin")), "read 200000 bytes");
        for (int twice = 0; twice < 2; ++twice)
            EXPECT_EQ(outcome(archive.read(c.read)), c.outcome);
        if (c.read == "two.bin") // counted once however often read
            EXPECT_EQ(outcome(archive.read("one.bin")), "read 200000 bytes");
        // Fatal, because the loop below indexes the lines by the number of pieces.
        ASSERT_EQ(log.lines.size(), c.pieces.size()) << (log.lines.empty() ? "" : log.lines.back());
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_NE(log.lines[i].find(c.pieces[i]), std::string::npos) << log.lines[i];
            // Checked for every case, so no line may carry a raw line feed or escape, whatever the
            // entry names hold.
            EXPECT_EQ(log.lines[i].find_first_of("\n\x1b"), std::string::npos) << log.lines[i];
        }
    }
}

TEST(ArchiveLimits, PathsInLinesAreBoundedAndAFolderNamedZipIsAFolder)
{
    RecordingLog log;
    // A hundred zero bytes hold no end record, so this can't open as an archive. The label is over
    // a million characters and ends in a line feed, and neither its length nor that line feed may
    // reach the log.
    ArchiveAssets broken(Bytes(100, 0), std::string(1 << 20, 'p') + "\n", "", PrefixRule::AsGiven, &log);
    EXPECT_EQ(broken.read("a.png").error(), AssetError::Missing);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_LT(log.lines[0].size(), 400u);
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos);

    TempAssets folder;
    // Makes a folder called pack.zip with a file in it: the location must be judged by what is on
    // disk, not by its ending.
    folder.write("pack.zip/a.txt", std::vector<std::uint8_t> { 'a' });
    auto source = openAssetLocation(folder.root() + "/pack.zip", &log);
    EXPECT_EQ(outcome(source->read("a.txt")), "read 1 bytes");
}

// A picture that is in the archive but cannot be had is named broken, not missing.
TEST(ArchiveLimits, APresentButRefusedPictureIsLoggedAsBroken)
{
    ZipMaker z;
    auto d = z.add("pic.png", std::string(100, 'x'));
    // The sizes are true here; sharing pic.png's bytes is enough to have twin.png refused.
    z.list("twin.png", d);
    // The archive gets no log, so its own refusal stays out of the lines compared below and just
    // the engine's remain. It is declared before the engine, which uses it through a pointer, and
    // so outlives it.
    ArchiveAssets archive(z.bytes(), "label", "", PrefixRule::AsGiven, nullptr);
    RecordingLog log;
    Services services { &log };
    services.assets = &archive;
    Engine eng(services);
    eng.attachView({ 100, 100 });
    // The scene has to be running before runningScene() can take the sprites.
    eng.runWithScene(Scene::create(eng));
    eng.runningScene()->addChild(Sprite::create(eng, "twin.png"));
    eng.runningScene()->addChild(Sprite::create(eng, "gone.png"));
    eng.step(1);
    // twin.png is in the archive but can't be read, gone.png isn't there at all; the lines follow
    // the order in which the sprites were created.
    EXPECT_EQ(log.lines,
        (std::vector<std::string> { "broken asset: twin.png is not a readable file; drawing a placeholder",
            "missing asset: gone.png" }));
}

}
