// Construction of the playing screen, the routing of its taps, and the level's state line.
#include "level/level_play.h"
#include "content/asset_names.h"
#include "content/screen_places.h"
#include "engine/engine.h"
#include "level/exits.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"
#include <cstdio>

namespace level {

namespace assets = content::assets;
using shell::Fit;

bool LevelPlay::init()
{
    if (!initLayer())
        return false;
    setBackKey(engine::Switch::On);
    setTouches(engine::Switch::On);
    readWindowScale();
    buildPlayingScreen();
    clock.start();
    return true;
}

void LevelPlay::buildPlayingScreen()
{
    // Creation order is drawing order: the frame over the picture, the letters over the frame,
    // the labels and the sound button on top.
    backgroundImage = addSprite(
        record.picture, design(content::levelPictureCentre.x, content::levelPictureCentre.y), Fit::Stretched);
    frameImage = addSprite(assets::frame, windowCentre(), Fit::Stretched);
    hintButton = addSprite(assets::hintButton, design(523, 42), Fit::Mean);
    homeButton = addSprite(assets::homeButton, design(715, 42), Fit::Mean);
    pauseButton = addSprite(assets::pauseButton, design(136, 42), Fit::Mean);
    tray.build();
    search.build(record);
    hints.build();
    clock.build();
    const auto soundImage = shell::startSceneSound(shell::levelSound());
    soundButton = addSprite(soundImage, design(844, 43), Fit::Mean);
}

void LevelPlay::touchesBegan(std::span<const engine::Touch> touches)
{
    if (readTouch(touches))
        tapAt(touchLocation);
}

void LevelPlay::tapAt(engine::Vec2 tap)
{
    // Each button test runs whatever the earlier ones found.
    if (homeButton->boundingBox().contains(tap)) {
        clickedSound3();
        search.buttonTookTap();
        prompt.open(Prompt::Kind::Home);
    }
    if (pauseButton->boundingBox().contains(tap)) {
        clickedSound3();
        search.buttonTookTap();
        prompt.open(Prompt::Kind::Pause);
    }
    if (soundButton->boundingBox().contains(tap)) {
        search.buttonTookTap();
        clickedSound3();
        isSound();
    }
    if (hintButton->boundingBox().contains(tap)) {
        search.buttonTookTap();
        clickedSound3();
        hints.getHint();
    }
    if (search.tapAt(tap) == LetterSearch::Outcome::LevelComplete)
        scheduleOnce("levelCompleted", 0.5, [this] { panel.levelCompleted(search.score(), clock); });
}

void LevelPlay::isSound()
{
    engine::log("clicked sound button");
    shell::toggleSound(*soundButton, shell::levelSound());
}

void LevelPlay::backKeyPressed()
{
    auto& e = engine::Engine::current();
    e.resume();
    e.replaceScene(shell::titleScene());
}

void LevelPlay::describeState(std::string& out) const
{
    char text[160];
    std::snprintf(text, sizeof text,
        " level=%d foundCount=%d score=%d elapsedSeconds=%d touchGuard=%d clock=%s", record.number,
        search.foundCount(), search.score(), clock.elapsedSeconds(), search.guard(),
        clock.shownText().c_str());
    out += text;
    out += " foundFlags=";
    const auto& flags = search.foundFlags();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(flags[i]);
    }
}

}
