// The game's entry points for the platform: library load, the native start-up call, and the
// background and foreground steps. Back ends call the game only through these, the
// state line (shell/state_line.h) and the engine they made, which they hand to each call.
#pragma once

namespace engine {
class Engine;
}

namespace shell {

// The library was loaded: the shared globals take their initial values.
void libraryLoad();
// The host created its drawing surface (pixels). The first call on an engine attaches its view,
// gives it the game's application object and launches the title menu; every later call does
// nothing.
void nativeInit(engine::Engine& engine, int width, int height);
// Passed on to the application object of `engine`, when it has one.
void enterBackground(engine::Engine& engine);
void enterForeground(engine::Engine& engine);

}
