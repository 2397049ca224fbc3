// The home and pause prompts, the back key, and the in-level sound button.
#include "content/asset_names.h"
#include "engine/engine.h"
#include "level/level_play.h"
#include "shell/globals.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"
#include <memory>
#include <vector>

namespace level {

namespace assets = content::assets;
using shell::Fit;

namespace {

// The same image serves both states of the item. The caller owns the result until it is moved into
// a menu.
std::unique_ptr<engine::MenuItem> promptItem(
    std::string_view image, std::string handlerName, std::function<void()> handler, engine::Vec2 position)
{
    auto item = engine::MenuItem::create(image, image, std::move(handlerName), std::move(handler));
    item->setPosition(position);
    return item;
}

}

// Builds backdrop, message and menu in that order, all in the playing layer, so the later ones
// draw over the earlier. The engine keeps running behind this prompt.
void LevelPlay::openHomePrompt()
{
    popupBackground = addSprite(assets::popupBackground, windowCentre(), Fit::Stretched);
    promptMessage = addSprite(assets::homeMessage, design(514, 508), Fit::Stretched);
    auto home = promptItem(
        assets::homeHome, "clickedHomePopup", [this] { clickedHomePopup(); }, design(432, 333));
    auto resume = promptItem(
        assets::homePlay, "clickedResumePopup", [this] { clickedResumePopup(); }, design(581, 333));
    // The plain pointers are taken before the items are moved into the vector; after the move
    // `home` and `resume` are null. The menu then owns the items.
    promptHomeItem = home.get();
    promptResumeItem = resume.get();
    std::vector<std::unique_ptr<engine::MenuItem>> items;
    items.push_back(std::move(home));
    items.push_back(std::move(resume));
    promptMenu = addChild(engine::Menu::create(std::move(items)), 0);
    // The items were placed in layer coordinates, so the menu sits at the origin to leave them
    // unshifted.
    promptMenu->setPosition({ 0, 0 });
    // The prompt's menu takes its own taps; the playing screen takes none until it is answered.
    setTouches(engine::Switch::Off);
}

void LevelPlay::openPausePrompt()
{
    popupBackground = addSprite(assets::popupBackground, windowCentre(), Fit::Stretched);
    promptMessage = addSprite(assets::pauseMessage, design(501, 483), Fit::Stretched);
    auto resume = promptItem(
        assets::pausePlay, "clickedResumePopup", [this] { clickedResumePopup(); }, design(350, 345));
    auto home = promptItem(
        assets::pauseHome, "clickedHomePopup", [this] { clickedHomePopup(); }, design(507, 345));
    auto restart = promptItem(
        assets::pauseRestart, "restartgame", [this] { restartgame(); }, design(669, 345));
    promptResumeItem = resume.get();
    promptHomeItem = home.get();
    promptRestartItem = restart.get();
    std::vector<std::unique_ptr<engine::MenuItem>> items;
    // The menu lists home, resume, restart, although the items were created as resume, home,
    // restart. On screen the x positions decide: resume at 350, home at 507, restart at 669.
    items.push_back(std::move(home));
    items.push_back(std::move(resume));
    items.push_back(std::move(restart));
    promptMenu = addChild(engine::Menu::create(std::move(items)), 0);
    promptMenu->setPosition({ 0, 0 });
    // Touches stay off until clickedResumePopup() turns them on again; the other two answers leave
    // the prompt as it is.
    setTouches(engine::Switch::Off);
}

void LevelPlay::clickedHomePopup()
{
    clickedSound3();
    search.clearTouchGuard();
    auto& e = engine::Engine::current();
    // Resumed before the pulse and the fade, so that both start on a running engine.
    e.resume();
    engine::log("home pop up clicked");
    // Both prompts set this pointer when they open, so it refers to the home item of the latest
    // one.
    pulse(*promptHomeItem);
    e.replaceScene(shell::titleScene(), engine::Transition::fade(0.5));
}

void LevelPlay::clickedResumePopup()
{
    engine::log("clicked Resume popup");
    clickedSound3();
    engine::Engine::current().resume();
    // The guard is cleared before touches come back on at the end, so the first tap on the level
    // finds the search ready.
    search.clearTouchGuard();
    // The prompt stays in the scene, shrunk away; its menu then takes no taps.
    promptMenu->setScale(0);
    // The nodes are hidden by scale and not removed. Opening a prompt again adds a new set and
    // points these members at it.
    popupBackground->setScale(0);
    promptMessage->setScale(0);
    setTouches(engine::Switch::On);
}

void LevelPlay::isSound()
{
    engine::log("clicked sound button");
    shell::toggleSound(*soundButton, shell::levelSound());
}

// The log line is written on each call, whether or not the effect is then played.
void LevelPlay::clickedSound3()
{
    engine::log("%d", shell::MUSIC);
    shell::playEffectIfSoundOn(assets::buttonTap);
}

void LevelPlay::backKeyPressed()
{
    auto& e = engine::Engine::current();
    // Comes before the scene change, as the back key can be pressed while the engine is paused.
    e.resume();
    e.replaceScene(shell::titleScene());
}

}
