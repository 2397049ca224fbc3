// Writes the files of the pack into the output directory and remembers which names were written,
// so the generator can tell whether the whole catalogue is covered.
#pragma once

#include "draw.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

class PackWriter {
public:
    explicit PackWriter(std::string directory)
        : directory_(std::move(directory))
    {
    }

    void png(std::string_view name, const Image& image);
    // A large opaque picture the page sends as WebP: its pixels rounded through a near-lossless
    // WebP first (webp_rounding.h), then written as PNG.
    void roundedPng(std::string_view name, Image& image);
    void bytes(std::string_view name, const std::string& data);

    const std::set<std::string>& written() const { return written_; }
    // File names that could not be written.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    std::string path(std::string_view name) const { return directory_ + "/" + std::string(name); }
    std::string directory_;
    std::set<std::string> written_;
    std::vector<std::string> failures_;
};

}
