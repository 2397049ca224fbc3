// The page's asset files (the WebAssembly build only). The page puts the title's files in place
// before the game starts and fetches the others while the player is on the menus; a file the
// game asks for before it has arrived is fetched there and then, the game waiting for it, so a
// read never fails for coming early. No SDL or Emscripten header here.
#pragma once

#include "engine/services.h"
#include <cstdint>
#include <memory>
#include <string_view>

namespace desktop {

// `files` with the page's fetching behind it: a read that finds no file asks the page for it
// once and reads again. Any other failure, or a file the page does not have, is `files`' own.
[[nodiscard]] std::unique_ptr<engine::AssetSource> withPageFetching(
    std::unique_ptr<engine::AssetSource> files);

// Uploads a picture the page decoded itself into the GL texture bound now, from the page's own
// pixels, and says whether it has alpha; None when the page has no such picture of that size, to
// be decoded here.
enum class PagePixels { None, Opaque, Translucent };
[[nodiscard]] PagePixels uploadFromPage(std::string_view name, int width, int height);
// The page's map of the tiles of a picture with alpha it decoded (`count` kinds, TileMap's
// order, as 0 clear, 1 solid, 2 mixed) copied to `kinds`; false when it has none of that count.
[[nodiscard]] bool tilesFromPage(std::string_view name, std::uint8_t* kinds, int count);

}
