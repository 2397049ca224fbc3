#include "engine/particles/effect_cache.h"

#include "engine/engine.h"
#include "engine/particles/definition.h"
#include "engine/png_info.h"
#include "engine/texture_cache.h"
#include <optional>

namespace engine {

namespace {

    // The same rule the texture cache applies: asset names stay inside the asset folder.
    bool isSafeAssetName(std::string_view name)
    {
        return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
    }

    std::optional<std::string> readAsset(const std::string& root, std::string_view name)
    {
        if (!isSafeAssetName(name))
            return std::nullopt;
        return readFileBytes(root.empty() ? std::string(name) : root + "/" + std::string(name));
    }

    void chooseTexture(LoadedEffect& effect, const std::string& file, std::string_view folder,
        const std::string& fileName, const std::string& imageData, TextureCache& textures)
    {
        std::string name = folder.empty() || fileName.empty() ? fileName : std::string(folder) + "/" + fileName;
        // The named file wins when it is a picture; the embedded copy stands in when it is not.
        if (!name.empty()) {
            std::optional<std::string> bytes = readAsset(textures.root(), name);
            auto* data = bytes ? reinterpret_cast<const std::uint8_t*>(bytes->data()) : nullptr;
            if (bytes && readPngSize({ data, bytes->size() })) {
                effect.texture = textures.load(name);
                return;
            }
        }
        if (!imageData.empty()) {
            EmbeddedImage image = decodeEmbeddedImage(imageData);
            if (!image.ok()) {
                log("%s: %s; the default particle is drawn", file.c_str(), image.problem.c_str());
                return;
            }
            auto texture = std::make_shared<Texture>();
            texture->name = file + "#texture";
            texture->size = image.size;
            effect.texture = std::move(texture);
            effect.embedded = std::make_shared<const EmbeddedImage>(std::move(image));
            return;
        }
        // Nothing to stand in: the cache logs the missing file and gives its placeholder.
        if (!name.empty())
            effect.texture = textures.load(name);
    }

    LoadedEffect loadEffect(const std::string& file, TextureCache& textures)
    {
        LoadedEffect effect;
        std::optional<std::string> bytes = readAsset(textures.root(), file);
        if (!bytes) {
            log("missing asset: %s", file.c_str());
            return effect;
        }
        ParticleDefinition definition = parseParticleDefinition(std::as_bytes(std::span(*bytes)), file);
        bytes.reset();
        for (const std::string& problem : definition.problems)
            log("%s", problem.c_str());
        if (definition.status != DefinitionStatus::Usable)
            return effect;
        effect.usable = true;
        effect.settings = definition.settings;
        std::string_view folder = file;
        auto slash = folder.rfind('/');
        folder = slash == std::string_view::npos ? std::string_view() : folder.substr(0, slash);
        chooseTexture(effect, file, folder, definition.textureFileName, definition.textureImageData, textures);
        return effect;
    }

}

std::shared_ptr<const LoadedEffect> EffectCache::load(std::string_view definitionFile, TextureCache& textures)
{
    if (auto found = m_effects.find(definitionFile); found != m_effects.end())
        return found->second;
    std::string file(definitionFile);
    auto effect = std::make_shared<const LoadedEffect>(loadEffect(file, textures));
    return m_effects.emplace(std::move(file), std::move(effect)).first->second;
}

}
