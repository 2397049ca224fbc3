// The title menu: background, logo and five sprite buttons (share, Twitter, sound, play, more).
// Every entry sends "load chartboost" and, with sound on, starts the title music.
#pragma once

#include "content/button_rows.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "shell/button_feedback.h"
#include <array>
#include <memory>

namespace menus {

class HelloWorld final : public shell::MenuButtonLayer {
public:
    using MenuButtonLayer::MenuButtonLayer;
    // A new scene holding a new title layer (an empty scene if the layer could not be built).
    static std::unique_ptr<engine::Scene> scene(engine::Engine& engine);
    // A new title layer, or null if its construction step failed.
    static std::unique_ptr<HelloWorld> create(engine::Engine& engine);

    [[nodiscard]] std::string_view className() const override { return "HelloWorld"; }
    void touchesBegan(std::span<const engine::Touch> touches) override;
    // The back key ends the game at once.
    void backKeyPressed() override;

    void tap_Button_Sound();
    void clickedPlay();
    void clickedMore();
    void clickedFacebook();
    void clickedTwitter();
    void clickedSound();

private:
    [[nodiscard]] bool init() override;
    void tapSound() override { tap_Button_Sound(); }

    // In the order of content::titleButtons.
    std::array<engine::Sprite*, content::titleButtons.size()> buttons {};
};

}
