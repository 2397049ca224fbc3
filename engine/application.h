// The base of the game's application object: the engine calls its launch and lifecycle steps.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // Called from run(); returns true when the game has started.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
    // Runs the launch step before it returns.
    bool run() { return didFinishLaunching(); }
};

}
