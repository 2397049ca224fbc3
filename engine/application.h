// The base of the game's application object: the engine runs its launch step once, and the
// back end's lifecycle calls reach it as the background and foreground steps.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // Shows the first scene; true when the game has started.
    virtual bool launch() = 0;
    // The app left the screen (another app in front, the screen off), and came back.
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Runs the launch step before it returns.
    bool run() { return launch(); }
};

}
