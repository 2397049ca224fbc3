// The level clock: whole seconds since the level began, counted by a one-second timer on the
// level's layer while the engine runs (not while it is paused), split into hours, minutes and
// seconds and shown top left.
#pragma once

#include "engine/label.h"
#include "level/stage.h"
#include <string>

namespace level {

class LevelClock {
public:
    explicit LevelClock(Stage& stage)
        : stage(stage)
    {
    }

    // Adds the clock's label, "00:00".
    void build();
    // Starts the one-second timer "timer" on the layer.
    void start();

    [[nodiscard]] int elapsedSeconds() const { return elapsed; }
    [[nodiscard]] int hours() const { return clockHours; }
    [[nodiscard]] int minutes() const { return clockMinutes; }
    [[nodiscard]] int seconds() const { return clockSeconds; }
    // What the clock's label shows now.
    [[nodiscard]] const std::string& shownText() const { return label->text(); }

private:
    // One tick: a second more, and the label follows.
    void timer();
    [[nodiscard]] std::string clockText() const;

    Stage& stage;
    engine::Label* label { nullptr };
    int elapsed { 0 };
    int clockSeconds { 0 };
    int clockMinutes { 0 };
    int clockHours { 0 };
};

}
