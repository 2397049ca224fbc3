#include "app/asset_check.h"

#include "content/asset_names.h"
#include "engine/png_info.h"
#include <cstdio>
#include <cstring>
#include "engine/particles/definition.h"
#include "engine/particles/payload.h"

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
    case content::AssetKind::ParticleDefinition:
        return {}; // checked with the texture it names, below
    }
    return {};
}

bool isPng(const std::string& bytes)
{
    auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return engine::readPngSize({ data, bytes.size() }).has_value();
}

// A particle definition must parse, and its texture must be there: the file it names, or else
// the image it carries. Returns the problem, or nothing.
std::string particleProblem(const std::string& dir, const std::string& name, const std::string& bytes)
{
    engine::ParticleDefinition d = engine::parseParticleDefinition(std::as_bytes(std::span(bytes)), name);
    if (d.status != engine::DefinitionStatus::Usable)
        return "is not a particle definition" + (d.problems.empty() ? std::string() : " (" + d.problems.front() + ")");
    if (!d.textureFileName.empty()) {
        auto slash = name.rfind('/');
        std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
        bool safe = d.textureFileName.find("..") == std::string::npos && d.textureFileName.front() != '/';
        auto texture = safe ? engine::readFileBytes(dir + "/" + folder + d.textureFileName) : std::nullopt;
        if (texture && isPng(*texture))
            return {};
        if (d.textureImageData.empty())
            return "names the texture " + d.textureFileName + ", which is missing or not a PNG";
    }
    if (!d.textureImageData.empty()) {
        engine::EmbeddedImage image = engine::decodeEmbeddedImage(d.textureImageData);
        if (!image.ok())
            return "carries a texture that does not decode: " + image.problem;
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
        std::string problem = entry.kind == content::AssetKind::ParticleDefinition
            ? particleProblem(dir, entry.name, *bytes)
            : problemWith(entry, *bytes);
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
