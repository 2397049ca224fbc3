// The level's layer as its parts see it: where design positions land on the window, and the
// helpers that add the parts' nodes to the layer at z-order 0 in the order they are asked for.
// A part keeps the nodes it gets back as plain pointers into the layer, valid for the scene's life.
#pragma once

#include "content/point.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "shell/game_layer.h"
#include "shell/screen_scale.h"
#include <string_view>

namespace level {

class LevelPlay;

// The sizes of the level's labels, in points: the clock; the score and the points a tap wins or
// loses; the hint mark and the completion panel's time and score.
inline constexpr float clockLabelSize = 25;
inline constexpr float scoreLabelSize = 30;
inline constexpr float largeLabelSize = 40;

class Stage {
public:
    explicit Stage(LevelPlay& level)
        : level(level)
    {
    }

    // The layer itself: for effects at z-order 2, menus, timers and one-shot calls, touches.
    [[nodiscard]] engine::Layer& layer();
    // The engine the level runs on: new nodes, pause and resume, scene changes, sound, the log.
    [[nodiscard]] engine::Engine& engine() const;
    [[nodiscard]] shell::ScreenScale scale() const;
    [[nodiscard]] engine::Vec2 design(float x, float y) const;
    [[nodiscard]] engine::Vec2 design(engine::Vec2 place) const { return design(place.x, place.y); }
    [[nodiscard]] engine::Vec2 design(content::Point place) const { return design(place.x, place.y); }
    [[nodiscard]] engine::Vec2 windowCentre() const;

    engine::Sprite* addSprite(std::string_view image, engine::Vec2 position, shell::Fit how);
    // A label in the game's font.
    engine::Label* addLabel(std::string_view text, float size, engine::Vec2 position, shell::Fit how);
    // A label of the playing screen: the game's font, the mean scale, dark red.
    engine::Label* addHudLabel(std::string_view text, float size, engine::Vec2 position);
    // A popup backdrop, centred and stretched, for a prompt or the completion panel to own.
    engine::Sprite* addBackdrop();
    // The button pulse: up to the peak scale over 0.2 s, then to the mean over 0.2 s.
    void pulse(engine::Node& button);

private:
    LevelPlay& level;
};

}
