// The game's entry points for the platform: library load, the native start-up call, and the
// background and foreground steps. Back ends call the game only through these, the
// state line (shell/state_line.h) and the engine.
#pragma once

namespace shell {

// The library was loaded: the shared globals take their initial values.
void libraryLoad();
// The host created its drawing surface (pixels). The first call attaches the view, creates the
// application object and launches the title menu; every later call does nothing.
void nativeInit(int width, int height);
void enterBackground();
void enterForeground();

}
