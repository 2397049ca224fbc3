// A tap on the playing screen: the four buttons, the strips, the letter search, the miss, and
// the win test.
#include "content/asset_names.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/particle_system.h"
#include "level/level_play.h"
#include "shell/globals.h"
#include "shell/sound_toggle.h"
#include <string>

namespace level {

namespace assets = content::assets;

namespace {

constexpr int foundMark = 123;
constexpr int buttonTookTap = 1000;
constexpr int pointsPerFind = 10;
constexpr int pointsPerMiss = 5;
// Taps at or below the bottom strip's top, or at or above the top strip's bottom, search nothing.
constexpr float bottomStripTop = 144;
constexpr float topStripBottom = 714;

}

void LevelPlay::touchesBegan(std::span<const engine::Touch> touches)
{
    if (!readTouch(touches))
        return;
    // Each button test runs whatever the earlier ones found.
    if (homeButton->boundingBox().contains(touchLocation)) {
        clickedSound3();
        touchGuard = buttonTookTap;
        openHomePrompt();
    }
    if (pauseButton->boundingBox().contains(touchLocation)) {
        clickedSound3();
        touchGuard = buttonTookTap;
        engine::Engine::current().pause();
        openPausePrompt();
    }
    if (soundButton->boundingBox().contains(touchLocation)) {
        touchGuard = buttonTookTap;
        clickedSound3();
        isSound();
    }
    if (hintButton->boundingBox().contains(touchLocation)) {
        touchGuard = buttonTookTap;
        clickedSound3();
        getHint();
    }

    const float y = touchLocation.y;
    if (y <= bottomStripTop * heightScale || y >= topStripBottom * heightScale)
        return;

    for (int i = 0; i < content::letterCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (foundFlags[index] == foundMark)
            continue;
        if (hiddenLetters[index]->boundingBox().contains(touchLocation)) {
            findLetter(i);
            winTest();
            return;
        }
    }
    missTap();
    winTest();
}

void LevelPlay::findLetter(int index)
{
    const auto i = static_cast<std::size_t>(index);
    tray.markFound(index);
    hiddenLetters[i]->setScale(0);
    ++foundCount;
    isScore();
    foundFlags[i] = foundMark;
}

void LevelPlay::missTap()
{
    // The first miss after a button tap is forgiven.
    if (touchGuard == buttonTookTap) {
        touchGuard = 0;
        return;
    }
    shell::playEffectIfSoundOn(assets::wrongTap);
    missLabel = addFloatingLabel("-5", { 255, 0, 0 });
    engine::log("faluse no objects found");
    score -= pointsPerMiss;
    engine::log("score is %d", score);
    setScoreText();
}

void LevelPlay::isScore()
{
    score += pointsPerFind;
    engine::log("score is %d", score);
    shell::playEffectIfSoundOn(assets::correctTap);
    gainLabel = addFloatingLabel("+10", { 255, 255, 0 });
    setScoreText();
    auto* burst = addChild(engine::ParticleSystem::create(assets::findEffect), 2);
    burst->setPosition(touchLocation);
}

void LevelPlay::winTest()
{
    engine::log("right count is %d", foundCount);
    if (foundCount != content::letterCount)
        return;
    // The panel is built once per level scene: later taps, even misses while it is shown,
    // neither announce the win again nor schedule a second panel.
    if (completionScheduled)
        return;
    completionScheduled = true;
    engine::log("you win");
    scheduleOnce("levelCompleted", 0.5, [this] { levelCompleted(); });
}

engine::Label* LevelPlay::addFloatingLabel(std::string_view text, engine::Color color)
{
    auto* label = addChild(engine::Label::create(text, assets::labelFont, 30), 0);
    label->setPosition(touchLocation);
    label->setScaleX(widthScale);
    label->setScaleY(heightScale);
    label->setColor(color);
    const engine::Vec2 top { touchLocation.x, touchLocation.y + 50 * heightScale };
    label->runAction(engine::sequence(engine::moveTo(0.5, top), engine::fadeOut(0)));
    return label;
}

void LevelPlay::setScoreText()
{
    scoreLabel->setText(std::to_string(score));
}

}
