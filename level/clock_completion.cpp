// The completion panel and the exits it offers.
#include "content/asset_names.h"
#include "engine/engine.h"
#include "level/exits.h"
#include "level/level_play.h"
#include "shell/globals.h"
#include "shell/host_commands.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"
#include <cstdio>
#include <memory>
#include <vector>

namespace level {

namespace assets = content::assets;
using shell::Fit;

namespace {

constexpr std::uint8_t dimmedNextOpacity = 80;

engine::MenuItem* addItem(std::vector<std::unique_ptr<engine::MenuItem>>& items, std::string_view image,
    std::string handlerName, std::function<void()> handler, engine::Vec2 position)
{
    items.push_back(engine::MenuItem::create(image, image, std::move(handlerName), std::move(handler)));
    engine::MenuItem* item = items.back().get();
    item->setPosition(position);
    return item;
}

}

void LevelPlay::levelCompleted()
{
    shell::sendHostCommand(shell::commands::loadChartboost);
    shell::playEffectIfSoundOn(assets::levelFinish);

    stage.addBackdrop();
    completionMessage = addSprite(assets::completeMessage, design(521, 535), Fit::Stretched);
    completionTimeLabel = addChild(engine::Label::create("02:00:00", assets::labelFont, 40), 0);
    completionTimeLabel->setPosition(design(585, 498));
    fit(*completionTimeLabel, Fit::Stretched);
    completionScoreLabel = addChild(engine::Label::create("1000", assets::labelFont, 40), 0);
    completionScoreLabel->setPosition(design(582, 430));
    fit(*completionScoreLabel, Fit::Stretched);
    completionScoreLabel->setText(std::to_string(search.score()));
    completionTimeLabel->setText(clock.shownText());

    shell::SCORE = search.score();
    shell::HOUR = clock.hours();
    shell::MINUTE = clock.minutes();
    shell::SECOUND = clock.seconds();

    std::vector<std::unique_ptr<engine::MenuItem>> items;
    completionRestartItem = addItem(
        items, assets::completeRestart, "restartgame", [this] { level::restartgame(record.number); },
        design(508, 218));
    completionHomeItem = addItem(
        items, assets::completeHome, "gohomeLevelFinished", [this] { gohomeLevelFinished(); },
        design(386, 218));
    completionNextItem = addItem(
        items, assets::completeNext, "goNextLevel", [this] { goNextLevel(); }, design(628, 218));
    completionFacebookItem = addItem(
        items, assets::completeFacebook, "facebookClicked", [this] { facebookClicked(); }, design(292, 456));
    completionTwitterItem = addItem(
        items, assets::completeTwitter, "twitterClicked", [this] { twitterClicked(); }, design(740, 456));
    completionMenu = addChild(engine::Menu::create(std::move(items)), 0);
    completionMenu->setPosition({ 0, 0 });
}

void LevelPlay::goNextLevel()
{
    clickedSound3();
    pulse(*completionNextItem);
    if (record.next) {
        // The pause prompt may be open over the panel, whose buttons still take taps: never carry
        // its pause into the next scene, where nothing could lift it.
        auto& e = engine::Engine::current();
        e.resume();
        e.replaceScene(shell::levelScene(*record.next), engine::Transition::fade(1.0));
        return;
    }
    // The last level has nowhere to go: the button only dims, and the panel stays.
    completionNextItem->setOpacity(dimmedNextOpacity);
}

void LevelPlay::gohomeLevelFinished()
{
    clickedSound3();
    pulse(*completionHomeItem);
    // As for the next level: a pause prompt open over the panel must not freeze the title menu.
    auto& e = engine::Engine::current();
    e.resume();
    e.replaceScene(shell::titleScene(), engine::Transition::fade(1.0));
}

// The panel's share buttons ask the host to share, as the title menu's share button does.
void LevelPlay::facebookClicked()
{
    clickedSound3();
    pulse(*completionFacebookItem);
    shell::sendHostCommand(shell::commands::share);
}

void LevelPlay::twitterClicked()
{
    clickedSound3();
    pulse(*completionTwitterItem);
    shell::sendHostCommand(shell::commands::share);
}

}
