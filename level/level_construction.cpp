// Construction of the playing screen and the level's state line.
#include "content/asset_names.h"
#include "engine/engine.h"
#include "level/level_play.h"
#include "shell/sound_toggle.h"
#include <cstdio>

namespace level {

namespace assets = content::assets;
using shell::Fit;

// Only the record is taken here; the screen is built in init(), which can report failure through
// its result.
LevelPlay::LevelPlay(const content::LevelRecord& levelRecord)
    : record(levelRecord)
{
}

// Returns false before anything else is set up when the layer cannot be initialised. The clock
// starts last because its tick writes to the label that buildPlayingScreen() creates through
// clock.build().
bool LevelPlay::init()
{
    if (!initLayer())
        return false;
    setBackKey(engine::Switch::On);
    foundCount = 0;
    score = 0;
    touchGuard = 0;
    foundFlags.fill(0);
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
    backgroundImage = addSprite(record.picture, design(511, 409), Fit::Stretched);
    frameImage = addSprite(assets::frame, windowCentre(), Fit::Stretched);
    hintButton = addSprite(assets::hintButton, design(523, 42), Fit::Mean);
    homeButton = addSprite(assets::homeButton, design(715, 42), Fit::Mean);
    pauseButton = addSprite(assets::pauseButton, design(136, 42), Fit::Mean);
    tray.build();
    for (int i = 0; i < content::letterCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const engine::Vec2 place = record.letters[index];
        hiddenLetters[index] = addSprite(assets::hiddenLetter(i), design(place.x, place.y), Fit::Mean);
    }
    scoreLabel = stage.addHudLabel("0", 30, design(913, 715));
    hintCounterLabel = stage.addHudLabel("*", 40, design(376, 40));
    clock.build();
    // startSceneSound() returns the image for the button, so it has to be called before the sprite
    // is made.
    const auto soundImage = shell::startSceneSound(shell::levelSound());
    soundButton = addSprite(soundImage, design(844, 43), Fit::Mean);
}

// Appends to the string and keeps what is already there. It needs the screen built by init(),
// since clock.shownText() reads the clock's label.
void LevelPlay::describeState(std::string& out) const
{
    char text[160];
    std::snprintf(text, sizeof text,
        " level=%d foundCount=%d score=%d elapsedSeconds=%d touchGuard=%d clock=%s", record.number,
        foundCount, score, clock.elapsedSeconds(), touchGuard, clock.shownText().c_str());
    out += text;
    out += " foundFlags=";
    // The flags go straight into the string, outside the fixed buffer, in letter order with commas
    // between them and none at the end.
    for (std::size_t i = 0; i < foundFlags.size(); ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(foundFlags[i]);
    }
}

}
