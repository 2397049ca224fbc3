#include "level/level_clock.h"

#include <cstdio>

namespace level {

void LevelClock::build()
{
    label = stage.addHudLabel("00:00", clockLabelSize, stage.design(99, 710));
}

void LevelClock::start()
{
    stage.layer().schedule("timer", 1.0, [this] { timer(); });
}

void LevelClock::timer()
{
    ++elapsed;
    clockSeconds = elapsed % 60;
    clockMinutes = (elapsed / 60) % 60;
    clockHours = elapsed / 3600;
    label->setText(clockText());
}

std::string LevelClock::clockText() const
{
    char text[32];
    // Minutes and seconds; from the first hour on the hours lead, so that the clock does not
    // fall back to 00:00 after 59:59.
    if (clockHours > 0)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", clockHours, clockMinutes, clockSeconds);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", clockMinutes, clockSeconds);
    return text;
}

}
