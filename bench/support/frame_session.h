// The frame-time session: level 1 with its effects running, a hint every 4 s, a miss every
// 0.75 s and a find every 6.5 s, one letter left so that the level runs on to the end. The same
// input at the same frames in every process, so that one recording of what it draws matches a
// timed run of it.
#pragma once

#include "bench/support/frame_record.h"
#include "bench/support/level_driver.h"
#include <optional>
#include <vector>

namespace bench {

class FrameSession {
public:
    // Opens level 1 on `host`; false when no empty place on the picture was found.
    [[nodiscard]] bool open(driver::Driver& host)
    {
        openLevel(host, 1);
        m_empty = emptyPicturePoint(host);
        m_letters = letterPlaces(host);
        return m_empty.has_value();
    }
    // The taps of frame `frame`, then the frame's engine step.
    void step(driver::Driver& host, int frame)
    {
        if (frame % 240 == 0)
            host.tap(hintButton.x, hintButton.y);
        if (frame % 45 == 20)
            host.tap(m_empty->x, m_empty->y);
        if (frame % 390 == 100 && m_found + 1 < m_letters.size()) {
            engine::Vec2 letter = m_letters[m_found++];
            host.tap(letter.x, letter.y);
        }
        host.frames(1);
    }

private:
    std::optional<engine::Vec2> m_empty;
    std::vector<engine::Vec2> m_letters;
    std::size_t m_found { 0 };
};

}
