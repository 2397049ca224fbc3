#include "app/asset_check.h"

#include "content/asset_names.h"
#include "engine/archive_assets.h"
#include "engine/asset_location.h"
#include "engine/folder_assets.h"
#include "engine/particles/definition.h"
#include "engine/particles/payload.h"
#include "engine/png_info.h"
#include "engine/quoted_text.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#ifdef LETTERHUNT_HAVE_SOUND_CHECK
#include "platform/sdl/sound_check.h"
#endif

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

// The decoders the game's pictures and sounds meet: libpng for both, and the desktop's mixer
// when the program has the desktop back end.
class Decoders {
public:
    [[nodiscard]] engine::Result<> checkSound(const content::AssetEntry& entry, std::string_view bytes) const
    {
        bool wav = entry.name.ends_with(".wav");
        if (wav ? !looksLikeWav(bytes) : !looksLikeMp3(bytes))
            return engine::Problem { wav ? "is not a WAV sound" : "is not an MP3 sound" };
#ifdef LETTERHUNT_HAVE_SOUND_CHECK
        if (!m_sounds.unavailable().empty()) {
            if (!m_saidUnavailable)
                std::fprintf(stderr, "letterhunt: sounds are checked by their headers only: %s\n",
                    m_sounds.unavailable().c_str());
            m_saidUnavailable = true;
            return {};
        }
        auto use
            = entry.kind == content::AssetKind::Music ? desktop::SoundUse::Music : desktop::SoundUse::Effect;
        engine::Result<> plays
            = m_sounds.check({ reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() }, use);
        if (!plays.ok())
            return engine::Problem { (wav ? "is not a playable WAV sound: it "
                                          : "is not a playable MP3 sound: it ")
                + plays.problem() };
#endif
        return {};
    }

private:
#ifdef LETTERHUNT_HAVE_SOUND_CHECK
    desktop::SoundCheck m_sounds;
    mutable bool m_saidUnavailable { false };
#endif
};

engine::Result<> checkKind(
    const content::AssetEntry& entry, const engine::AssetBytes& bytes, const Decoders& decoders)
{
    switch (entry.kind) {
    case content::AssetKind::Picture:
        return engine::checkPngDecodes(bytes.bytes());
    case content::AssetKind::Music:
    case content::AssetKind::Effect:
        return decoders.checkSound(entry, bytes.text());
    case content::AssetKind::ParticleDefinition:
        return {}; // checked with the texture it names, below
    }
    return {};
}

// A particle definition must parse, and its texture must decode: the file it names when that
// is a picture (as the game takes it), or else the image it carries.
engine::Result<> checkParticles(
    engine::AssetSource& assets, const std::string& name, const engine::ParticleDefinition& d)
{
    if (d.status != engine::DefinitionStatus::Usable)
        return engine::Problem { "is not a particle definition"
            + (d.problems.empty() ? std::string() : " (" + d.problems.front() + ")") };
    if (!d.textureFileName.empty()) {
        auto slash = name.rfind('/');
        std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
        std::string file = folder + d.textureFileName;
        engine::AssetBytes head = assets.readPrefix(file, engine::pngHeaderBytes);
        if (head.ok() && engine::readPngSize(head.bytes())) {
            engine::AssetBytes whole = assets.read(file);
            engine::Result<> decodes = whole.ok()
                ? engine::checkPngDecodes(whole.bytes())
                : engine::Problem { std::string(assetErrorText(whole.error())) };
            if (decodes.ok())
                return {};
            return engine::Problem { "names the texture " + engine::shownName(d.textureFileName) + ", which "
                + decodes.problem() };
        }
        if (d.textureImageData.empty())
            return engine::Problem { "names the texture " + engine::shownName(d.textureFileName)
                + ", which is missing or not a PNG" };
    }
    if (!d.textureImageData.empty()) {
        engine::Result<engine::EmbeddedImage> image = engine::decodeEmbeddedImage(d.textureImageData);
        if (!image.ok())
            return engine::Problem { "carries a texture that does not decode: " + image.problem() };
        if (engine::Result<> decodes = engine::checkPngDecodes(image.value().png); !decodes.ok())
            return engine::Problem { "carries a texture that " + decodes.problem() };
    }
    return {};
}

