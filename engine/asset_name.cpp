/*
 * Tests an asset name's text alone, refusing even "a..b" for its two dots.
 */
#include "engine/asset_name.h"

namespace engine {

bool isSafeAssetName(std::string_view name)
{
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos
        && name.find('\0') == std::string_view::npos;
}

}
