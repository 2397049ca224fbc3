/*
 * Finds a zip's central directory from the end of the archive and works out where each entry's
 * local header begins and its data ends. findDirectory gives the entry count and the directory's
 * place; readZipLayout checks these before it allocates, then walks the records in order, with
 * widen replacing 32-bit values that are all ones. markOverlaps comes last because it needs the
 * ends of all entries. Lengths are compared with the bytes at hand before little is called, as it
 * does no bounds check itself.
 */
#include "engine/zip_layout.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

// Signatures as little reads them: the stored bytes 50 4b 05 06 give 0x06054b50.
constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t end64Signature = 0x06064b50;
constexpr std::uint32_t locator64Signature = 0x07064b50;
constexpr std::uint32_t centralSignature = 0x02014b50;
constexpr std::uint32_t localSignature = 0x04034b50;
// The fixed part of each record; names, extra fields and comments come on top.
constexpr std::size_t endBytes = 22;
constexpr std::size_t locatorBytes = 20;
constexpr std::size_t end64Bytes = 56;
constexpr std::size_t centralBytes = 46;
constexpr std::size_t localBytes = 30;

std::uint64_t little(std::span<const std::uint8_t> b, std::size_t at, int bytes)
{
    // Starts at the highest byte, so the bytes 34 12 give 0x12 and then 0x1234. The caller must
    // make sure that `at + bytes` stays inside the span.
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + std::size_t(i)];
    return v;
}

struct Directory {
    std::uint64_t count { 0 };
    std::uint64_t begin { 0 };
    std::uint64_t size { 0 };
};

Problem failed(std::string problem)
{
    return { std::move(problem) };
}

// The end record, searched back from the end over the longest comment a zip can carry.
bool findDirectory(const ZipBytesAt& at, std::uint64_t archiveSize, Directory& found)
{
    if (archiveSize < endBytes)
        return false;
    // The comment's length is a 16-bit field, so at most 22 + 65,535 bytes are read; a shorter
    // archive is read from offset 0.
    std::uint64_t from = archiveSize - std::min<std::uint64_t>(archiveSize, endBytes + 0xffff);
    std::vector<std::uint8_t> tail(std::size_t(archiveSize - from));
    if (!at(from, tail))
        return false;
    // The decrement in the test makes the first `i` tail.size() - 22, the last place a whole
    // record fits. A tail of 22 bytes starts at 1 and tests only 0.
    for (std::size_t i = tail.size() - endBytes + 1; i-- > 0;) {
        if (little(tail, i, 4) != endSignature)
            continue;
        // Directory's order is count, begin, size, but the record stores the size (12) before the
        // offset (16).
        found = { little(tail, i + 10, 2), little(tail, i + 16, 4), little(tail, i + 12, 4) };
        bool wide = found.count == 0xffff || found.begin == 0xffffffff || found.size == 0xffffffff;
        std::uint64_t end = from + i;
        if (!wide)
            return true;
        // A Zip64 archive: the locator just before the end record names the wider end record.
        std::uint8_t locator[locatorBytes];
        std::uint8_t record[end64Bytes];
        // Without one, the values are taken as they stand (65,535 entries fill the field exactly).
        if (end < locatorBytes || !at(end - locatorBytes, locator)
            || little(locator, 0, 4) != locator64Signature)
            return true;
        std::uint64_t recordAt = little(locator, 8, 8);
        // Once a locator is found, a bad wide record fails the archive instead of falling back to
        // the narrow values. Comparing recordAt first keeps the subtraction from wrapping.
        if (recordAt > archiveSize || archiveSize - recordAt < end64Bytes || !at(recordAt, record)
            || little(record, 0, 4) != end64Signature)
            return false;
        found = { little(record, 32, 8), little(record, 48, 8), little(record, 40, 8) };
        return true;
    }
    return false;
}

// The Zip64 extra field's values, for those of the fixed fields that are all ones.
void widen(std::span<const std::uint8_t> extra, ZipEntrySpan& entry, bool wideSize, bool wideCompressed,
    bool wideOffset)
{
    // Each block is a 2-byte id, a 2-byte length and that many bytes of data; a block that runs
    // past the field ends the search.
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        std::size_t length = std::size_t(little(extra, at + 2, 2));
        if (at + 4 + length > extra.size())
            return;
        if (little(extra, at, 2) == 0x0001) {
            std::size_t v = at + 4;
            auto next = [&](std::uint64_t& field, bool wide) {
                // The block holds values only for the fields that are all ones, in a fixed order,
                // so `v` moves on only when one is taken. If just the compressed size and offset
                // are wide, they come from its bytes 0 to 7 and 8 to 15. A value that is not there
                // leaves the field unchanged.
                if (wide && v + 8 <= at + 4 + length) {
                    field = little(extra, v, 8);
                    v += 8;
                }
            };
            next(entry.size, wideSize);
            next(entry.compressedSize, wideCompressed);
            next(entry.begin, wideOffset);
            return;
        }
        at += 4 + length;
    }
}

