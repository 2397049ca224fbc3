// The home and pause prompts over the playing screen: a popup backdrop of its own, a message and
// a menu of image items, built from one table. While a prompt is shown the layer takes no touches
// (the prompt's menu takes its own); the pause prompt also pauses the engine. Its items: home
// (to the title menu), play (shrinks the prompt away, its nodes stay in the layer) and, on the
// pause prompt, restart. Opening a prompt again builds a new one over the old. Home and play tell
// the level that the prompt was answered.
#pragma once

#include "engine/menu.h"
#include "engine/sprite.h"
#include "level/stage.h"
#include "shell/game_layer.h"
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace level {

class Prompt {
public:
    enum class Kind { Home, Pause };
    // What an item of a prompt does; also the order of the items in the prompt's menu.
    enum class Answer { Home, Resume, Restart };

    // `answered` runs when the player answers home or play.
    Prompt(Stage& stage, int levelNumber, std::function<void()> answered)
        : stage(stage)
        , levelNumber(levelNumber)
        , onAnswered(std::move(answered))
    {
    }

    void open(Kind kind);
    // Held from the opening of a pause prompt until it is answered.
    [[nodiscard]] shell::PauseHold pauseHold() const { return hold; }

private:
    [[nodiscard]] std::unique_ptr<engine::MenuItem> makeItem(std::string_view image, Answer answer);
    void answered(Answer answer);
    // Home: to the title menu after a 0.5 s fade, the item pulsing.
    void clickedHomePopup();
    // Play: back to the level, the prompt shrunk away.
    void clickedResumePopup();

    static constexpr std::size_t answerCount = 3;

    Stage& stage;
    int levelNumber;
    std::function<void()> onAnswered;
    shell::PauseHold hold { shell::PauseHold::None };
    engine::Sprite* backdrop { nullptr };
    engine::Sprite* message { nullptr };
    engine::Menu* menu { nullptr };
    // By answer; a prompt without an answer leaves the earlier prompt's item in its place.
    std::array<engine::MenuItem*, answerCount> items {};
};

}
