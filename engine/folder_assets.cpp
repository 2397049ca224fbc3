#include "engine/folder_assets.h"

#include "engine/asset_name.h"
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// One read, tried again when a signal cuts it short: the bytes read, 0 at the end, -1 on failure.
ssize_t readOnce(int fd, void* into, std::size_t count)
{
    for (;;) {
        ssize_t n = ::read(fd, into, count);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        // Non-blocking, so that opening a pipe does not wait for a writer; such a file is
        // refused once it is open. Plain files read the same either way.
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    [[nodiscard]] int fd() const { return m_fd; }

private:
    int m_fd;
};

}

FolderAssets::FolderAssets(std::string root, std::size_t largestFile)
    : m_root(std::move(root))
    , m_largestFile(largestFile)
{
}

AssetBytes FolderAssets::read(std::string_view name)
{
    return load(name, m_largestFile, Reach::Whole);
}

AssetBytes FolderAssets::readPrefix(std::string_view name, std::size_t bytes)
{
    return load(name, std::min(bytes, m_largestFile), Reach::Prefix);
}

AssetBytes FolderAssets::load(std::string_view name, std::size_t limit, Reach reach) const
{
    if (!isSafeAssetName(name))
        return AssetError::UnsafeName;
    std::string path = m_root.empty() ? std::string(name) : m_root + "/" + std::string(name);
    // Looked at before it is opened: where opening cannot be made non-blocking (the browser
    // build's file system), opening a pipe would wait for a writer.
    struct stat seen { };
    if (::stat(path.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode))
        return AssetError::Unreadable;
    OpenFile file(path);
    if (file.fd() < 0)
        return errno == ENOENT || errno == ENOTDIR ? AssetError::Missing : AssetError::Unreadable;
    struct stat info { };
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return AssetError::Unreadable;
    auto size = std::size_t(std::max<off_t>(info.st_size, 0));
    if (reach == Reach::Whole && size > limit)
        return AssetError::TooLarge;
    // Read what the file holds by its size, in place; then, since it may have grown meanwhile,
    // on until its end, never past the limit (for a whole read one byte past it, to tell).
    std::vector<std::uint8_t> bytes(std::min(size, limit));
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = readOnce(file.fd(), bytes.data() + got, bytes.size() - got);
        if (n < 0)
            return AssetError::Unreadable;
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    std::size_t most = reach == Reach::Whole && limit < SIZE_MAX ? limit + 1 : limit;
    while (bytes.size() < most) {
        std::uint8_t chunk[4096];
        ssize_t n = readOnce(file.fd(), chunk, std::min(sizeof chunk, most - bytes.size()));
        if (n < 0)
            return AssetError::Unreadable;
        if (n == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    if (reach == Reach::Whole && bytes.size() > limit)
        return AssetError::TooLarge;
    return bytes;
}

}
