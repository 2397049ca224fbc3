// Loads images by file name from the asset root and shares them between sprites.
// A missing or unreadable image logs "missing asset: NAME" once and becomes a 32 x 32 placeholder.
#pragma once

#include "geometry.h"
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class LogSink;

struct Texture {
    std::string name; // the file name the game asked for
    std::string path; // where it was read from; empty for a placeholder
    Size size;        // in points (pixels of the image)
    bool placeholder { false };
    // Free for a renderer to hang its decoded pixels on; the cache never looks at it.
    mutable std::shared_ptr<void> rendererData;
};

class TextureCache {
public:
    void setRoot(std::string root) { m_root = std::move(root); }
    [[nodiscard]] const std::string& root() const { return m_root; }
    // Never fails: a bad file gives the shared placeholder for that name.
    std::shared_ptr<const Texture> load(std::string_view name);
    [[nodiscard]] std::size_t size() const { return m_textures.size(); }
    // Forgets the images no node holds any more, with whatever a renderer hung on them. Placeholders
    // stay, so a missing file is still reported only once.
    void releaseUnused();
    void clear() { m_textures.clear(); }

private:
    std::string m_root;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> m_textures;
};

}
