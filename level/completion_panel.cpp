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

// Indexes into content::panelButtons.
enum PanelButton : std::size_t { Restart, Home, Next, Facebook, Twitter };
static_assert(content::panelButtons[Next].name == "next" && content::panelButtons[Twitter].name == "twitter");

// Each button's image and handler, in the table's order.
struct ItemRow {
    std::string_view image;
    const char* handlerName;
    void (CompletionPanel::*handler)();
};
constexpr std::array<ItemRow, content::panelButtons.size()> itemRows { {
    { assets::completeRestart, "restartgame", &CompletionPanel::restartLevel },
    { assets::completeHome, "gohomeLevelFinished", &CompletionPanel::gohomeLevelFinished },
    { assets::completeNext, "goNextLevel", &CompletionPanel::goNextLevel },
    { assets::completeFacebook, "facebookClicked", &CompletionPanel::facebookClicked },
    { assets::completeTwitter, "twitterClicked", &CompletionPanel::twitterClicked },
} };

}

void CompletionPanel::levelCompleted(int score, const LevelClock& clock)
{
    auto& e = stage.engine();
    shell::sendHostCommand(e, shell::commands::loadChartboost);
    shell::playEffectIfSoundOn(e.audio(), assets::levelFinish);

    stage.addBackdrop();
    stage.addSprite(assets::completeMessage, stage.design(521, 535), Fit::Stretched);
    auto* timeLabel = stage.addLabel("02:00:00", largeLabelSize, stage.design(585, 498), Fit::Stretched);
    auto* scoreLabel = stage.addLabel("1000", largeLabelSize, stage.design(582, 430), Fit::Stretched);
    scoreLabel->setText(std::to_string(score));
    timeLabel->setText(clock.shownText());

    shell::SCORE = score;
    shell::HOUR = clock.hours();
    shell::MINUTE = clock.minutes();
    shell::SECOUND = clock.seconds();

    std::vector<std::unique_ptr<engine::MenuItem>> made;
    for (std::size_t i = 0; i < itemRows.size(); ++i) {
        const ItemRow& row = itemRows[i];
        // Items use one image for both states and keep their image size.
        made.push_back(engine::MenuItem::create(
            e, row.image, row.image, row.handlerName, [this, handler = row.handler] { (this->*handler)(); }));
        made.back()->setPosition(stage.design(content::panelButtons[i].place));
        items[i] = made.back().get();
    }
    auto* menu = stage.layer().addChild(engine::Menu::create(e, std::move(made)), 0);
    menu->setPosition({ 0, 0 });
}

void CompletionPanel::restartLevel()
{
    restartgame(stage.engine(), record.number);
}

void CompletionPanel::goNextLevel()
{
    auto& e = stage.engine();
    clickedSound3(e);
    stage.pulse(*items[Next]);
    if (record.next) {
        // The pause prompt may be open over the panel, whose buttons still take taps: never carry
        // its pause into the next scene, where nothing could lift it.
        e.resume();
        e.replaceScene(shell::levelScene(e, *record.next), engine::Transition::fade(1.0));
        return;
    }
    // The last level has nowhere to go: the button only dims, and the panel stays.
    items[Next]->setOpacity(dimmedNextOpacity);
}

void CompletionPanel::gohomeLevelFinished()
{
    auto& e = stage.engine();
    clickedSound3(e);
    stage.pulse(*items[Home]);
    // As for the next level: a pause prompt open over the panel must not freeze the title menu.
    e.resume();
    e.replaceScene(shell::titleScene(e), engine::Transition::fade(1.0));
}

// The panel's share buttons ask the host to share, as the title menu's share button does.
void CompletionPanel::facebookClicked()
{
    clickedSound3(stage.engine());
    stage.pulse(*items[Facebook]);
    shell::sendHostCommand(stage.engine(), shell::commands::share);
}

void CompletionPanel::twitterClicked()
{
    clickedSound3(stage.engine());
    stage.pulse(*items[Twitter]);
    shell::sendHostCommand(stage.engine(), shell::commands::share);
}

}
