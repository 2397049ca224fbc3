// Turns the real time between two display refreshes into whole engine frames. A long stall
// (the app in the background, a debugger) counts as at most `MaxStep`, so the game does not
// race through seconds of frames at once; the part of a frame left over is carried to the next call.
#pragma once

#include <cstdint>
#include <optional>

namespace android_host {

class FrameClock {
public:
    static constexpr double MaxStep = 0.1; // seconds

    // Frames of `interval` seconds due at `now` (seconds on a steady clock). The first call
    // gives one frame, so the first refresh draws.
    [[nodiscard]] std::int64_t framesDue(double now, double interval);
    [[nodiscard]] double carried() const { return m_carry; }

private:
    std::optional<double> m_last;
    double m_carry { 0 };
};

}
