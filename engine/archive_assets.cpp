/*
 * Serves asset files by name out of one zip archive, held in a file or in memory. Both
 * constructors go through open, which accepts the archive only if readZipLayout and libzip agree
 * on its entries, and then list, which maps names to entry indexes. That index also ties m_spans
 * and m_charged to libzip's numbering. A read ends in load, where checks and a charge against the
 * shared total come before any inflating. Problems found while listing wait in m_pending for the
 * first read; later ones go out through refuse.
 */
#include "engine/archive_assets.h"

#include "engine/asset_name.h"
#include "engine/quoted_text.h"
#include "engine/zip_library.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// libzip's functions; called only once an archive is open, which means the library was had.
const ZipCalls& zip()
{
    // Dereferenced without a check: open returns early when the library is absent, and the other
    // callers need a non-null m_archive.
    return *zipLibrary().ifOk();
}

std::string errorText(int code)
{
    zip_error_t error;
    zip().zip_error_init_with_code(&error, code);
    // Copied into a string before zip_error_fini, which frees the text that zip_error_strerror
    // points to.
    std::string text = zip().zip_error_strerror(&error);
    zip().zip_error_fini(&error);
    return text;
}

// An entry opened for reading, closed when it goes.
class OpenEntry {
public:
    OpenEntry(zip_t* archive, std::uint64_t index)
        : m_file(zip().zip_fopen_index(archive, index, 0))
    {
    }
    ~OpenEntry()
    {
        if (m_file)
            zip().zip_fclose(m_file);
    }
    // A copy would close the same handle twice.
    OpenEntry(const OpenEntry&) = delete;
    OpenEntry& operator=(const OpenEntry&) = delete;
    [[nodiscard]] zip_file_t* get() const { return m_file; }

private:
    zip_file_t* m_file;
};

// The layout of the archive in a file, read through a descriptor of its own.
Result<ZipLayout> readFileLayout(const std::string& path, std::uint64_t largestCount)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info { };
    // This starting value is what a folder, device or pipe ends up with, since neither branch
    // below runs for it.
    Result<ZipLayout> layout = Problem { "it is not a plain file" };
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        layout = Problem { std::strerror(errno) };
    } else if (S_ISREG(info.st_mode)) {
        // Fills the whole of `into` or fails. pread may give fewer bytes than asked, so it loops;
        // 0 means the file ends early, which counts as failure.
        auto at = [fd](std::uint64_t offset, std::span<std::uint8_t> into) {
            std::size_t got = 0;
            while (got < into.size()) {
                ssize_t n = ::pread(fd, into.data() + got, into.size() - got, off_t(offset + got));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return false;
                got += std::size_t(n);
            }
            return true;
        };
        layout = readZipLayout(at, std::uint64_t(info.st_size), largestCount);
    }
    // The descriptor is also open when fstat was what failed, so this runs on every path, and only
    // after readZipLayout has finished using `at`.
    if (fd >= 0)
        ::close(fd);
    return layout;
}

}

ArchiveAssets::ArchiveAssets(
    const std::string& path, std::string prefix, PrefixRule rule, LogSink* log, ArchiveLimits limits)
    : m_label(path)
    , m_prefix(std::move(prefix))
    , m_log(log)
    , m_limits(limits)
{
    open(readFileLayout(path, m_limits.largestCount), [&]() -> Result<zip_t*> {
        int code = 0;
        zip_t* archive = zip().zip_open(path.c_str(), ZIP_RDONLY, &code);
        if (!archive)
            return Problem { errorText(code) };
        return archive;
    });
    // Runs even after a failed open, since it is list that queues the line saying why.
    list(rule);
}

