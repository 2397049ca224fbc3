/*
 * Writes pack files and records each name as written or failed instead of stopping at an error.
 */
#include "pack_writer.h"

#include "webp_rounding.h"

#include <cstdio>

namespace assetgen {

void PackWriter::png(std::string_view name, const Image& image)
{
    if (image.save(path(name)))
        written_.emplace(name);
    else
        failures_.emplace_back(name);
}

void PackWriter::roundedPng(std::string_view name, Image& image)
{
    if (roundThroughWebp(image))
        png(name, image);
    else
        failures_.emplace_back(name);
}

void PackWriter::bytes(std::string_view name, const std::string& data)
{
    std::FILE* f = std::fopen(path(name).c_str(), "wb");
    const bool ok = f && std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // Closing flushes buffered data, so a full disk may show only here; an unopened file goes to
    // the last branch, as does a short write once closed.
    if (f && std::fclose(f) != 0)
        failures_.emplace_back(name);
    else if (ok)
        written_.emplace(name);
    else
        failures_.emplace_back(name);
}

}
