// The archive asset source: stored and deflated entries under a prefix, whole and prefix reads;
// and archives damaged in each way that matters, made here from the generated assets.zip, each
// refused with its own line, said once, while the game goes on.
#include "driver/driver.h"
#include "engine/archive_assets.h"
#include "particles_support.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <zip.h>

using namespace engine;
using namespace particles_test;

namespace {

namespace fs = std::filesystem;

// Reads in binary through stream buffer iterators, which skip no whitespace and translate no line
// ends, so the vector matches the file byte for byte. A file that can't be opened gives an empty
// vector.
std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Replaces the whole file, since an output stream truncates by default. The stream is a temporary,
// so the file is flushed and closed by the end of the statement and can be reopened at once.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct NewEntry {
    std::string name;
    std::string bytes;
    std::int32_t method { ZIP_CM_DEFLATE };
};

// Opens the archive at `path` with libzip, lets `change` edit it, and writes it back.
void editArchive(const std::string& path, const std::function<void(zip_t*)>& change)
{
    int code = 0;
    // ZIP_CREATE makes a new archive when the path is free and opens the one there otherwise, so
    // the same helper builds a package from nothing and edits a copy of a real one.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, &code);
    // A fatal assertion returns from this helper alone, not from the test that called it.
    ASSERT_NE(archive, nullptr) << "libzip error " << code;
    change(archive);
    // libzip writes the changes here, not while `change` runs, so every buffer handed to it must
    // live until this call.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

// Adds an entry or replaces the one of the same name. The bytes are copied because callers pass
// temporaries, which are gone before editArchive closes the archive.
void addEntry(zip_t* archive, const NewEntry& entry)
{
    // libzip frees the copy once written, but takes no buffer at all for an empty entry.
    void* copy = nullptr;
    if (!entry.bytes.empty()) {
        copy = std::malloc(entry.bytes.size());
        std::memcpy(copy, entry.bytes.data(), entry.bytes.size());
    }
    // The last argument hands the copy over to libzip, which releases it with free(); that is why
    // it comes from malloc and not from new.
    zip_source_t* source = zip_source_buffer(archive, copy, entry.bytes.size(), copy ? 1 : 0);
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
    // The index must be known to be non-negative before the cast below, which would turn -1 into a
    // huge entry number.
    ASSERT_GE(index, 0) << zip_strerror(archive);
    zip_set_file_compression(archive, std::uint64_t(index), entry.method, 9);
}

// Folds a read into one string, the text or "error: ..." in the form error() builds, so one column
// of a case table can expect either.
std::string outcome(const AssetBytes& result)
{
    if (!result.ok())
        return "error: " + std::string(assetErrorText(result.error()));
    return std::string(result.text());
}

std::string error(AssetError e)
{
    return "error: " + std::string(assetErrorText(e));
}

TEST(ArchiveAssets, ReadsStoredAndDeflatedEntriesUnderItsPrefixByTheSharedNameRule)
{
    TempAssets folder;
    std::string path = folder.root() + "/package.zip";
    // Text that deflates, though not two hundredfold.
    std::string repeated;
    // Both numbers are prime, so no value repeats within the first 10007 rounds:
    // "0,7919,5831,3743,...". At up to five characters a round it takes about a thousand rounds to
    // reach 5000 bytes.
    for (int i = 0; repeated.size() < 5000; ++i)
        repeated += std::to_string(i * 7919 % 10007) + ",";
    editArchive(path, [&](zip_t* a) {
        addEntry(a, { "assets/stored.txt", "stored bytes", ZIP_CM_STORE });
        addEntry(a, { "assets/sub/deflated.txt", repeated, ZIP_CM_DEFLATE });
        addEntry(a, { "assets/empty.txt", "", ZIP_CM_STORE });
        addEntry(a, { "outside.txt", "not an asset", ZIP_CM_STORE });
        // libzip ends a folder's name with a slash, so the archive holds "assets/folder.png/".
        // Reading folder.png must still tell it from a name that isn't there: Unreadable, not
        // Missing.
        zip_dir_add(a, "assets/folder.png", 0);
    });
    RecordingLog log;
    ArchiveAssets assets(path, "assets/", PrefixRule::AsGiven, &log);
    ASSERT_TRUE(assets.opened()) << assets.openProblem();
    // The names come without the prefix and sorted, not in the order added; the folder and the
    // entry outside the prefix are left out.
    EXPECT_EQ(assets.names(), (std::vector<std::string> { "empty.txt", "stored.txt", "sub/deflated.txt" }));

    struct Case {
        std::string name;
        std::string whole;
        std::string firstFive;
    };
    // Names are taken below the prefix, so "assets/stored.txt" would mean
    // "assets/assets/stored.txt" and is missing. "../outside.txt" would lead to an entry that
    // exists, yet it is refused for its form, as are a leading slash and an empty name.
    const Case cases[] = {
        { "stored.txt", "stored bytes", "store" },
        { "sub/deflated.txt", repeated, repeated.substr(0, 5) },
        { "empty.txt", "", "" },
        { "outside.txt", error(AssetError::Missing), error(AssetError::Missing) },
        { "assets/stored.txt", error(AssetError::Missing), error(AssetError::Missing) },
        { "nothing.png", error(AssetError::Missing), error(AssetError::Missing) },
        { "folder.png", error(AssetError::Unreadable), error(AssetError::Unreadable) },
        { "../outside.txt", error(AssetError::UnsafeName), error(AssetError::UnsafeName) },
        { "/stored.txt", error(AssetError::UnsafeName), error(AssetError::UnsafeName) },
        { "", error(AssetError::UnsafeName), error(AssetError::UnsafeName) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(assets.read(c.name)), c.whole) << c.name;
        // A prefix longer than the entry gives what there is, as the empty entry shows, and a
        // failing name gives the same error either way.
        EXPECT_EQ(outcome(assets.readPrefix(c.name, 5)), c.firstFive) << c.name;
    }
    // folder.png was asked for twice, whole and by prefix, but is logged once. Missing and badly
    // formed names add no line.
    EXPECT_EQ(log.lines,
        (std::vector<std::string> {
            "assets: " + path + ": the entry assets/folder.png is a folder, not a file" }));

    // The cap holds for stored entries too, and the package rule finds the "assets/" folder.
    ArchiveAssets small(path, "", PrefixRule::AssetsFolderIfPresent, nullptr, { .largestEntry = 11 });
    EXPECT_EQ(small.prefix(), "assets/");
    // "stored bytes" is 12 bytes, one over the cap of 11.
    EXPECT_EQ(small.read("stored.txt").error(), AssetError::TooLarge);
    EXPECT_EQ(outcome(small.read("empty.txt")), "");
    // With AsGiven an empty prefix stays empty, though the archive has an "assets/" folder, so
    // names count from the archive's root and outside.txt can be reached.
    ArchiveAssets top(path, "", PrefixRule::AsGiven, nullptr);
    EXPECT_EQ(outcome(top.read("outside.txt")), "not an asset");
}

// Where the central directory starts, and each of its entries, in an archive without a comment.
struct CentralDirectory {
    // A reference, so put32 changes the caller's vector in place; patch() relies on this when it
    // writes the bytes back.
    std::vector<std::uint8_t>& bytes;
    // The end record is 22 bytes when no comment follows it. The archive must have at least that
    // many, or the subtraction wraps.
    std::size_t end() const { return bytes.size() - 22; }
    std::uint32_t at32(std::size_t o) const
    {
        // Zip fields are little-endian. The top byte is widened to unsigned first, because
        // shifting an int of 128 or more by 24 would run into the sign bit.
        return bytes[o] | bytes[o + 1] << 8 | bytes[o + 2] << 16 | std::uint32_t(bytes[o + 3]) << 24;
    }
    void put32(std::size_t o, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[o + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }
    // The offset of the central entry named `name`.
    std::size_t entry(std::string_view name) const
    {
        // The directory's offset stands 16 bytes into the end record.
        std::size_t o = at32(end() + 16);
        while (o < end()) {
            // Each central record has 46 fixed bytes, then the name, an extra field and a comment,
            // whose lengths stand at 28, 30 and 32. For "assets/bg.png", 13 characters, the next
            // record is 59 bytes on, plus the extra field and comment.
            std::size_t nameLength = bytes[o + 28] | bytes[o + 29] << 8;
            std::size_t more = (bytes[o + 30] | bytes[o + 31] << 8) + (bytes[o + 32] | bytes[o + 33] << 8);
            if (std::string_view(reinterpret_cast<const char*>(&bytes[o + 46]), nameLength) == name)
                return o;
            o += 46 + nameLength + more;
        }
        // Throwing fails the case, where a made-up offset would damage some other part of the
        // file.
        throw std::runtime_error("no entry " + std::string(name));
    }
};

using Damage = std::function<void(const std::string& path)>;

// Edits raw bytes without libzip, which would write consistent fields again on closing. The length
// of the file stays the same.
void patch(const std::string& path, const std::function<void(CentralDirectory&)>& change)
{
    auto bytes = readFile(path);
    CentralDirectory cd { bytes };
    change(cd);
    writeFile(path, bytes);
}

// Each case spoils a fresh copy of the good archive in one way, reads one asset from it directly,
// then plays the game on the same file.
TEST(ArchiveAssets, DamagedArchivesAreRefusedWithOneLineEachAndTheGameGoesOn)
{
    const std::string good = LETTERHUNT_TEST_ARCHIVE;
    if (!fs::exists(good))
        GTEST_SKIP() << "no asset archive at " << good;
    const std::string plist(4000, ' ');
    struct Case {
        std::string fault;
        Damage damage;
        std::string read; // the asset read
        AssetError error;
        std::string line; // a piece of the one line said
    };
    const Case cases[] = {
        { "truncated", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }, "bg.png",
            AssetError::Missing, "cannot open the archive" },
        { "central directory past the end",
            [](const std::string& p) {
                patch(p, [](CentralDirectory& cd) {
                    cd.put32(cd.end() + 16, std::uint32_t(cd.bytes.size() + 1000));
                });
            },
            "bg.png", AssetError::Missing, "cannot open the archive" },
        { "an entry claiming more bytes than it has",
            [](const std::string& p) {
                patch(p, [](CentralDirectory& cd) {
                    // Offset 24 of a central record is the inflated size.
                    std::size_t e = cd.entry("assets/bg.png");
                    cd.put32(e + 24, cd.at32(e + 24) + 100);
                });
            },
            "bg.png", AssetError::Unreadable, "the entry assets/bg.png is damaged" },
        { "a stored entry that claims to be deflated",
            [](const std::string& p) {
                // Offset 10 is the compression method. Only the central record changes; the data
                // and the local header stay stored.
                patch(p,
                    [](CentralDirectory& cd) { cd.bytes[cd.entry("assets/bg.png") + 10] = ZIP_CM_DEFLATE; });
            },
            "bg.png", AssetError::Unreadable, "the entry assets/bg.png is damaged" },
        { "a changed byte (checksum)",
            [](const std::string& p) {
                patch(p, [](CentralDirectory& cd) {
                    // Offset 42 leads to the local header, which has 30 fixed bytes before the
                    // name. The changed byte is thus 30 + 13 + 1000 = 1043 bytes past its start.
                    // XOR with a non-zero value is sure to change it, while the sizes stay right.
                    std::size_t local = cd.at32(cd.entry("assets/bg.png") + 42);
                    cd.bytes[local + 30 + std::strlen("assets/bg.png") + 1000] ^= 0x55;
                });
            },
            "bg.png", AssetError::Unreadable, "the entry assets/bg.png is damaged" },
        { "a zip bomb",
            [&](const std::string& p) {
                // 8 MiB of spaces, which deflate to a few kilobytes.
                editArchive(p, [&](zip_t* a) {
                    addEntry(a, { "assets/Right_click.plist", std::string(8 << 20, ' ') });
                });
            },
            "Right_click.plist", AssetError::TooLarge, "would inflate" },
        { "an entry named ../x.png",
            [](const std::string& p) {
                // The entry is still there but under another name, so bg.png itself is missing,
                // while the line is about the new name.
                editArchive(p, [](zip_t* a) {
                    zip_file_rename(
                        a, std::uint64_t(zip_name_locate(a, "assets/bg.png", 0)), "assets/../bg.png", 0);
                });
            },
            "bg.png", AssetError::Missing, "has an entry named \"assets/../bg.png\", which reaches outside" },
        { "a folder where a file should be",
            [](const std::string& p) {
                editArchive(p, [](zip_t* a) {
                    // The file has to go first: the folder's name ends in a slash, so both could
                    // stand side by side and bg.png would still be read.
                    zip_delete(a, std::uint64_t(zip_name_locate(a, "assets/bg.png", 0)));
                    zip_dir_add(a, "assets/bg.png", 0);
                });
            },
            "bg.png", AssetError::Unreadable, "the entry assets/bg.png is a folder" },
    };
    TempAssets folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::string path = folder.root() + "/damaged.zip";
        // Every case uses the same path, so the damaged copy of the case before must be
        // overwritten.
        fs::copy_file(good, path, fs::copy_options::overwrite_existing);
        c.damage(path);
        {
            RecordingLog log;
            ArchiveAssets assets(path, "assets/", PrefixRule::AsGiven, &log);
            // The second read must fail in the same way without adding a line.
            for (int twice = 0; twice < 2; ++twice) {
                AssetBytes bytes = assets.read(c.read);
                ASSERT_FALSE(bytes.ok());
                EXPECT_EQ(bytes.error(), c.error);
            }
            ASSERT_EQ(log.lines.size(), 1u) << (log.lines.empty() ? "" : log.lines.back());
            EXPECT_NE(log.lines[0].find(c.line), std::string::npos) << log.lines[0];
        }

        // The game runs on the damaged archive: into level 1, a find, a particle effect.
        driver::DriverOptions options;
        options.assetRoot = path;
        driver::Driver game(options);
        game.start();
        // Two taps lead from the title into level 1, each with a wait for the scene to change; the
        // third is the find.
        game.tap(482, 229);
        game.wait(1.5);
        game.tap(150, 456);
        game.wait(1.5);
        game.tap(975, 353);
        game.wait(1.0);
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // text begins.
        EXPECT_EQ(game.stateText().rfind("scene=LevelScene1 ", 0), 0u) << game.stateText();
        long said = 0;
        for (const std::string& line : game.trace().lines())
            said += line.find(c.line) != std::string::npos;
        // At most one, not exactly one: the game need not log this line, but it must not repeat
        // it.
        EXPECT_LE(said, 1);
    }
}

}
