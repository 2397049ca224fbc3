// Loads images by file name through the engine's asset source and shares them between sprites.
// Only an image's header is read here, for its size; a renderer reads the whole file when it
// first draws the image. A missing or unreadable image logs "missing asset: NAME" once (one
// whose header claims more than 4096 x 4096 pixels "broken asset: NAME is W x H pixels, ...")
// and becomes a 32 x 32 placeholder.
#pragma once

#include "geometry.h"
#include "log.h"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetSource;
class FolderAssets;

// Where a texture's pixels come from.
enum class TextureOrigin {
    AssetFile, // the asset file `name`, read through the asset source
    Embedded, // the particle definition that carries it
};

// One image as the engine knows it: its name and size, no pixels. Shared, never copied.
struct Texture {
    Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name; // the file name the game asked for
    Size size; // in points (pixels of the image)
    bool placeholder { false };
    TextureOrigin origin { TextureOrigin::AssetFile };
    // Never given to another texture in this process: a renderer keys what it made by it.
    const std::uint64_t id;
};

class TextureCache {
public:
    // Told which textures the cache let go, while they still exist.
    using ReleaseListener = std::function<void(std::span<const Texture* const>)>;

    // Reads through `source`, logging to `log`. `folder`, if given, is the folder source setRoot
    // moves.
    TextureCache(AssetSource& source, FolderAssets* folder, Log log);

    // The folder of the engine's own asset source. A back end that plugged in a source of its
    // own sets its folder there; then this does nothing.
    void setRoot(std::string root);
    [[nodiscard]] AssetSource& assets() const { return *m_source; }
    void setReleaseListener(ReleaseListener listener) { m_released = std::move(listener); }

    // Never fails: a bad file gives the shared placeholder for that name.
    std::shared_ptr<const Texture> load(std::string_view name);
    // The image if the file is a picture; else nothing, with nothing logged or kept.
    std::shared_ptr<const Texture> loadIfPicture(std::string_view name);
    [[nodiscard]] std::size_t size() const { return m_textures.size(); }
    // Forgets the images no node holds any more, telling the listener. Placeholders stay, so a
    // missing file is still reported only once.
    void releaseUnused();
    // Forgets every image, placeholders too, telling the listener.
    void clear();

private:
    // Null when the file is no picture; `broken`, if given, then says why of a file that is there
    // but cannot be read, or whose header claims too many pixels.
    std::shared_ptr<const Texture> readPicture(std::string_view name, std::string* broken);
    void release(std::vector<std::shared_ptr<const Texture>> gone);

    AssetSource* m_source;
    FolderAssets* m_folder;
    Log m_log;
    ReleaseListener m_released;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> m_textures;
};

}
