/*
 * Passes the platform's life-cycle calls on to the engine and its application, creating both view
 * and application on the first start-up call.
 */
#include "shell/entry.h"

#include "engine/engine.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace shell {

void libraryLoad()
{
    resetGlobals();
}

void nativeInit(engine::Engine& engine, int width, int height)
{
    // A later call (the surface made again after the background) rebuilds nothing.
    if (engine.hasView())
        return;
    // The view must exist before run(), because the launch step builds the title scene; it also
    // marks the engine as started.
    engine.attachView({ static_cast<float>(width), static_cast<float>(height) });
    auto& app = engine.adoptApplication(std::make_unique<Game>(engine));
    app.run();
}

void enterBackground(engine::Engine& engine)
{
    if (auto* app = engine.application())
        app->enterBackground();
}

void enterForeground(engine::Engine& engine)
{
    if (auto* app = engine.application())
        app->enterForeground();
}

}
