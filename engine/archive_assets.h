// Asset files inside one zip archive (an app package), read by name under a prefix. The archive
// is opened once, when the source is made: its directory is first read by our own code
// (engine/zip_layout.h), so that an archive listing more than `largestCount` entries is refused
// before anything is built for them, and entries whose bytes overlap another's or the directory
// (one stream of data behind many names) are known and refused. Its entries are listed by the
// same name rule as a folder's (engine/asset_name.h), so an entry whose name could reach outside
// is never found. Stored and deflated entries are read; a read never holds more than the entry's
// stated size plus one byte. An entry stated larger than the cap, or, past `ratioFrom` bytes,
// than `largestRatio` times its stored size (a zip bomb), is refused before it is inflated, as is
// one that would take the bytes inflated from the archive past `largestTotal` (each entry
// counted once, however often it is read). An entry that turns out shorter or longer than it
// says, that fails its checksum or does not inflate is unreadable.
//
// What is wrong with the archive or an entry is said once, as a line to the given log sink, the
// first time a read meets it, names and paths quoted where they are not plain; the read itself
// comes back as a missing or unreadable asset. An archive that cannot be opened at all is an
// empty one. Not safe to share between threads.
#pragma once

#include "services.h"
#include "zip_layout.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

// Where the entries are: under the prefix given, or, for a package whose layout is not known,
// under "assets/" when the archive has any entry there and else at its top level.
enum class PrefixRule { AsGiven, AssetsFolderIfPresent };

// How much one archive may make the game hold and work.
struct ArchiveLimits {
    std::size_t largestEntry { std::size_t(64) << 20 }; // bytes of one entry
    // Bytes inflated from the whole archive, each entry counted once: some forty times the
    // game's own pack, four entries at the cap.
    std::uint64_t largestTotal { std::uint64_t(256) << 20 };
    // Entries listed: the most a zip without its 64-bit records holds, far more than the pack's
    // hundred or an app package's few thousand.
    std::uint64_t largestCount { 65535 };
};

class ArchiveAssets final : public AssetSource {
public:
    static constexpr std::uint64_t largestRatio = 200;
    // Below this size an entry is too cheap to inflate for its ratio to mean anything: it costs a
    // few milliseconds and no more memory than a 1024 x 1024 picture, whatever it deflated from,
    // and real files that small deflate far past 200 to 1 (a second of silence, 176,444 bytes,
    // to 236). Past it, an entry more than 200 times its stored size is air made to cost memory.
    static constexpr std::uint64_t ratioFrom = std::uint64_t(4) << 20;
    // Lines naming names that reach outside: the first few, then how many more were left out.
    static constexpr std::size_t unsafeNamesSaid = 5;

    // The archive in the file at `path`. `log` may be null (problems are then not said).
    ArchiveAssets(const std::string& path, std::string prefix, PrefixRule rule, LogSink* log,
        ArchiveLimits limits = {});
    // The archive held in `bytes` (kept for the life of the source); `label` names it in lines.
    ArchiveAssets(std::vector<std::uint8_t> bytes, std::string label, std::string prefix, PrefixRule rule,
        LogSink* log, ArchiveLimits limits = {});
    ~ArchiveAssets() override;
    ArchiveAssets(const ArchiveAssets&) = delete;
    ArchiveAssets& operator=(const ArchiveAssets&) = delete;

    // Whether the archive opened; when not, every read is a missing asset.
    [[nodiscard]] bool opened() const { return m_archive != nullptr; }
    // Why it did not open; empty when it did.
    [[nodiscard]] const std::string& openProblem() const { return m_openProblem; }
    [[nodiscard]] const std::string& prefix() const { return m_prefix; }
    // The names found under the prefix (files only), in order.
    [[nodiscard]] std::vector<std::string> names() const;

    AssetBytes read(std::string_view name) override;
    AssetBytes readPrefix(std::string_view name, std::size_t bytes) override;

private:
    enum class Reach { Whole, Prefix };
    struct Entry {
        std::uint64_t index;
        bool directory;
    };
    // Keeps the layout read, or why it could not be; libzip is then asked by `openZip` only when
    // the layout is sound, and its problem kept when it fails.
    void open(Result<ZipLayout> read, const std::function<Result<zip*>()>& openZip);
    void list(PrefixRule rule);
    AssetBytes load(std::string_view name, std::size_t limit, Reach reach);
    // Says `line` once (by `key`), then gives `error`.
    AssetBytes refuse(const std::string& key, const std::string& line, AssetError error);
    void sayPending();

    std::string m_label;
    std::string m_prefix;
    LogSink* m_log;
    ArchiveLimits m_limits;
    std::vector<std::uint8_t> m_bytes; // the archive, when it came as bytes
    zip* m_archive { nullptr };
    std::string m_openProblem;
    std::vector<ZipEntrySpan> m_spans; // by index, as our own reading of the directory found them
    std::vector<std::uint64_t> m_charged; // by index: bytes counted against the total
    std::uint64_t m_inflated { 0 };
    std::map<std::string, Entry, std::less<>> m_entries; // by name under the prefix
    std::vector<std::string> m_pending; // what the listing found, said at the first read
    std::set<std::string, std::less<>> m_said;
};

}
