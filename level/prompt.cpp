#include "level/prompt.h"

#include "content/asset_names.h"
#include "content/button_rows.h"
#include "engine/engine.h"
#include "level/exits.h"
#include "shell/scenes.h"
#include <span>
#include <string>
#include <vector>

namespace level {

namespace assets = content::assets;
using Answer = Prompt::Answer;

namespace {

enum class EngineWhileShown { Runs, Paused };

// An item's image and answer; its place is the same row of the prompt's button table.
struct ItemRow {
    std::string_view image;
    Answer answer;
};

// One prompt: its message, what it does to the engine, and its items in creation order. The
// backdrop is the same for both.
struct PromptRows {
    std::string_view message;
    engine::Vec2 messagePlace;
    EngineWhileShown engineWhileShown;
    std::span<const ItemRow> items;
    std::span<const content::ButtonRow> buttons; // as many as items
};

constexpr ItemRow homeItems[] {
    { assets::homeHome, Answer::Home },
    { assets::homePlay, Answer::Resume },
};
constexpr ItemRow pauseItems[] {
    { assets::pausePlay, Answer::Resume },
    { assets::pauseHome, Answer::Home },
    { assets::pauseRestart, Answer::Restart },
};
static_assert(std::size(homeItems) == content::homePromptButtons.size());
static_assert(std::size(pauseItems) == content::pausePromptButtons.size());

constexpr PromptRows homePrompt { assets::homeMessage, { 514, 508 }, EngineWhileShown::Runs, homeItems,
    content::homePromptButtons };
constexpr PromptRows pausePrompt { assets::pauseMessage, { 501, 483 }, EngineWhileShown::Paused, pauseItems,
    content::pausePromptButtons };

const PromptRows& rowsOf(Prompt::Kind kind)
{
    switch (kind) {
    case Prompt::Kind::Home:
        return homePrompt;
    case Prompt::Kind::Pause:
        return pausePrompt;
    }
    return homePrompt;
}

// The name an item reports for its handler.
std::string handlerName(Answer answer)
{
    switch (answer) {
    case Answer::Home:
        return "clickedHomePopup";
    case Answer::Resume:
        return "clickedResumePopup";
    case Answer::Restart:
        return "restartgame";
    }
    return {};
}

std::size_t slot(Answer answer)
{
    return static_cast<std::size_t>(answer);
}

}

void Prompt::open(Kind kind)
{
    const PromptRows& rows = rowsOf(kind);
    if (rows.engineWhileShown == EngineWhileShown::Paused) {
        stage.engine().pause();
        hold = shell::PauseHold::Held;
    }
    backdrop = stage.addBackdrop();
    message = stage.addSprite(rows.message, stage.design(rows.messagePlace), shell::Fit::Stretched);

    // Items are made in the table's order; the menu lists them in the order of their answers.
    std::array<std::unique_ptr<engine::MenuItem>, answerCount> made;
    for (std::size_t i = 0; i < rows.items.size(); ++i) {
        const ItemRow& row = rows.items[i];
        made[slot(row.answer)] = makeItem(row.image, row.answer);
        made[slot(row.answer)]->setPosition(stage.design(rows.buttons[i].place));
    }
    std::vector<std::unique_ptr<engine::MenuItem>> menuItems;
    for (std::size_t i = 0; i < answerCount; ++i) {
        if (!made[i])
            continue;
        items[i] = made[i].get();
        menuItems.push_back(std::move(made[i]));
    }
    menu = stage.layer().addChild(engine::Menu::create(stage.engine(), std::move(menuItems)), 0);
    menu->setPosition({ 0, 0 });
    // The prompt's menu takes its own taps; the playing screen takes none until it is answered.
    stage.layer().setTouches(engine::Switch::Off);
}

std::unique_ptr<engine::MenuItem> Prompt::makeItem(std::string_view image, Answer answer)
{
    // Items use one image for both states and keep their image size.
    return engine::MenuItem::create(
        stage.engine(), image, image, handlerName(answer), [this, answer] { answered(answer); });
}

void Prompt::answered(Answer answer)
{
    // Every answer resumes the engine.
    hold = shell::PauseHold::None;
    switch (answer) {
    case Answer::Home:
        clickedHomePopup();
        return;
    case Answer::Resume:
        clickedResumePopup();
        return;
    case Answer::Restart:
        restartgame(stage.engine(), levelNumber);
        return;
    }
}

void Prompt::clickedHomePopup()
{
    auto& e = stage.engine();
    clickedSound3(e);
    onAnswered();
    e.resume();
    e.log("home pop up clicked");
    stage.pulse(*items[slot(Answer::Home)]);
    e.replaceScene(shell::titleScene(e), engine::Transition::fade(0.5));
}

void Prompt::clickedResumePopup()
{
    auto& e = stage.engine();
    e.log("clicked Resume popup");
    clickedSound3(e);
    e.resume();
    onAnswered();
    // The prompt stays in the scene, shrunk away; its menu then takes no taps.
    menu->setScale(0);
    backdrop->setScale(0);
    message->setScale(0);
    stage.layer().setTouches(engine::Switch::On);
}

}
