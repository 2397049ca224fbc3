// The game's application object: one per engine, owned by it. The launch step shows the title
// menu; the background and foreground steps pause and resume the engine and the music.
#pragma once

#include "engine/application.h"

namespace engine {
class Engine;
}

namespace shell {

class Game final : public engine::Application {
public:
    explicit Game(engine::Engine& engine)
        : m_engine(engine)
    {
    }

    bool launch() override;
    void enterBackground() override;
    // Resumes the engine unless the running layer holds it paused (the level's pause prompt),
    // however the trip to the background went; the music resumes either way.
    void enterForeground() override;

private:
    engine::Engine& m_engine;
};

}
