#include "engine/particle_system.h"

#include "engine/engine.h"
#include "engine/particles/definition.h"
#include "engine/png_info.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"
#include <optional>

namespace engine {

namespace {

    // The same rule the texture cache applies: asset names stay inside the asset folder.
    bool isSafeAssetName(std::string_view name)
    {
        return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
    }

    std::string assetPath(const std::string& root, std::string_view name)
    {
        return root.empty() ? std::string(name) : root + "/" + std::string(name);
    }

    std::optional<std::string> readAsset(const std::string& root, std::string_view name)
    {
        if (!isSafeAssetName(name))
            return std::nullopt;
        return readFileBytes(assetPath(root, name));
    }

}

ParticleSystem::ParticleSystem(std::string_view definitionFile)
    : m_file(definitionFile)
    , m_pool(ParticleSettings {})
{
    if (!Engine::exists())
        return;
    Engine& engine = Engine::current();
    std::optional<std::string> bytes = readAsset(engine.textures().root(), m_file);
    if (!bytes) {
        log("missing asset: %s", m_file.c_str());
        return;
    }
    ParticleDefinition definition = parseParticleDefinition(std::as_bytes(std::span(*bytes)), m_file);
    bytes.reset();
    for (const std::string& problem : definition.problems)
        log("%s", problem.c_str());
    if (definition.status != DefinitionStatus::Usable)
        return;

    m_settings = definition.settings;
    m_pool = ParticlePool(m_settings);
    std::string_view folder = m_file;
    auto slash = folder.rfind('/');
    folder = slash == std::string_view::npos ? std::string_view() : folder.substr(0, slash);
    loadTexture(folder, definition.textureFileName, std::move(definition.textureImageData));

    if (m_pool.emitter() == EmitterState::Emitting) {
        m_running = true;
        engine.ticking().add(this);
    }
}

ParticleSystem::~ParticleSystem()
{
    if (m_running && Engine::exists())
        Engine::current().ticking().remove(this);
}

void ParticleSystem::loadTexture(std::string_view folder, const std::string& fileName, std::string imageData)
{
    TextureCache& textures = Engine::current().textures();
    std::string name = folder.empty() || fileName.empty() ? fileName : std::string(folder) + "/" + fileName;

    // The named file wins when it is a picture; the embedded copy stands in when it is not.
    if (!name.empty()) {
        std::optional<std::string> bytes = readAsset(textures.root(), name);
        auto* data = bytes ? reinterpret_cast<const std::uint8_t*>(bytes->data()) : nullptr;
        if (bytes && readPngSize({ data, bytes->size() })) {
            m_texture = textures.load(name);
            return;
        }
    }
    if (!imageData.empty()) {
        EmbeddedImage image = decodeEmbeddedImage(imageData);
        if (!image.ok()) {
            log("%s: %s; the default particle is drawn", m_file.c_str(), image.problem.c_str());
            return;
        }
        auto texture = std::make_shared<Texture>();
        texture->name = m_file + "#texture";
        texture->size = image.size;
        m_texture = std::move(texture);
        m_embedded = std::make_shared<const EmbeddedImage>(std::move(image));
        return;
    }
    // Nothing to stand in: the cache logs the missing file and gives its placeholder.
    if (!name.empty())
        m_texture = textures.load(name);
}

std::span<const std::uint8_t> ParticleSystem::embeddedPng() const
{
    if (!m_embedded)
        return {};
    return m_embedded->png;
}

void ParticleSystem::update(double dt)
{
    if (!m_running)
        return;
    Engine& engine = Engine::current();
    m_pool.advance(dt, engine.random());
    if (m_pool.finished()) {
        m_running = false;
        engine.ticking().remove(this);
    }
}

}
