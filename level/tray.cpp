#include "level/tray.h"

#include "content/asset_names.h"

namespace level {

namespace {

// The icons' x positions, by letter index; all at y = 731.
constexpr std::array<float, content::letterCount> iconX { 212, 238, 262, 285, 306, 329, 352, 378, 399, 414,
    440, 463, 488, 514, 539, 562, 585, 612, 635, 659, 682, 708, 738, 766, 789, 816 };
constexpr float iconY = 731;
// A found letter's icon, on the engine's 0..255 opacity scale.
constexpr std::uint8_t foundOpacity = 100;

}

void Tray::build()
{
    for (int i = 0; i < content::letterCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        icons[index] = stage.addSprite(
            content::assets::trayIcon(i), stage.design(iconX[index], iconY), shell::Fit::Mean);
    }
}

void Tray::markFound(int index)
{
    icons[static_cast<std::size_t>(index)]->setOpacity(foundOpacity);
}

}
