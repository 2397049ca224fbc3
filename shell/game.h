// The game's application object: one per process, owned by the engine. The launch step shows the
// title menu; the background and foreground steps pause and resume the engine and the music.
#pragma once

#include "engine/application.h"

namespace shell {

class Game final : public engine::Application {
public:
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;

private:
    // Whether the engine was already paused (by the level's pause prompt) when the app left the
    // foreground; coming back then leaves it paused under the prompt. Only the first background
    // step of a trip decides, so a repeated one does not mistake its own pause for the prompt's.
    bool m_inBackground { false };
    bool m_pausedBeforeBackground { false };
};

}