// What a file of a folder is, when reading it failed but it is there.
std::string unreadableFile(const std::string& folder, const std::string& name)
{
    std::string path = folder + "/" + name;
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return std::string("cannot be reached (") + std::strerror(errno) + ")";
    if (S_ISDIR(info.st_mode))
        return "is a directory, not a file";
    if (!S_ISREG(info.st_mode))
        return "is not a plain file (a device, pipe or socket)";
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::string("cannot be opened (") + std::strerror(errno) + ")";
    ::close(fd);
    return "cannot be read";
}

// Whether a location may hold assets; if not, the one line for it.
engine::Result<> checkLocation(const std::string& location)
{
    struct stat info { };
    bool archive = location.ends_with(".zip");
    const std::string shown = engine::shownName(location);
    if (::stat(location.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return engine::Problem { "assets: " + std::string(archive ? "the archive " : "the folder ")
                + shown + " does not exist" };
        return engine::Problem { "assets: " + shown + " cannot be reached (" + std::strerror(errno) + ")" };
    }
    if (S_ISREG(info.st_mode))
        return {}; // an archive: its source says what is wrong with it
    if (!S_ISDIR(info.st_mode))
        return engine::Problem { "assets: " + shown + " is neither a folder nor a zip archive" };
    if (::access(location.c_str(), R_OK | X_OK) != 0)
        return engine::Problem { "assets: the folder " + shown + " cannot be read (" + std::strerror(errno)
            + ")" };
    return {};
}

// The lines for one usable particle definition: each value the game corrects as it loads it
// (the line it logs then), and what is wrong with its texture.
std::vector<std::string> particleLines(
    engine::AssetSource& assets, const std::string& name, const engine::AssetBytes& bytes)
{
    engine::ParticleDefinition d = engine::parseParticleDefinition(std::as_bytes(bytes.bytes()), name);
    std::vector<std::string> lines;
    if (d.status == engine::DefinitionStatus::Usable) {
        for (const std::string& correction : d.problems)
            lines.push_back("broken asset: " + correction);
    }
    if (engine::Result<> usable = checkParticles(assets, name, d); !usable.ok())
        lines.push_back("broken asset: " + name + " " + usable.problem());
    return lines;
}

// The lines for one file of the catalogue, none when it is fine; `folder` is the folder read
// from, if it is one, so that a file there that cannot be read is told apart.
std::vector<std::string> fileProblems(engine::AssetSource& assets, const content::AssetEntry& entry,
    const Decoders& decoders, const std::string* folder)
{
    engine::AssetBytes bytes = assets.read(entry.name);
    if (!bytes.ok()) {
        if (bytes.error() == engine::AssetError::Missing)
            return { "missing asset: " + entry.name };
        if (folder && bytes.error() == engine::AssetError::Unreadable)
            return { "broken asset: " + entry.name + " " + unreadableFile(*folder, entry.name) };
        return { "broken asset: " + entry.name + " is "
            + std::string(engine::assetErrorText(bytes.error())) };
    }
    if (entry.kind == content::AssetKind::ParticleDefinition)
        return particleLines(assets, entry.name, bytes);
    engine::Result<> usable = checkKind(entry, bytes, decoders);
    if (usable.ok())
        return {};
    return { "broken asset: " + entry.name + " " + usable.problem() };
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
    if (engine::Result<> usable = checkLocation(location); !usable.ok())
        return { usable.problem() };
    ProblemLines lines(problems);
    std::unique_ptr<engine::AssetSource> source = engine::openAssetLocation(location, &lines);
    // An archive that does not open holds nothing: its one line says so.
    if (auto* archive = dynamic_cast<engine::ArchiveAssets*>(source.get()); archive && !archive->opened()) {
        (void)source->readPrefix(content::assetCatalogue().front().name, 1);
        return problems;
    }
    bool folder = dynamic_cast<engine::FolderAssets*>(source.get()) != nullptr;
    engine::AssetSource& assets = *source;
    Decoders decoders;
    for (const auto& entry : content::assetCatalogue()) {
        for (std::string& problem : fileProblems(assets, entry, decoders, folder ? &location : nullptr))
            problems.push_back(std::move(problem));
    }
    return problems;
}

std::vector<std::string> checkAssetFile(engine::AssetSource& assets, std::string_view name)
{
    for (const auto& entry : content::assetCatalogue())
        if (entry.name == name)
            return fileProblems(assets, entry, Decoders(), nullptr);
    return {};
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
