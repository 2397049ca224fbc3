// The one rule for which asset names are safe to read, shared by every asset source: a name
// must be non-empty and relative, and hold no ".." and no NUL byte, so that it cannot reach
// outside the assets, whether they lie in a folder or in an archive.
#pragma once

#include <string_view>

namespace engine {

[[nodiscard]] bool isSafeAssetName(std::string_view name);

}
