// Where each entry of a zip archive keeps its bytes, read from the archive's end records and
// central directory by our own code, before the zip library is given the archive: so that the
// number of entries is bounded before anything is built for them, and so that entries whose
// bytes overlap (one stream of data behind many names) are known. Reads through a function that
// fills a buffer from an offset; works the same on a file and on bytes in memory.
#pragma once

#include "result.h"
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Fills the span from the offset; false when that many bytes are not there.
using ZipBytesAt = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> into)>;

struct ZipEntrySpan {
    std::string name; // raw, as the central directory holds it
    std::uint64_t compressedSize { 0 };
    std::uint64_t size { 0 };
    std::uint64_t begin { 0 }; // the entry's local header
    std::uint64_t end { 0 }; // just past its data
    bool overlaps { false }; // shares bytes with another entry or with the central directory
};

struct ZipLayout {
    std::uint64_t count { 0 }; // the entries the end record states
    std::vector<ZipEntrySpan> entries; // in directory order
};

// The layout of the archive of `archiveSize` bytes, or why it could not be read; an archive
// stating more than `largestCount` entries is not read further (the problem says how many it stated).
Result<ZipLayout> readZipLayout(const ZipBytesAt& at, std::uint64_t archiveSize, std::uint64_t largestCount);

}
