#include "engine/texture_cache.h"

#include "engine/engine.h"
#include "engine/png_info.h"

namespace engine {

std::shared_ptr<const Texture> TextureCache::load(std::string_view name)
{
    if (auto found = m_textures.find(name); found != m_textures.end())
        return found->second;

    auto texture = std::make_shared<Texture>();
    texture->name = std::string(name);
    std::string path = m_root.empty() ? texture->name : m_root + "/" + texture->name;
    // Names come from the game's own catalogue; still, never let one climb out of the asset folder.
    bool safeName = !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
    std::optional<Size> size;
    if (safeName) {
        if (auto bytes = readFileBytes(path)) {
            auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
            size = readPngSize({ data, bytes->size() });
        }
    }
    if (size) {
        texture->path = path;
        texture->size = *size;
    } else {
        log("missing asset: %s", texture->name.c_str());
        texture->placeholder = true;
        texture->size = { 32, 32 };
    }
    auto [it, inserted] = m_textures.emplace(texture->name, std::move(texture));
    return it->second;
}

void TextureCache::releaseUnused()
{
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1 && !entry.second->placeholder; });
}

}
