// The level-complete panel, built once when the last letter is found: a popup backdrop of its own,
// the message, the time and score labels and a menu of five buttons (replay, home, next level,
// and two share buttons) made from content::panelButtons. Building it copies the result into the
// shell's globals. The panel takes no touches from the layer: the playing screen goes on under it.
#pragma once

#include "content/button_rows.h"
#include "content/level_catalogue.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "level/level_clock.h"
#include "level/stage.h"
#include <array>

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

    // The buttons' handlers, by content::panelButtons.
    void restartLevel();
    void goNextLevel();
    void gohomeLevelFinished();
    void facebookClicked();
    void twitterClicked();

private:
    Stage& stage;
    const content::LevelRecord& record;
    // In the order of content::panelButtons.
    std::array<engine::MenuItem*, content::panelButtons.size()> items {};
};

}
