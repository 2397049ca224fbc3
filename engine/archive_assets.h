// Asset files inside one zip archive (an app package), read by name under a prefix. The archive
// is opened once, when the source is made; its entries are listed then, by the same name rule as
// a folder's (engine/asset_name.h), so an entry whose name could reach outside is never found.
// Stored and deflated entries are read; a read never holds more than the entry's stated size
// plus one byte, and an entry stated larger than the cap, or than `largestRatio` times its
// stored size (a zip bomb), is refused before it is inflated. An entry that turns out shorter
// or longer than it says, that fails its checksum or does not inflate is unreadable.
//
// What is wrong with the archive or an entry is said once, as a line to the given log sink, the
// first time a read meets it; the read itself comes back as a missing or unreadable asset. An
// archive that cannot be opened at all is an empty one. Not safe to share between threads.
#pragma once

#include "services.h"
#include <cstddef>
#include <cstdint>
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

class ArchiveAssets final : public AssetSource {
public:
    static constexpr std::size_t defaultLargestEntry = std::size_t(64) << 20;
    static constexpr std::uint64_t largestRatio = 200;

    // The archive in the file at `path`. `log` may be null (problems are then not said).
    ArchiveAssets(const std::string& path, std::string prefix, PrefixRule rule, LogSink* log,
        std::size_t largestEntry = defaultLargestEntry);
    // The archive held in `bytes` (kept for the life of the source); `label` names it in lines.
    ArchiveAssets(std::vector<std::uint8_t> bytes, std::string label, std::string prefix, PrefixRule rule,
        LogSink* log, std::size_t largestEntry = defaultLargestEntry);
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
    void list(PrefixRule rule);
    AssetBytes load(std::string_view name, std::size_t limit, Reach reach);
    // Says `line` once (by `key`), then gives `error`.
    AssetBytes refuse(const std::string& key, const std::string& line, AssetError error);
    void sayPending();

    std::string m_label;
    std::string m_prefix;
    LogSink* m_log;
    std::size_t m_largestEntry;
    std::vector<std::uint8_t> m_bytes; // the archive, when it came as bytes
    zip* m_archive { nullptr };
    std::string m_openProblem;
    std::map<std::string, Entry, std::less<>> m_entries; // by name under the prefix
    std::vector<std::string> m_pending; // what the listing found, said at the first read
    std::set<std::string, std::less<>> m_said;
};

}
