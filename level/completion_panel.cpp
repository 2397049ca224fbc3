#include "level/completion_panel.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "level/exits.h"
#include "shell/globals.h"
#include "shell/host_commands.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace level {

namespace assets = content::assets;
using shell::Fit;

namespace {

constexpr std::uint8_t dimmedNextOpacity = 80;

engine::MenuItem* addItem(engine::Engine& engine, std::vector<std::unique_ptr<engine::MenuItem>>& items,
    std::string_view image, std::string handlerName, std::function<void()> handler, engine::Vec2 position)
{
    items.push_back(
        engine::MenuItem::create(engine, image, image, std::move(handlerName), std::move(handler)));
    engine::MenuItem* item = items.back().get();
    item->setPosition(position);
    return item;
}

}

void CompletionPanel::levelCompleted(int score, const LevelClock& clock)
{
    auto& e = stage.engine();
    shell::sendHostCommand(e, shell::commands::loadChartboost);
    shell::playEffectIfSoundOn(e.audio(), assets::levelFinish);

    stage.addBackdrop();
    message = stage.addSprite(assets::completeMessage, stage.design(521, 535), Fit::Stretched);
    timeLabel = stage.addLabel("02:00:00", 40, stage.design(585, 498), Fit::Stretched);
    scoreLabel = stage.addLabel("1000", 40, stage.design(582, 430), Fit::Stretched);
    scoreLabel->setText(std::to_string(score));
    timeLabel->setText(clock.shownText());

    shell::SCORE = score;
    shell::HOUR = clock.hours();
    shell::MINUTE = clock.minutes();
    shell::SECOUND = clock.seconds();

    std::vector<std::unique_ptr<engine::MenuItem>> items;
    restartItem = addItem(
        e, items, assets::completeRestart, "restartgame",
        [this] { restartgame(stage.engine(), record.number); }, stage.design(508, 218));
    homeItem = addItem(
        e, items, assets::completeHome, "gohomeLevelFinished", [this] { gohomeLevelFinished(); },
        stage.design(386, 218));
    nextItem = addItem(
        e, items, assets::completeNext, "goNextLevel", [this] { goNextLevel(); }, stage.design(628, 218));
    facebookItem = addItem(
        e, items, assets::completeFacebook, "facebookClicked", [this] { facebookClicked(); },
        stage.design(292, 456));
    twitterItem = addItem(
        e, items, assets::completeTwitter, "twitterClicked", [this] { twitterClicked(); },
        stage.design(740, 456));
    menu = stage.layer().addChild(engine::Menu::create(e, std::move(items)), 0);
    menu->setPosition({ 0, 0 });
}

void CompletionPanel::goNextLevel()
{
    auto& e = stage.engine();
    clickedSound3(e);
    stage.pulse(*nextItem);
    if (record.next) {
        // The pause prompt may be open over the panel, whose buttons still take taps: never carry
        // its pause into the next scene, where nothing could lift it.
        e.resume();
        e.replaceScene(shell::levelScene(e, *record.next), engine::Transition::fade(1.0));
        return;
    }
    // The last level has nowhere to go: the button only dims, and the panel stays.
    nextItem->setOpacity(dimmedNextOpacity);
}

void CompletionPanel::gohomeLevelFinished()
{
    auto& e = stage.engine();
    clickedSound3(e);
    stage.pulse(*homeItem);
    // As for the next level: a pause prompt open over the panel must not freeze the title menu.
    e.resume();
    e.replaceScene(shell::titleScene(e), engine::Transition::fade(1.0));
}

// The panel's share buttons ask the host to share, as the title menu's share button does.
void CompletionPanel::facebookClicked()
{
    clickedSound3(stage.engine());
    stage.pulse(*facebookItem);
    shell::sendHostCommand(stage.engine(), shell::commands::share);
}

void CompletionPanel::twitterClicked()
{
    clickedSound3(stage.engine());
    stage.pulse(*twitterItem);
    shell::sendHostCommand(stage.engine(), shell::commands::share);
}

}
