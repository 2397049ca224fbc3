/*
 * Turns a definition file name into a shared, read-only effect. On a miss the file's bytes are
 * read, parsed and discarded, the problems are logged, and a texture is chosen if the definition
 * is usable. The result enters the map whether usable or not, so a broken file is neither read nor
 * logged again until the map is cleared.
 */
#include "engine/particles/effect_cache.h"

#include "engine/acquisitions.h"
#include "engine/particles/definition.h"
#include "engine/quoted_text.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// Leaves effect.texture null when the embedded picture fails to decode, or when the definition has
// neither a file name nor image data.
void chooseTexture(LoadedEffect& effect, const std::string& file, std::string_view folder,
    const std::string& fileName, const std::string& imageData, TextureCache& textures, const Log& log,
    AcquisitionGate* gate)
{
    // With folder "fx", "spark.png" becomes "fx/spark.png". An empty file name stays empty rather
    // than becoming "fx/", which the tests below rely on.
    std::string name = folder.empty() || fileName.empty() ? fileName : std::string(folder) + "/" + fileName;
    // The named file wins when it is a picture; the embedded copy stands in when it is not.
    if (!name.empty()) {
        if (auto picture = textures.loadIfPicture(name)) {
            effect.texture = std::move(picture);
            return;
        }
    }
    if (!imageData.empty()) {
        // The gate is asked before any decoding; a refusal becomes a Problem and so ends the same
        // way as damaged data.
        Result<EmbeddedImage> image = admit(gate, Acquisition::Decode, file + "#texture")
            ? decodeEmbeddedImage(imageData)
            : Problem { "its texture could not be decoded" };
        if (!image.ok()) {
            log.print(
                "%s: %s; the default particle is drawn", shownName(file).c_str(), image.problem().c_str());
            return;
        }
        auto texture = std::make_shared<Texture>();
        texture->name = file + "#texture";
        texture->size = image.value().size;
        texture->origin = TextureOrigin::Embedded;
        effect.texture = std::move(texture);
        // This moves the picture out of the result, so its size has to be copied before this
        // point.
        effect.embedded = std::make_shared<const EmbeddedImage>(std::move(image).value());
        return;
    }
    // Nothing to stand in: the cache logs the missing file and gives its placeholder.
    if (!name.empty())
        effect.texture = textures.load(name);
}

LoadedEffect loadEffect(
    const std::string& file, TextureCache& textures, const Log& log, AcquisitionGate* gate)
{
    LoadedEffect effect;
    ParticleDefinition definition;
    {
        AssetBytes bytes = textures.assets().read(file);
        if (!bytes.ok()) {
            std::string shown = shownName(file);
            if (bytes.error() == AssetError::Missing || bytes.error() == AssetError::UnsafeName)
                log.print("missing asset: %s", shown.c_str());
            else
                log.print("broken asset: %s is %s", shown.c_str(),
                    std::string(assetErrorText(bytes.error())).c_str());
            return effect;
        }
        definition = parseParticleDefinition(std::as_bytes(bytes.bytes()), file);
    }
    // Logged ahead of the status check, so an unusable definition still gives its reasons.
    for (const std::string& problem : definition.problems)
        log.line(problem);
    if (definition.status != DefinitionStatus::Usable)
        return effect;
    effect.usable = true;
    effect.settings = definition.settings;
    // A view into `file`: "fx/fire.plist" gives "fx", a name without a slash gives an empty
    // folder.
    std::string_view folder = file;
    auto slash = folder.rfind('/');
    folder = slash == std::string_view::npos ? std::string_view() : folder.substr(0, slash);
    chooseTexture(
        effect, file, folder, definition.textureFileName, definition.textureImageData, textures, log, gate);
    return effect;
}

}

std::shared_ptr<const LoadedEffect> EffectCache::load(std::string_view definitionFile, TextureCache& textures)
{
    if (auto found = m_effects.find(definitionFile); found != m_effects.end())
        return found->second;
    std::string file(definitionFile);
    auto effect = std::make_shared<const LoadedEffect>(loadEffect(file, textures, m_log, m_gate));
    // The map and the callers share ownership, so an effect still in use outlives clear().
    return m_effects.emplace(std::move(file), std::move(effect)).first->second;
}

}
