// The level select: background, heading, a back button and ten level buttons in two rows.
// All ten levels are open. Every entry sends the ad-unit identifier; it plays no music.
#pragma once

#include "content/button_rows.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "shell/button_feedback.h"
#include <array>
#include <memory>

namespace menus {

class LevelScene final : public shell::MenuButtonLayer {
public:
    using MenuButtonLayer::MenuButtonLayer;
    // A new scene holding a new level-select layer (an empty scene if the layer could not be built).
    static std::unique_ptr<engine::Scene> scene(engine::Engine& engine);
    // A new level-select layer, or null if its construction step failed.
    static std::unique_ptr<LevelScene> create(engine::Engine& engine);

    [[nodiscard]] std::string_view className() const override { return "LevelScene"; }
    void touchesBegan(std::span<const engine::Touch> touches) override;
    // The back key goes to the title menu at once, without a fade.
    void backKeyPressed() override;

    void tap_Button_Sound();
    void clickedBack();

private:
    [[nodiscard]] bool init() override;
    void tapSound() override { tap_Button_Sound(); }
    // The handler of level button `number` (clicked_Level1 .. clicked_Level10): fades to a new
    // scene of that level (1..10).
    void openLevel(int number);

    // In the order of content::levelSelectButtons: back, then the levels.
    std::array<engine::Sprite*, content::levelSelectButtons.size()> buttons {};
};

}
