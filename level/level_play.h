// One level's playing screen, driven by its level record: the picture with twenty-six hidden
// letters, the tray, score, clock and the four buttons (home, pause, sound, hint); the letter
// search; the clock and the completion panel with its exits; hints; the pause and home prompts.
// LevelScene1..LevelScene10 are thin classes over it that name the level.
#pragma once

#include "content/level_catalogue.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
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
    explicit LevelPlay(const content::LevelRecord& record);

    void touchesBegan(std::span<const engine::Touch> touches) override;
    // Whatever is shown: resume the engine and go to the title menu at once.
    void backKeyPressed() override;
    void describeState(std::string& out) const override;

    // Completion.
    void levelCompleted();
    void goNextLevel();
    void gohomeLevelFinished();
    void facebookClicked();
    void twitterClicked();

protected:
    // The construction step; fails only when the layer base's set-up fails.
    [[nodiscard]] bool init() override;

private:
    void buildPlayingScreen();
    // Routes a tap at `tap` (layer coordinates): the four buttons in order, each whatever the
    // earlier ones did, then the letter search.
    void tapAt(engine::Vec2 tap);
    // The sound button: switches all sound of the game on or off.
    void isSound();

    // The parts reach the layer's placing helpers through the stage.
    friend class Stage;

    const content::LevelRecord& record;
    Stage stage { *this };
    Tray tray { stage };
    LetterSearch search { stage, tray };
    Hints hints { stage, search };
    LevelClock clock { stage };
    Prompt prompt { stage, search, record.number };

    engine::Sprite* completionMessage { nullptr };
    engine::Sprite* frameImage { nullptr };
    engine::Sprite* backgroundImage { nullptr };
    engine::Sprite* hintButton { nullptr };
    engine::Sprite* homeButton { nullptr };
    engine::Sprite* soundButton { nullptr };
    engine::Sprite* pauseButton { nullptr };
    engine::Label* completionScoreLabel { nullptr };
    engine::Label* completionTimeLabel { nullptr };
    engine::Menu* completionMenu { nullptr };
    engine::MenuItem* completionHomeItem { nullptr };
    engine::MenuItem* completionRestartItem { nullptr };
    engine::MenuItem* completionNextItem { nullptr };
    engine::MenuItem* completionFacebookItem { nullptr };
    engine::MenuItem* completionTwitterItem { nullptr };
};

}