// Marks each entry whose bytes meet another's, or the directory's.
void markOverlaps(
    std::vector<ZipEntrySpan>& entries, std::uint64_t directoryBegin, std::uint64_t directoryEnd)
{
    // Sorts indices rather than entries, so that the layout keeps directory order.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(
        order.begin(), order.end(), [&](auto a, auto b) { return entries[a].begin < entries[b].begin; });
    std::uint64_t reach = 0; // the furthest end seen so far
    std::size_t reacher = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        ZipEntrySpan& e = entries[order[k]];
        // Comparing with the furthest end, not the previous entry's, catches an entry inside a
        // long one: with 0-100, 20-30 and 50-60, the third meets the first although it begins
        // after the second ends. Ends are exclusive, so entries that merely touch are not marked.
        if (k > 0 && e.begin < reach) {
            e.overlaps = true;
            entries[reacher].overlaps = true;
        }
        if (e.begin < directoryEnd && e.end > directoryBegin)
            e.overlaps = true;
        if (k == 0 || e.end > reach) {
            reach = e.end;
            reacher = order[k];
        }
    }
}

}

Result<ZipLayout> readZipLayout(const ZipBytesAt& at, std::uint64_t archiveSize, std::uint64_t largestCount)
{
    Directory directory;
    if (!findDirectory(at, archiveSize, directory))
        return failed("no end of central directory record found");
    if (directory.count > largestCount)
        return failed("it lists " + std::to_string(directory.count) + " entries, more than "
            + std::to_string(largestCount));
    // Testing begin first keeps the subtraction from wrapping, and the pair of tests limits the
    // buffer allocated next to the archive's size.
    if (directory.begin > archiveSize || directory.size > archiveSize - directory.begin)
        return failed("the central directory lies past the end of the file");
    std::vector<std::uint8_t> bytes(std::size_t(directory.size));
    if (!at(directory.begin, bytes))
        return failed("the central directory cannot be read");

    ZipLayout layout;
    layout.count = directory.count;
    std::size_t o = 0;
    // On success there are exactly `count` entries; directory bytes left after the last one are
    // ignored.
    for (std::uint64_t i = 0; i < directory.count; ++i) {
        if (bytes.size() - o < centralBytes || little(bytes, o, 4) != centralSignature)
            return failed("the central directory ends before its last entry");
        std::size_t nameLength = std::size_t(little(bytes, o + 28, 2));
        std::size_t extraLength = std::size_t(little(bytes, o + 30, 2));
        std::size_t commentLength = std::size_t(little(bytes, o + 32, 2));
        // The test above guarantees the fixed part, so this subtraction cannot wrap, and `o` never
        // passes the end of the buffer.
        if (bytes.size() - o - centralBytes < nameLength + extraLength + commentLength)
            return failed("the central directory ends before its last entry");
        ZipEntrySpan e;
        e.name.assign(reinterpret_cast<const char*>(&bytes[o + centralBytes]), nameLength);
        e.compressedSize = little(bytes, o + 20, 4);
        e.size = little(bytes, o + 24, 4);
        e.begin = little(bytes, o + 42, 4);
        // The three flags are worked out before the call, so widening one field cannot change
        // whether another counts as wide.
        widen(std::span(bytes).subspan(o + centralBytes + nameLength, extraLength), e, e.size == 0xffffffff,
            e.compressedSize == 0xffffffff, e.begin == 0xffffffff);
        // The data follows the local header, whose name and extra field may differ in length.
        std::uint8_t local[localBytes];
        if (e.begin > archiveSize || archiveSize - e.begin < localBytes || !at(e.begin, local)
            || little(local, 0, 4) != localSignature)
            return failed("the entry " + std::to_string(i) + " has no local header where it says");
        std::uint64_t header = localBytes + little(local, 26, 2) + little(local, 28, 2);
        // A local header at 1000 with an 8-byte name, a 28-byte extra field and 500 bytes of data
        // ends at 1000 + 66 + 500 = 1566. The cap keeps a huge stated size from wrapping the sum.
        e.end = e.begin + header + std::min(e.compressedSize, archiveSize);
        layout.entries.push_back(std::move(e));
        o += centralBytes + nameLength + extraLength + commentLength;
    }
    markOverlaps(layout.entries, directory.begin, directory.begin + directory.size);
    return layout;
}

}
