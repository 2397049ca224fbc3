// The line every back end gives when a sound's file cannot be read before it is played, so that
// a missing sound is named the same way with or without a sound device.
#pragma once

#include "services.h"
#include <string>
#include <string_view>

namespace engine {

// Background music, or an effect played once.
enum class SoundUse { Music, Effect };

// "audio: cannot read the effect NAME (why)".
[[nodiscard]] inline std::string unreadableSoundLine(SoundUse use, std::string_view file, AssetError error)
{
    std::string line = "audio: cannot read the ";
    line += use == SoundUse::Music ? "music " : "effect ";
    line += file;
    line += " (";
    line += assetErrorText(error);
    line += ")";
    return line;
}

}
