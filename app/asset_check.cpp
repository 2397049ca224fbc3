#include "app/asset_check.h"

#include "content/asset_names.h"
#include "engine/png_info.h"
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

namespace app {

namespace {

bool endsWith(const std::string& s, const char* tail)
{
    std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool looksLikeWav(const std::string& b)
{
    return b.size() >= 44 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0;
}

bool looksLikeMp3(const std::string& b)
{
    if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0)
        return true;
    // An MPEG audio frame header: 11 sync bits set.
    return b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && (static_cast<unsigned char>(b[1]) & 0xE0) == 0xE0;
}

std::string problemWith(const content::AssetEntry& entry, const std::string& bytes)
{
    switch (entry.kind) {
    case content::AssetKind::Picture: {
        auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (!engine::readPngSize({ data, bytes.size() }))
            return "is not a readable PNG picture";
        return {};
    }
    case content::AssetKind::Music:
    case content::AssetKind::Effect:
        if (endsWith(entry.name, ".wav"))
            return looksLikeWav(bytes) ? std::string() : "is not a WAV sound";
        return looksLikeMp3(bytes) ? std::string() : "is not an MP3 sound";
    case content::AssetKind::ParticleDefinition: {
        pugi::xml_document doc;
        auto result = doc.load_buffer(bytes.data(), bytes.size());
        if (!result)
            return std::string("is not a particle definition: ") + result.description();
        if (!doc.child("plist").child("dict"))
            return "is not a particle definition: no <plist><dict>";
        return {};
    }
    }
    return {};
}

}

std::vector<std::string> checkAssetFolder(const std::string& dir)
{
    std::vector<std::string> problems;
    for (const auto& entry : content::assetCatalogue()) {
        auto bytes = engine::readFileBytes(dir + "/" + entry.name);
        if (!bytes) {
            problems.push_back("missing asset: " + entry.name);
            continue;
        }
        std::string problem = problemWith(entry, *bytes);
        if (!problem.empty())
            problems.push_back("broken asset: " + entry.name + " " + problem);
    }
    return problems;
}

int runAssetCheck(const std::string& dir)
{
    auto problems = checkAssetFolder(dir);
    for (auto& p : problems)
        std::printf("%s\n", p.c_str());
    if (!problems.empty())
        return 1;
    std::printf("assets ok: %zu files\n", content::assetCatalogue().size());
    return 0;
}

}
