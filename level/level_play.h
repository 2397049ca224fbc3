// One level's playing screen, driven by its level record, made of parts that own their nodes:
// the tray, the letter search (hidden letters, score), hints, the clock, the home and pause
// prompts and the completion panel. The level itself builds the picture, the frame and the four
// buttons (home, pause, sound, hint), asks the parts to build theirs in drawing order, and routes
// each tap: the buttons in order, then the search. The parts know nothing of one another: the
// level tells each what another found (a letter to the tray, the first missing one to the hints,
// an answered prompt to the search, the result to the panel). LevelScene1..LevelScene10 are thin classes
// over it that name the level.
#pragma once

#include "content/button_rows.h"
#include "content/level_catalogue.h"
#include "engine/sprite.h"
#include "level/completion_panel.h"
#include "level/hints.h"
#include "level/letter_search.h"
#include "level/level_clock.h"
#include "level/prompt.h"
#include "level/stage.h"
#include "level/tray.h"
#include "shell/game_layer.h"
#include <array>

namespace level {

class LevelPlay : public shell::GameLayer {
public:
    LevelPlay(engine::Engine& engine, const content::LevelRecord& levelRecord)
        : GameLayer(engine)
        , record(levelRecord)
    {
    }

    void touchesBegan(std::span<const engine::Touch> touches) override;
    // Whatever is shown: resume the engine and go to the title menu at once.
    void backKeyPressed() override;
    void describeState(std::string& out) const override;
    // The pause prompt holds the engine paused until it is answered.
    [[nodiscard]] shell::PauseHold pauseHold() const override { return prompt.pauseHold(); }

protected:
    // The construction step; it does not fail.
    [[nodiscard]] bool init() override;

private:
    void buildPlayingScreen();
    // Routes a tap at `tap` (layer coordinates): the four buttons in order, each whatever the
    // earlier ones did, then the letter search.
    void tapAt(engine::Vec2 tap);
    // The four buttons' reactions, by content::playingButtons.
    void homeTapped();
    void pauseTapped();
    void soundTapped();
    void hintTapped();
    // The sound button: switches all sound of the game on or off.
    void isSound();

    // The parts reach the layer's placing helpers through the stage.
    friend class Stage;

    const content::LevelRecord& record;
    Stage stage { *this };
    Tray tray { stage };
    LetterSearch search { stage };
    Hints hints { stage };
    LevelClock clock { stage };
    Prompt prompt { stage, record.number, [this] { search.clearTouchGuard(); } };
    CompletionPanel panel { stage, record };

    // In the order of content::playingButtons.
    std::array<engine::Sprite*, content::playingButtons.size()> buttons {};
};

}