ArchiveAssets::ArchiveAssets(std::vector<std::uint8_t> bytes, std::string label, std::string prefix,
    PrefixRule rule, LogSink* log, ArchiveLimits limits)
    : m_label(std::move(label))
    , m_prefix(std::move(prefix))
    , m_log(log)
    , m_limits(limits)
    , m_bytes(std::move(bytes))
{
    auto at = [this](std::uint64_t offset, std::span<std::uint8_t> into) {
        // Written as a subtraction so that a huge offset cannot wrap round: with 100 bytes held,
        // offset 90 and 20 wanted, 100 - 90 = 10 is less than 20 and the read fails. The first
        // test keeps the subtraction from going below zero.
        if (offset > m_bytes.size() || m_bytes.size() - offset < into.size())
            return false;
        std::copy_n(m_bytes.begin() + std::ptrdiff_t(offset), into.size(), into.begin());
        return true;
    };
    open(readZipLayout(at, m_bytes.size(), m_limits.largestCount), [&]() -> Result<zip_t*> {
        zip_error_t error;
        zip().zip_error_init(&error);
        zip_t* archive = nullptr;
        // The 0 tells libzip not to free the buffer. It reads straight from m_bytes, which must
        // therefore stay unchanged until the archive is discarded.
        zip_source_t* source = zip().zip_source_buffer_create(m_bytes.data(), m_bytes.size(), 0, &error);
        if (source) {
            // On success the archive owns the source; on failure it is still ours to free.
            archive = zip().zip_open_from_source(source, ZIP_RDONLY, &error);
            if (!archive)
                zip().zip_source_free(source);
        }
        Result<zip_t*> opened
            = archive ? Result<zip_t*>(archive) : Problem { zip().zip_error_strerror(&error) };
        zip().zip_error_fini(&error);
        return opened;
    });
    list(rule);
}

ArchiveAssets::~ArchiveAssets()
{
    // Runs before the members are destroyed, so m_bytes still exists while libzip lets go of it.
    if (m_archive)
        zip().zip_discard(m_archive);
}

void ArchiveAssets::open(Result<ZipLayout> read, const std::function<Result<zip_t*>()>& openZip)
{
    // Comes first because openZip calls through zip(), which needs the library.
    if (!zipLibrary().ifOk()) {
        m_openProblem = zipLibrary().problem();
        return;
    }
    if (!read.ok()) {
        m_openProblem = read.problem();
        return;
    }
    Result<zip_t*> opened = openZip();
    if (!opened.ok()) {
        m_openProblem = opened.problem();
        return;
    }
    m_archive = opened.value();
    ZipLayout& layout = read.value();
    // libzip must list what our reading found, entry by entry: else the file changed between
    // the two readings, and what is known of its layout is not known of what libzip reads.
    bool same = zip().zip_get_num_entries(m_archive, 0) == zip_int64_t(layout.entries.size());
    for (std::size_t i = 0; same && i < layout.entries.size(); ++i) {
        // The raw flag gives the name's bytes as stored, without conversion to UTF-8, which could
        // make equal names differ.
        const char* name = zip().zip_get_name(m_archive, i, ZIP_FL_ENC_RAW);
        same = name && layout.entries[i].name == name;
    }
    if (!same) {
        zip().zip_discard(m_archive);
        // A null m_archive is what marks the source as unopened, and it keeps the destructor from
        // discarding twice.
        m_archive = nullptr;
        m_openProblem = "it changed while it was being opened";
        return;
    }
    m_spans = std::move(layout.entries);
    m_charged.assign(m_spans.size(), 0);
}

