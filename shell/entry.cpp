#include "shell/entry.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace shell {

void libraryLoad()
{
    resetGlobals();
}

void nativeInit(int width, int height)
{
    auto& e = engine::Engine::current();
    // A later call (the surface made again after the background) rebuilds nothing.
    if (e.hasView())
        return;
    e.attachView({ static_cast<float>(width), static_cast<float>(height) });
    auto& app = e.adoptApplication(std::make_unique<Game>());
    app.run();
}

void enterBackground()
{
    if (auto* app = engine::Engine::current().application())
        app->enterBackground();
}

void enterForeground()
{
    if (auto* app = engine::Engine::current().application())
        app->enterForeground();
}

}
