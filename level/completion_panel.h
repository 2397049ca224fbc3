// The level-complete panel, built once when the last letter is found: the shared popup backdrop,
// the message, the time and score labels and a menu of five buttons (replay, home, next level,
// and two share buttons). Building it copies the result into the shell's globals. The panel
// takes no touches from the layer: the playing screen goes on under it.
#pragma once

#include "content/level_catalogue.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "level/level_clock.h"
#include "level/stage.h"

namespace level {

class CompletionPanel {
public:
    CompletionPanel(Stage& stage, const content::LevelRecord& record)
        : stage(stage)
        , record(record)
    {
    }

    // Builds the panel with the level's score and the clock as they are now.
    void levelCompleted(int score, const LevelClock& clock);

private:
    void goNextLevel();
    void gohomeLevelFinished();
    void facebookClicked();
    void twitterClicked();

    Stage& stage;
    const content::LevelRecord& record;
    engine::Sprite* message { nullptr };
    engine::Label* timeLabel { nullptr };
    engine::Label* scoreLabel { nullptr };
    engine::Menu* menu { nullptr };
    engine::MenuItem* restartItem { nullptr };
    engine::MenuItem* homeItem { nullptr };
    engine::MenuItem* nextItem { nullptr };
    engine::MenuItem* facebookItem { nullptr };
    engine::MenuItem* twitterItem { nullptr };
};

}
