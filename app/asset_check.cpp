#include "app/asset_check.h"

#include "content/asset_names.h"
#include "engine/asset_location.h"
#include "engine/particles/definition.h"
#include "engine/particles/payload.h"
#include "engine/png_info.h"
#include <cstdio>
#include <memory>
#include <string_view>

namespace app {

namespace {

bool looksLikeWav(std::string_view b)
{
    return b.size() >= 44 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE";
}

bool looksLikeMp3(std::string_view b)
{
    if (b.size() >= 10 && b.substr(0, 3) == "ID3")
        return true;
    // An MPEG audio frame header: 11 sync bits set.
    return b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF
        && (static_cast<unsigned char>(b[1]) & 0xE0) == 0xE0;
}

std::string problemWith(const content::AssetEntry& entry, const engine::AssetBytes& bytes)
{
    switch (entry.kind) {
    case content::AssetKind::Picture:
        if (!engine::readPngSize(bytes.bytes()))
            return "is not a readable PNG picture";
        return {};
    case content::AssetKind::Music:
    case content::AssetKind::Effect:
        if (entry.name.ends_with(".wav"))
            return looksLikeWav(bytes.text()) ? std::string() : "is not a WAV sound";
        return looksLikeMp3(bytes.text()) ? std::string() : "is not an MP3 sound";
    case content::AssetKind::ParticleDefinition:
        return {}; // checked with the texture it names, below
    }
    return {};
}

// A particle definition must parse, and its texture must be there: the file it names, or else
// the image it carries. Returns the problem, or nothing.
std::string particleProblem(
    engine::AssetSource& assets, const std::string& name, const engine::AssetBytes& bytes)
{
    engine::ParticleDefinition d = engine::parseParticleDefinition(std::as_bytes(bytes.bytes()), name);
    if (d.status != engine::DefinitionStatus::Usable)
        return "is not a particle definition"
            + (d.problems.empty() ? std::string() : " (" + d.problems.front() + ")");
    if (!d.textureFileName.empty()) {
        auto slash = name.rfind('/');
        std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
        engine::AssetBytes head = assets.readPrefix(folder + d.textureFileName, engine::pngHeaderBytes);
        if (head.ok() && engine::readPngSize(head.bytes()))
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

// Keeps what an archive source says is wrong with it, among the problems.
class ProblemLines final : public engine::LogSink {
public:
    explicit ProblemLines(std::vector<std::string>& problems)
        : m_problems(problems)
    {
    }
    void logLine(std::string_view line) override { m_problems.emplace_back(line); }

private:
    std::vector<std::string>& m_problems;
};

}

std::vector<std::string> checkAssets(const std::string& location)
{
    // Read the way the game reads: through the same source, with its name rule and size cap.
    std::vector<std::string> problems;
    ProblemLines lines(problems);
    std::unique_ptr<engine::AssetSource> source = engine::openAssetLocation(location, &lines);
    engine::AssetSource& assets = *source;
    for (const auto& entry : content::assetCatalogue()) {
        engine::AssetBytes bytes = assets.read(entry.name);
        if (!bytes.ok()) {
            if (bytes.error() == engine::AssetError::Missing)
                problems.push_back("missing asset: " + entry.name);
            else
                problems.push_back("broken asset: " + entry.name + " is "
                    + std::string(engine::assetErrorText(bytes.error())));
            continue;
        }
        std::string problem = entry.kind == content::AssetKind::ParticleDefinition
            ? particleProblem(assets, entry.name, bytes)
            : problemWith(entry, bytes);
        if (!problem.empty())
            problems.push_back("broken asset: " + entry.name + " " + problem);
    }
    return problems;
}

int runAssetCheck(const std::string& location)
{
    auto problems = checkAssets(location);
    for (auto& p : problems)
        std::printf("%s\n", p.c_str());
    if (!problems.empty())
        return 1;
    std::printf("assets ok: %zu files\n", content::assetCatalogue().size());
    return 0;
}

}
