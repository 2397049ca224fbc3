// The letter search: the twenty-six hidden letters in the picture, which of them are found, the
// score with its label, and what a tap on the picture does. A tap on a missing letter finds it
// (+10, the letter vanishes) and reports which letter it was; a tap on nothing is a miss (-5),
// except the first one after a playing-screen button took a tap. Taps in the top and bottom
// strips search nothing. Every find or miss leaves its rising label (and a find its burst) in the
// layer.
#pragma once

#include "content/level_catalogue.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "level/stage.h"
#include <array>
#include <optional>
#include <string_view>

namespace level {

class LetterSearch {
public:
    explicit LetterSearch(Stage& stage)
        : stage(stage)
    {
    }

    // Adds the hidden letters A..Z at the level's letter places, then the score label.
    void build(const content::LevelRecord& record);

    // How a tap on the playing screen ended: in a strip (nothing happened), searched (a find or
    // a miss), or searched with all letters found for the first time: once per level.
    enum class Outcome { InStrip, Searched, LevelComplete };
    struct TapResult {
        Outcome outcome { Outcome::InStrip };
        std::optional<int> found; // the letter index found by this tap, if any
    };
    // The search part of a tap at `tap` (layer coordinates), after the buttons have had it.
    [[nodiscard]] TapResult tapAt(engine::Vec2 tap);

    // A playing-screen button took the tap: the next miss is forgiven.
    void buttonTookTap();
    // A prompt was answered: the next miss costs again.
    void clearTouchGuard() { touchGuard = 0; }

    // The first letter in A..Z order that is not found yet, if any.
    [[nodiscard]] std::optional<int> firstMissing() const;
    // Where the hidden letter `index` is now, in layer coordinates.
    [[nodiscard]] engine::Vec2 letterPosition(int index) const;

    [[nodiscard]] int foundCount() const { return found; }
    [[nodiscard]] int score() const { return points; }
    // content::forgivenTapMark after a button took a tap, else 0.
    [[nodiscard]] int guard() const { return touchGuard; }
    // By letter index: 0 while missing, content::foundLetterMark once found.
    [[nodiscard]] const std::array<int, content::letterCount>& foundFlags() const { return flags; }

private:
    void findLetter(int index, engine::Vec2 tap);
    void missTap(engine::Vec2 tap);
    // The score and feedback of a find: +10, sound, a rising "+10", a burst at the tap.
    void isScore(engine::Vec2 tap);
    [[nodiscard]] Outcome winTest();
    // A "+10" or "-5" that rises 50 design units from the tap over 0.5 s, then vanishes.
    void addFloatingLabel(std::string_view text, engine::Color color, engine::Vec2 tap);
    void setScoreText();

    Stage& stage;
    std::array<engine::Sprite*, content::letterCount> hiddenLetters {};
    std::array<int, content::letterCount> flags {};
    int found { 0 };
    int points { 0 };
    int touchGuard { 0 };
    // Set when the last letter is found, so the level completes once.
    bool completed { false };
    engine::Label* scoreLabel { nullptr };
};

}
