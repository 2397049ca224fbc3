// The letters and buttons a script names (`tap-letter A`, `tap-button hint`), found on the
// running scene by the picture each one shows, at the design position where it stands now.
#pragma once

#include "driver/recorder.h"
#include "engine/geometry.h"
#include "engine/result.h"
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace driver {

enum class PlaceKind { Letter, Button };

// Whether `name` names a letter (A to Z) or a button of some scene; the button names for a message.
[[nodiscard]] bool isPlaceName(PlaceKind kind, std::string_view name);
[[nodiscard]] const std::string& buttonNames();

// Where the named letter or button stands on `scene` (null: no scene yet), in design units for
// a window of `window`. A button must be shown, and of several the one drawn last counts; a
// letter counts once found too, at the place it was found. Whole design positions, which every
// place of the game is, come back whole.
[[nodiscard]] engine::Result<DesignPoint> findPlace(
    const engine::Scene* scene, engine::Size window, PlaceKind kind, std::string_view name);

}
