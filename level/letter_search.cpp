/*
 * Runs one tap on the picture from hit test to score. tapAt() looks for a missing letter under the
 * tap, hands over to findLetter() or missTap(), and then asks winTest() whether the level is done.
 * These steps share the flags, the found count and the points. build() has to come first, because
 * the later steps use the letter sprites and the score label that it stores.
 */
#include "level/letter_search.h"

#include "content/asset_names.h"
#include "content/marks.h"
#include "content/screen_places.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/particle_system.h"
#include "shell/sound_toggle.h"
#include <string>

namespace level {

namespace assets = content::assets;

namespace {

using content::forgivenTapMark;
using content::foundLetterMark;
constexpr int pointsPerFind = 10;
constexpr int pointsPerMiss = 5;

}

void LetterSearch::build(const content::LevelRecord& record)
{
    for (int i = 0; i < content::letterCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const auto& place = record.letters[index];
        hiddenLetters[index]
            = stage.addSprite(assets::hiddenLetter(i), stage.design(place.x, place.y), shell::Fit::Mean);
    }
    scoreLabel = stage.addHudLabel("0", scoreLabelSize, stage.design(913, 715));
}

void LetterSearch::buttonTookTap()
{
    touchGuard = forgivenTapMark;
}

LetterSearch::TapResult LetterSearch::tapAt(engine::Vec2 tap)
{
    // The strip edges are in design units while the tap is in layer coordinates, so the edges are
    // scaled before the comparison; y grows upwards.
    const float heightScale = stage.scale().heightScale;
    // Taps at or below the bottom strip's top, or at or above the top strip's bottom, search nothing.
    if (tap.y <= content::bottomStripTop * heightScale || tap.y >= content::topStripBottom * heightScale)
        return { Outcome::InStrip, std::nullopt };

    // The letters are tried in A..Z order and the first hit returns, so where two boxes overlap
    // one tap finds the earlier letter and a second tap can find the other.
    for (int i = 0; i < content::letterCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (flags[index] == foundLetterMark)
            continue;
        if (hiddenLetters[index]->boundingBox().contains(tap)) {
            findLetter(i, tap);
            return { winTest(), i };
        }
    }
    missTap(tap);
    return { winTest(), std::nullopt };
}

std::optional<int> LetterSearch::firstMissing() const
{
    for (int i = 0; i < content::letterCount; ++i) {
        if (flags[static_cast<std::size_t>(i)] == 0)
            return i;
    }
    return std::nullopt;
}

engine::Vec2 LetterSearch::letterPosition(int index) const
{
    return hiddenLetters[static_cast<std::size_t>(index)]->position();
}

void LetterSearch::findLetter(int index, engine::Vec2 tap)
{
    const auto i = static_cast<std::size_t>(index);
    // A found letter is scaled to nothing but its sprite stays in the layer, so the stored pointer
    // can still be used by letterPosition().
    hiddenLetters[i]->setScale(0);
    ++found;
    isScore(tap);
    flags[i] = foundLetterMark;
}

void LetterSearch::missTap(engine::Vec2 tap)
{
    // The first miss after a button tap is forgiven.
    if (touchGuard == forgivenTapMark) {
        // A miss spends the guard but a find does not: after a button tap, a find followed by two
        // misses scores +10, 0 and -5.
        touchGuard = 0;
        return;
    }
    shell::playEffectIfSoundOn(stage.engine().audio(), assets::wrongTap);
    addFloatingLabel("-5", { 255, 0, 0 }, tap);
    stage.engine().log("faluse no objects found");
    // There is no floor at zero: a charged miss at 0 points leaves -5.
    points -= pointsPerMiss;
    stage.engine().log("score is %d", points);
    setScoreText();
}

void LetterSearch::isScore(engine::Vec2 tap)
{
    points += pointsPerFind;
    stage.engine().log("score is %d", points);
    shell::playEffectIfSoundOn(stage.engine().audio(), assets::correctTap);
    addFloatingLabel("+10", { 255, 255, 0 }, tap);
    setScoreText();
    auto* burst
        = stage.layer().addChild(engine::ParticleSystem::create(stage.engine(), assets::findEffect), 2);
    burst->setPosition(tap);
}

LetterSearch::Outcome LetterSearch::winTest()
{
    stage.engine().log("right count is %d", found);
    if (found != content::letterCount)
        return Outcome::Searched;
    // Every tap that searches once all letters are found announces the win again, but the level
    // completes once: neither a tap while the panel is due nor one while it is shown asks for a
    // second panel.
    stage.engine().log("you win");
    if (completed)
        return Outcome::Searched;
    completed = true;
    return Outcome::LevelComplete;
}

void LetterSearch::addFloatingLabel(std::string_view text, engine::Color color, engine::Vec2 tap)
{
    auto* label = stage.addLabel(text, scoreLabelSize, tap, shell::Fit::Stretched);
    label->setColor(color);
    // The rise follows the window height: at a height scale of 0.5 the label climbs 25. The
    // zero-length fade comes second in the sequence, so the label is hidden only once it has
    // reached the top.
    const engine::Vec2 top { tap.x, tap.y + 50 * stage.scale().heightScale };
    label->runAction(engine::sequence(engine::moveTo(0.5, top), engine::fadeOut(0)));
}

void LetterSearch::setScoreText()
{
    scoreLabel->setText(std::to_string(points));
}

}
