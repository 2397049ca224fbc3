// The tray: the row of twenty-six small letter icons at the top of the playing screen, one per
// letter A..Z, that shows what is still missing. A found letter's icon dims and stays dimmed.
#pragma once

#include "content/level_catalogue.h"
#include "engine/sprite.h"
#include "level/stage.h"
#include <array>

namespace level {

class Tray {
public:
    explicit Tray(Stage& stage)
        : stage(stage)
    {
    }

    // Adds the icons A..Z, in that order.
    void build();
    // Dims the icon of letter `index` (0..25).
    void markFound(int index);

private:
    Stage& stage;
    std::array<engine::Sprite*, content::letterCount> icons {};
};

}
