/*
 * Builds the level-choosing screen and turns taps on it into scene changes. init() fills buttons
 * with the back button in slot 0 and level n in slot n, and touchesBegan() relies on that order:
 * the index of a hit alone decides between clickedBack() and openLevel(). Both handlers replace
 * the running scene through a fade, while the hardware back key takes a path of its own.
 */
#include "menus/level_select.h"

#include "content/asset_names.h"
#include "content/screen_places.h"
#include "engine/engine.h"
#include "shell/host_commands.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"
#include <string>

namespace menus {

namespace assets = content::assets;
using shell::Fit;

std::unique_ptr<engine::Scene> LevelScene::scene(engine::Engine& engine)
{
    return shell::sceneHolding(engine, create(engine));
}

std::unique_ptr<LevelScene> LevelScene::create(engine::Engine& engine)
{
    return shell::createLayer<LevelScene>(engine);
}

bool LevelScene::init()
{
    initLayer();
    setBackKey(engine::Switch::On);
    shell::sendHostCommand(engine(), shell::adUnitIdentifier);
    setTouches(engine::Switch::On);
    readWindowScale();
    // Every level's labels and music: their fonts may open, and the music load, while the
    // player chooses.
    shell::expectLevelLabels(engine());
    shell::expectSceneMusic(engine().audio(), shell::levelSound());

    const auto& rows = content::levelSelectButtons;
    addSprite(assets::selectBackground, design(512, 384), Fit::Stretched);
    buttons[0] = addSprite(assets::selectBack, design(rows[0].place), Fit::Mean);
    addSprite(assets::selectHeading, design(506, 663), Fit::Mean);
    for (int number = 1; number <= content::levelCount; ++number) {
        const auto i = static_cast<std::size_t>(number);
        // The level number is the index into both tables: level 3 takes its place from rows[3] and
        // is kept in buttons[3]. content::levelCount must therefore stay below the size of
        // levelSelectButtons, which also sizes buttons.
        buttons[i] = addSprite(assets::levelButton(number), design(rows[i].place), Fit::Stretched);
    }
    return true;
}

void LevelScene::touchesBegan(std::span<const engine::Touch> touches)
{
    if (!readTouch(touches))
        return;
    shell::forEachButtonHit(buttons, touchLocation, [this](std::size_t i) {
        if (i == 0) {
            reactAsMenuButton(
                *buttons[0], "clickedBack", shell::Handler::ReplacesScene, [this] { clickedBack(); });
            return;
        }
        // The pulse ends at the uniform mean scale, not at the button's stretched scales. Each
        // button's handler is clicked_Level1 .. clicked_Level10, which opens its level.
        const int number = static_cast<int>(i);
        // The number is captured by value, so the handler does not depend on this call's locals.
        // The name is built from it as well: slot 3 gives clicked_Level3 and opens level 3.
        reactAsMenuButton(*buttons[i], "clicked_Level" + std::to_string(number),
            shell::Handler::ReplacesScene, [this, number] { openLevel(number); });
    });
}

void LevelScene::backKeyPressed()
{
    engine().replaceScene(shell::titleScene(engine()));
}

void LevelScene::tap_Button_Sound()
{
    shell::playTapSound(engine().audio());
}

void LevelScene::clickedBack()
{
    engine().replaceScene(shell::titleScene(engine()), engine::Transition::fade(1.0));
}

void LevelScene::openLevel(int number)
{
    engine().replaceScene(shell::levelScene(engine(), number), engine::Transition::fade(1.0));
}

}

namespace shell {

std::unique_ptr<engine::Scene> levelSelectScene(engine::Engine& engine)
{
    return menus::LevelScene::scene(engine);
}

}
