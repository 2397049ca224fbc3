#include "menus/hello_world.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "shell/host_commands.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"

namespace menus {

namespace assets = content::assets;
using shell::Fit;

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

    backgroundImage = addSprite(assets::titleBackground, design(512, 384), Fit::Stretched);
    logoImage = addSprite(assets::titleLogo, design(516, 591), Fit::Mean);
    shareButton = addSprite(assets::titleShare, design(928, 196), Fit::Mean);
    twitterButton = addSprite(assets::titleTwitter, design(719, 166), Fit::Mean);
    playButton = addSprite(assets::titlePlay, design(482, 229), Fit::Mean);
    moreButton = addSprite(assets::titleMore, design(827, 258), Fit::Mean);
    const auto soundImage = shell::startSceneSound(engine().audio(), shell::titleSound());
    soundButton = addSprite(soundImage, design(830, 144), Fit::Mean);
    return true;
}

void HelloWorld::touchesBegan(std::span<const engine::Touch> touches)
{
    if (!readTouch(touches))
        return;
    // Every button whose box holds the touch reacts, in this order; a hit does not stop the tests.
    if (shareButton->boundingBox().contains(touchLocation))
        reactAsMenuButton(
            *shareButton, "clickedFacebook", shell::Handler::StaysInScene, [this] { clickedFacebook(); });
    if (twitterButton->boundingBox().contains(touchLocation))
        reactAsMenuButton(
            *twitterButton, "clickedTwitter", shell::Handler::StaysInScene, [this] { clickedTwitter(); });
    if (soundButton->boundingBox().contains(touchLocation))
        reactAsMenuButton(
            *soundButton, "clickedSound", shell::Handler::StaysInScene, [this] { clickedSound(); });
    if (playButton->boundingBox().contains(touchLocation))
        reactAsMenuButton(
            *playButton, "clickedPlay", shell::Handler::ReplacesScene, [this] { clickedPlay(); });
    if (moreButton->boundingBox().contains(touchLocation))
        reactAsMenuButton(
            *moreButton, "clickedMore", shell::Handler::StaysInScene, [this] { clickedMore(); });
}

void HelloWorld::backKeyPressed()
{
    engine().end();
}

void HelloWorld::tap_Button_Sound()
{
    shell::playTapSound(engine().audio());
}

void HelloWorld::clickedPlay()
{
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
    shell::toggleSound(engine().audio(), *soundButton, shell::titleSound());
}

}

namespace shell {

std::unique_ptr<engine::Scene> titleScene(engine::Engine& engine)
{
    return menus::HelloWorld::scene(engine);
}

}
