/*
 * Builds the title menu and routes its taps. A tap is tested against the sprites in `buttons`; the
 * index of a hit selects a row of `reactions`, and that row's name, kind and member function go to
 * the shared menu button code, which is given the function as a callback. The sprites, the
 * reactions and the content table share one index order, so a change to one has to be made in all
 * three.
 */
#include "menus/hello_world.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "shell/host_commands.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"

namespace menus {

namespace assets = content::assets;
using shell::Fit;

namespace {

// Indexes into content::titleButtons.
enum TitleButton : std::size_t { Share, Twitter, Sound, Play, More };
// Checks rows 2 and 4 at compile time; the order of share, Twitter and play is not checked.
static_assert(content::titleButtons[Sound].name == "sound" && content::titleButtons[More].name == "more");

// What each button does, in the table's order.
struct Reaction {
    const char* handlerName;
    // Tells the shared button code whether the handler leaves this scene. It has to match what the
    // handler does: only clickedPlay() replaces the scene.
    shell::Handler kind;
    void (HelloWorld::*handler)();
};
// The rows follow TitleButton: share 0, Twitter 1, sound 2, play 3, more 4. Swapping two of them
// would compile and give the buttons each other's actions.
constexpr std::array<Reaction, content::titleButtons.size()> reactions { {
    { "clickedFacebook", shell::Handler::StaysInScene, &HelloWorld::clickedFacebook },
    { "clickedTwitter", shell::Handler::StaysInScene, &HelloWorld::clickedTwitter },
    { "clickedSound", shell::Handler::StaysInScene, &HelloWorld::clickedSound },
    { "clickedPlay", shell::Handler::ReplacesScene, &HelloWorld::clickedPlay },
    { "clickedMore", shell::Handler::StaysInScene, &HelloWorld::clickedMore },
} };

}

std::unique_ptr<engine::Scene> HelloWorld::scene(engine::Engine& engine)
{
    return shell::sceneHolding(engine, create(engine));
}

std::unique_ptr<HelloWorld> HelloWorld::create(engine::Engine& engine)
{
    return shell::createLayer<HelloWorld>(engine);
}

bool HelloWorld::init()
{
    initLayer();
    shell::sendHostCommand(engine(), shell::commands::loadChartboost);
    setBackKey(engine::Switch::On);
    setTouches(engine::Switch::On);
    readWindowScale();

    addSprite(assets::titleBackground, design(512, 384), Fit::Stretched);
    addSprite(assets::titleLogo, design(516, 591), Fit::Mean);
    // Drawn in this order; the sound button last, with the image that the sound flag chooses.
    const auto& rows = content::titleButtons;
    // Stored by enumerator, not by creation order: play and more are made before sound but keep
    // indexes 3 and 4.
    buttons[Share] = addSprite(assets::titleShare, design(rows[Share].place), Fit::Mean);
    buttons[Twitter] = addSprite(assets::titleTwitter, design(rows[Twitter].place), Fit::Mean);
    buttons[Play] = addSprite(assets::titlePlay, design(rows[Play].place), Fit::Mean);
    buttons[More] = addSprite(assets::titleMore, design(rows[More].place), Fit::Mean);
    // Runs before the sprite is added because its result is the image to show.
    const auto soundImage = shell::startSceneSound(engine().audio(), shell::titleSound());
    buttons[Sound] = addSprite(soundImage, design(rows[Sound].place), Fit::Mean);
    return true;
}

void HelloWorld::touchesBegan(std::span<const engine::Touch> touches)
{
    // touchLocation is used only after readTouch() has accepted the touches.
    if (!readTouch(touches))
        return;
    shell::forEachButtonHit(buttons, touchLocation, [this](std::size_t i) {
        const Reaction& r = reactions[i];
        // The handler is not called here but handed over, with the button's sprite, for
        // reactAsMenuButton() to run.
        reactAsMenuButton(
            *buttons[i], r.handlerName, r.kind, [this, handler = r.handler] { (this->*handler)(); });
    });
}

void HelloWorld::backKeyPressed()
{
    engine().end();
}

// Reached through the tapSound() override and not through the reaction table.
void HelloWorld::tap_Button_Sound()
{
    shell::playTapSound(engine().audio());
}

void HelloWorld::clickedPlay()
{
    // The level selection fades in over one second.
    engine().replaceScene(shell::levelSelectScene(engine()), engine::Transition::fade(1.0));
}

void HelloWorld::clickedMore()
{
    shell::sendHostCommand(engine(), shell::commands::more);
}

void HelloWorld::clickedFacebook()
{
    engine().log("facebook clicked");
    shell::sendHostCommand(engine(), shell::commands::share);
}

void HelloWorld::clickedTwitter()
{
    engine().log("twitter clicked");
}

void HelloWorld::clickedSound()
{
    engine().log("sound clicked");
    // Passes the button's own sprite along, so init() must have filled buttons[Sound] first.
    shell::toggleSound(engine().audio(), *buttons[Sound], shell::titleSound());
}

}

namespace shell {

std::unique_ptr<engine::Scene> titleScene(engine::Engine& engine)
{
    return menus::HelloWorld::scene(engine);
}

}