void ArchiveAssets::list(PrefixRule rule)
{
    if (!m_archive) {
        m_pending.push_back("assets: cannot open the archive " + shownName(m_label) + " (" + m_openProblem
            + "); every asset is missing");
        return;
    }
    std::vector<std::string> names;
    names.reserve(m_spans.size());
    for (ZipEntrySpan& span : m_spans)
        names.push_back(std::move(span.name)); // kept once, here
    // This rule overwrites the prefix the caller gave. One entry "assets/a.png" is enough to
    // choose "assets/", and a top-level "b.txt" is then skipped.
    if (rule == PrefixRule::AssetsFolderIfPresent)
        m_prefix = std::any_of(names.begin(), names.end(), [](auto& n) { return n.starts_with("assets/"); })
            ? "assets/"
            : "";
    std::size_t unsafe = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string_view name = names[i];
        if (!name.starts_with(m_prefix))
            continue;
        name.remove_prefix(m_prefix.size());
        // Folders stay in the map so that load can tell a folder from a missing name:
        // "assets/img/" becomes "img", marked as a directory.
        bool directory = name.ends_with('/');
        if (directory)
            name.remove_suffix(1);
        if (name.empty())
            continue; // the prefix's own folder
        // Tested after the prefix is cut off, because that can expose a leading slash: "assets//x"
        // leaves "/x", which is refused.
        if (!isSafeAssetName(name)) {
            if (++unsafe <= unsafeNamesSaid)
                m_pending.push_back("assets: " + shownName(m_label) + " has an entry named "
                    + quoted(names[i]) + ", which reaches outside the assets; it is left out");
            continue;
        }
        // A name listed twice is read from its first entry.
        m_entries.emplace(std::string(name), Entry { std::uint64_t(i), directory });
    }
    // With 8 such names, five get a line each and this one reports 3 more.
    if (unsafe > unsafeNamesSaid)
        m_pending.push_back("assets: " + shownName(m_label) + ": " + std::to_string(unsafe - unsafeNamesSaid)
            + " more names left out");
}

std::vector<std::string> ArchiveAssets::names() const
{
    std::vector<std::string> out;
    for (const auto& [name, entry] : m_entries)
        if (!entry.directory)
            out.push_back(name);
    return out;
}

void ArchiveAssets::sayPending()
{
    if (m_pending.empty())
        return;
    if (m_log)
        for (const std::string& line : m_pending)
            m_log->logLine(line);
    m_pending.clear();
}

AssetBytes ArchiveAssets::refuse(const std::string& key, const std::string& line, AssetError error)
{
    // The key alone decides repetition, so a second, different problem under the same key is not
    // logged; the error is still returned each time.
    if (m_log && m_said.insert(key).second)
        m_log->logLine(line);
    return error;
}

AssetBytes ArchiveAssets::read(std::string_view name)
{
    // A whole read does not use the limit passed here; load compares the entry's stated size with
    // m_limits itself.
    return load(name, m_limits.largestEntry, Reach::Whole);
}

AssetBytes ArchiveAssets::readPrefix(std::string_view name, std::size_t bytes)
{
    return load(name, std::min(bytes, m_limits.largestEntry), Reach::Prefix);
}

