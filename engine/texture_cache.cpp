/*
 * Both lookups try the map first, then readPicture, which stores a texture when the header gives a
 * size. On failure load stores a placeholder, while loadIfPicture stores nothing. Textures leaving
 * the map pass through release, which tells the listener while `gone` still owns them.
 */
#include "engine/texture_cache.h"

#include "engine/folder_assets.h"
#include "engine/png_info.h"
#include "engine/quoted_text.h"
#include <atomic>
#include <vector>

namespace engine {

namespace {

std::uint64_t nextTextureId()
{
    static std::atomic<std::uint64_t> last { 0 };
    // Ids start at 1, and the atomic increment keeps them distinct across threads.
    return ++last;
}

}

Texture::Texture()
    : id(nextTextureId())
{
}

TextureCache::TextureCache(AssetSource& source, FolderAssets* folder, Log log)
    : m_source(&source)
    , m_folder(folder)
    , m_log(log)
{
}

// Images already in the map stay as they are; the new root affects only names read later.
void TextureCache::setRoot(std::string root)
{
    if (m_folder)
        m_folder->setRoot(std::move(root));
}

std::shared_ptr<const Texture> TextureCache::readPicture(std::string_view name, std::string* broken)
{
    AssetBytes head = m_source->readPrefix(name, pngHeaderBytes);
    std::optional<Size> size = head.ok() ? readPngSize(head.bytes()) : std::nullopt;
    if (!size) {
        if (!broken)
            return nullptr;
        // A file that is there but cannot be read is broken, not missing; so is a header that
        // claims more pixels than a texture may hold.
        if (!head.ok()) {
            // These two errors leave `broken` empty, which load logs as a missing asset.
            if (head.error() != AssetError::Missing && head.error() != AssetError::UnsafeName)
                *broken = "is " + std::string(assetErrorText(head.error()));
        } else if (Result<> header = checkPngHeader(head.bytes());
                   header.problem().find(" pixels, larger than ") != std::string::npos) {
            *broken = header.problem();
        }
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = std::string(name);
    texture->size = *size;
    // Both callers have already looked the name up and found nothing, so this inserts.
    return m_textures.emplace(texture->name, std::move(texture)).first->second;
}

std::shared_ptr<const Texture> TextureCache::load(std::string_view name)
{
    if (auto found = m_textures.find(name); found != m_textures.end())
        return found->second;
    std::string broken;
    if (auto picture = readPicture(name, &broken))
        return picture;
    auto texture = std::make_shared<Texture>();
    texture->name = std::string(name);
    std::string shown = shownName(name);
    if (broken.empty())
        m_log.print("missing asset: %s", shown.c_str());
    else
        m_log.print("broken asset: %s %s; drawing a placeholder", shown.c_str(), broken.c_str());
    texture->placeholder = true;
    texture->size = { 32, 32 };
    return m_textures.emplace(texture->name, std::move(texture)).first->second;
}

std::shared_ptr<const Texture> TextureCache::loadIfPicture(std::string_view name)
{
    // A name that load turned into a placeholder gives null without a second read, until clear
    // drops it.
    if (auto found = m_textures.find(name); found != m_textures.end())
        return found->second->placeholder ? nullptr : found->second;
    return readPicture(name, nullptr);
}

void TextureCache::release(std::vector<std::shared_ptr<const Texture>> gone)
{
    if (gone.empty() || !m_released)
        return;
    std::vector<const Texture*> textures;
    textures.reserve(gone.size());
    for (const auto& texture : gone)
        textures.push_back(texture.get());
    m_released(textures);
}

void TextureCache::releaseUnused()
{
    std::vector<std::shared_ptr<const Texture>> gone;
    std::erase_if(m_textures, [&gone](auto& entry) {
        // A count of 1 means that only the map still holds the texture.
        if (entry.second.use_count() != 1 || entry.second->placeholder)
            return false;
        gone.push_back(std::move(entry.second));
        return true;
    });
    release(std::move(gone));
}

void TextureCache::clear()
{
    std::vector<std::shared_ptr<const Texture>> gone;
    // Textures that sprites still hold go too: they live on there, but the next load of the name
    // makes a new texture with a new id.
    for (auto& entry : m_textures)
        gone.push_back(std::move(entry.second));
    // The map is emptied before the listener runs, so a call back into the cache meets no
    // moved-out null entries.
    m_textures.clear();
    release(std::move(gone));
}

}
