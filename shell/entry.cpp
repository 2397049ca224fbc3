#include "shell/entry.h"

#include "engine/engine.h"
#include "shell/app_delegate.h"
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
    auto& app = e.adoptApplication(std::make_unique<AppDelegate>());
    app.run();
}

void enterBackground()
{
    if (auto* app = engine::Engine::current().application())
        app->didEnterBackground();
}

void enterForeground()
{
    if (auto* app = engine::Engine::current().application())
        app->willEnterForeground();
}

}