AssetBytes ArchiveAssets::load(std::string_view name, std::size_t limit, Reach reach)
{
    sayPending();
    if (!isSafeAssetName(name))
        return AssetError::UnsafeName;
    auto found = m_entries.find(name);
    // When the archive did not open the map is empty, so every read stops by here, before
    // m_archive or m_spans is used.
    if (found == m_entries.end())
        return AssetError::Missing;
    std::string entryName = m_prefix + std::string(name);
    std::string what = "assets: " + shownName(m_label) + ": the entry " + shownName(entryName);
    const std::uint64_t index = found->second.index;
    if (found->second.directory)
        return refuse(entryName, what + " is a folder, not a file", AssetError::Unreadable);
    if (m_spans[index].overlaps)
        return refuse(entryName,
            what + " shares its bytes with another entry or with the archive's directory",
            AssetError::Unreadable);

    zip_stat_t info;
    zip().zip_stat_init(&info);
    if (zip().zip_stat_index(m_archive, index, 0, &info) != 0)
        return refuse(entryName, what + " cannot be read (" + zip().zip_strerror(m_archive) + ")",
            AssetError::Unreadable);
    // libzip sets a bit in `valid` for each field it filled in; the others must not be relied on.
    constexpr auto needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((info.valid & needed) != needed)
        return refuse(entryName, what + " does not say its size", AssetError::Unreadable);
    // The overlap verdict was worked out from our own reading, so it holds only if libzip sees the
    // same compressed size.
    if (info.comp_size != m_spans[index].compressedSize)
        return refuse(entryName, what + " is not where the archive's directory said", AssetError::Unreadable);
    if ((info.valid & ZIP_STAT_ENCRYPTION_METHOD) && info.encryption_method != ZIP_EM_NONE)
        return refuse(entryName, what + " is encrypted", AssetError::Unreadable);
    if (info.comp_method != ZIP_CM_STORE && info.comp_method != ZIP_CM_DEFLATE)
        return refuse(entryName,
            what + " is compressed by a method other than deflate (" + std::to_string(info.comp_method) + ")",
            AssetError::Unreadable);
    // The stated size decides before anything is inflated; the read below holds it to that.
    if (info.size > m_limits.largestEntry)
        return refuse(entryName,
            what + " says it holds " + std::to_string(info.size) + " bytes, more than "
                + std::to_string(m_limits.largestEntry),
            AssetError::TooLarge);
    // Stored entries are exempt, as they do not grow. For example, 10,485,760 bytes deflated to
    // 50,000 exceed 200 x 50,000 = 10,000,000 and are refused, while 60,000 would allow
    // 12,000,000. The max lets a compressed size of 0 count as 1.
    if (info.comp_method == ZIP_CM_DEFLATE && info.size > ratioFrom
        && info.size > largestRatio * std::max<std::uint64_t>(info.comp_size, 1))
        return refuse(entryName,
            what + " would inflate " + std::to_string(info.comp_size) + " bytes to "
                + std::to_string(info.size) + ", more than " + std::to_string(largestRatio)
                + " times as many",
            AssetError::TooLarge);
    std::size_t size = std::size_t(info.size);
    std::uint64_t reads = reach == Reach::Whole ? size : std::min(size, limit);
    // Only bytes beyond the furthest read so far are charged. A 1,000-byte prefix of a 5,000-byte
    // entry costs 1,000, a whole read after it 4,000, and further reads nothing.
    std::uint64_t charge = reads > m_charged[index] ? reads - m_charged[index] : 0;
    // m_inflated grows only after this test, so it never passes largestTotal and the subtraction
    // cannot wrap.
    if (charge > m_limits.largestTotal - m_inflated)
        return refuse("the archive's total",
            "assets: " + shownName(m_label) + ": reading " + shownName(entryName)
                + " would take the bytes inflated from the archive past "
                + std::to_string(m_limits.largestTotal) + "; what would go past it is refused",
            AssetError::TooLarge);
    // Charged before the entry is opened, so a read that fails below keeps its charge.
    m_inflated += charge;
    m_charged[index] += charge;

    OpenEntry file(m_archive, index);
    if (!file.get())
        return refuse(entryName, what + " cannot be opened (" + zip().zip_strerror(m_archive) + ")",
            AssetError::Unreadable);
    // A whole read asks for one byte more than the entry says it has, so that reaching the end
    // (and with it the checksum) is seen and a longer entry is told apart.
    std::size_t want = reach == Reach::Whole ? size + 1 : std::min(size, limit);
    std::vector<std::uint8_t> bytes(want);
    std::size_t got = 0;
    while (got < want) {
        zip_int64_t n = zip().zip_fread(file.get(), bytes.data() + got, want - got);
        // A checksum mismatch also arrives here, as a negative count once the end of the data is
        // reached.
        if (n < 0)
            return refuse(entryName, what + " is damaged (" + zip().zip_file_strerror(file.get()) + ")",
                AssetError::Unreadable);
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    // For a stated size of 10, 11 bytes are asked for: getting 11 means the entry is longer,
    // getting 7 that it is shorter. A prefix read skips this test and may come back short.
    if (reach == Reach::Whole && got != size)
        return refuse(entryName,
            what + " says it holds " + std::to_string(size) + " bytes but holds "
                + (got > size ? "more" : std::to_string(got)),
            AssetError::Unreadable);
    bytes.resize(got);
    return bytes;
}

}
