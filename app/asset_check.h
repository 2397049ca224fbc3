// Checks a folder or a zip archive (an app package) against the asset catalogue: every file
// present and readable as its kind, read through the same asset source as the game reads it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetSource;
}

namespace app {

// One line per problem, each naming the file (and what is wrong with an archive, as its source
// says it); empty when the assets are complete.
[[nodiscard]] std::vector<std::string> checkAssets(const std::string& location);
// The lines for one file of the catalogue read through `assets` (a particle definition has one
// for each value the game corrects), none when it is fine or not in the catalogue.
[[nodiscard]] std::vector<std::string> checkAssetFile(engine::AssetSource& assets, std::string_view name);
// Prints the problems or "assets ok: N files"; returns the exit status (0 or 1).
int runAssetCheck(const std::string& location);

}
