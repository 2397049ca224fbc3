// The game's entry points for the platform: library load, the native start-up call, and the
// background and foreground steps. Back ends call the game only through these and the engine.
#pragma once

#include <string>

namespace shell {

// The library was loaded: the shared globals take their initial values.
void libraryLoad();
// The host created its drawing surface (pixels). The first call attaches the view, creates the
// application object and launches the title menu; every later call does nothing.
void nativeInit(int width, int height);
void enterBackground();
void enterForeground();
// " MUSIC=N SCORE=N HOUR=N MINUTE=N SECOUND=N", for state lines.
std::string globalsState();

}
