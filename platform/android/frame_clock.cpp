#include "platform/android/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace android_host {

std::int64_t FrameClock::framesDue(double now, double interval)
{
    if (!m_last) {
        m_last = now;
        return 1;
    }
    double elapsed = std::clamp(now - *m_last, 0.0, MaxStep);
    m_last = now;
    if (!(interval > 0) || !std::isfinite(elapsed))
        return 0;
    double available = m_carry + elapsed;
    // A hair of tolerance, so 1/60 s of real time measured as 0.016666999 still makes a frame.
    auto frames = static_cast<std::int64_t>(std::floor(available / interval + 1e-6));
    m_carry = std::max(0.0, available - double(frames) * interval);
    return frames;
}

}
