// Construction of the playing screen and the level's state line.
#include "content/asset_names.h"
#include "engine/engine.h"
#include "level/level_play.h"
#include "shell/sound_toggle.h"
#include <cstdio>

namespace level {

namespace assets = content::assets;
using shell::Fit;

namespace {

// The tray row's x positions, by letter index; all at y = 731.
constexpr std::array<float, content::letterCount> trayX { 212, 238, 262, 285, 306, 329, 352, 378, 399, 414, 440,
    463, 488, 514, 539, 562, 585, 612, 635, 659, 682, 708, 738, 766, 789, 816 };
constexpr float trayY = 731;

// Every label of the playing screen is dark red.
constexpr engine::Color hudColor { 97, 7, 1 };

}

LevelPlay::LevelPlay(const content::LevelRecord& levelRecord) : record(levelRecord) { }

bool LevelPlay::init()
{
    if (!initLayer())
        return false;
    setBackKey(engine::Switch::On);
    foundCount = 0;
    score = 0;
    elapsedSeconds = 0;
    touchGuard = 0;
    foundFlags.fill(0);
    setTouches(engine::Switch::On);
    readWindowScale();
    buildPlayingScreen();
    schedule("timer", 1.0, [this] { timer(); });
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
    for (int i = 0; i < content::letterCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        trayIcons[index] = addSprite(assets::trayIcon(i), design(trayX[index], trayY), Fit::Mean);
    }
    for (int i = 0; i < content::letterCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const content::Point place = record.letters[index];
        hiddenLetters[index] = addSprite(assets::hiddenLetter(i), design(place.x, place.y), Fit::Mean);
    }
    scoreLabel = addHudLabel("0", 30, design(913, 715));
    hintCounterLabel = addHudLabel("*", 40, design(376, 40));
    clockLabel = addHudLabel("00:00", 25, design(99, 710));
    const auto soundImage = shell::startSceneSound(shell::levelSound());
    soundButton = addSprite(soundImage, design(844, 43), Fit::Mean);
}

engine::Label* LevelPlay::addHudLabel(std::string_view text, float size, engine::Vec2 position)
{
    auto* label = addChild(engine::Label::create(text, assets::labelFont, size), 0);
    label->setPosition(position);
    fit(*label, Fit::Mean);
    label->setColor(hudColor);
    return label;
}

void LevelPlay::describeState(std::string& out) const
{
    char text[160];
    std::snprintf(text, sizeof text, " level=%d foundCount=%d score=%d elapsedSeconds=%d touchGuard=%d clock=%s",
        record.number, foundCount, score, elapsedSeconds, touchGuard, clockLabel->text().c_str());
    out += text;
    out += " foundFlags=";
    for (std::size_t i = 0; i < foundFlags.size(); ++i) {
        if (i > 0)
            out += ',';
        out += std::to_string(foundFlags[i]);
    }
}

}
