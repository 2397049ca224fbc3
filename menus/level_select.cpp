#include "menus/level_select.h"

#include "content/asset_names.h"
#include "content/screen_places.h"
#include "engine/engine.h"
#include "shell/host_commands.h"
#include "shell/scenes.h"
#include <string>

namespace menus {

namespace assets = content::assets;
using shell::Fit;

namespace {

// The handler of each level button, levels 1..10.
using Handler = void (LevelScene::*)();
constexpr std::array<Handler, 10> levelHandlers {
    &LevelScene::clicked_Level1,
    &LevelScene::clicked_Level2,
    &LevelScene::clicked_Level3,
    &LevelScene::clicked_Level4,
    &LevelScene::clicked_Level5,
    &LevelScene::clicked_Level6,
    &LevelScene::clicked_Level7,
    &LevelScene::clicked_Level8,
    &LevelScene::clicked_Level9,
    &LevelScene::clicked_Level10,
};

}

std::unique_ptr<engine::Scene> LevelScene::scene() { return shell::sceneHolding(create()); }

std::unique_ptr<LevelScene> LevelScene::create() { return shell::createLayer<LevelScene>(); }

bool LevelScene::init()
{
    if (!initLayer())
        return false;
    setBackKey(engine::Switch::On);
    shell::sendHostCommand(shell::adUnitIdentifier);
    setTouches(engine::Switch::On);
    readWindowScale();

    backgroundImage = addSprite(assets::selectBackground, design(512, 384), Fit::Stretched);
    backButton = addSprite(assets::selectBack, design(105, 703), Fit::Mean);
    titleImage = addSprite(assets::selectHeading, design(506, 663), Fit::Mean);
    for (int i = 0; i < 10; ++i) {
        const content::Point place = content::levelButtonPlaces[static_cast<std::size_t>(i)];
        levelButtons[static_cast<std::size_t>(i)]
            = addSprite(assets::levelButton(i + 1), design(place.x, place.y), Fit::Stretched);
    }
    return true;
}

void LevelScene::touchesBegan(std::span<const engine::Touch> touches)
{
    if (!readTouch(touches))
        return;
    if (backButton->boundingBox().contains(touchLocation))
        reactAsMenuButton(*backButton, "clickedBack", [this] { clickedBack(); });
    for (int i = 0; i < 10; ++i) {
        engine::Sprite* button = levelButtons[static_cast<std::size_t>(i)];
        if (!button->boundingBox().contains(touchLocation))
            continue;
        const Handler handler = levelHandlers[static_cast<std::size_t>(i)];
        // The pulse ends at the uniform mean scale, not at the button's stretched scales.
        reactAsMenuButton(*button, "clicked_Level" + std::to_string(i + 1), [this, handler] { (this->*handler)(); });
    }
}

void LevelScene::backKeyPressed() { engine::Engine::current().replaceScene(shell::titleScene()); }

void LevelScene::tap_Button_Sound() { shell::playTapSound(); }

void LevelScene::clickedBack()
{
    engine::Engine::current().replaceScene(shell::titleScene(), engine::Transition::fade(1.0));
}

void LevelScene::openLevel(int number)
{
    engine::Engine::current().replaceScene(shell::levelScene(number), engine::Transition::fade(1.0));
}

void LevelScene::clicked_Level1() { openLevel(1); }
void LevelScene::clicked_Level2() { openLevel(2); }
void LevelScene::clicked_Level3() { openLevel(3); }
void LevelScene::clicked_Level4() { openLevel(4); }
void LevelScene::clicked_Level5() { openLevel(5); }
void LevelScene::clicked_Level6() { openLevel(6); }
void LevelScene::clicked_Level7() { openLevel(7); }
void LevelScene::clicked_Level8() { openLevel(8); }
void LevelScene::clicked_Level9() { openLevel(9); }
void LevelScene::clicked_Level10() { openLevel(10); }

}

namespace shell {

std::unique_ptr<engine::Scene> levelSelectScene() { return menus::LevelScene::scene(); }

}
