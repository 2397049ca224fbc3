// The runs the program makes, each put together from the driver and, where the game is drawn,
// the desktop back end's services. Each returns the program's exit status.
#pragma once

#include "app/command_line.h"

namespace app {

// No window: a script on the driver's virtual clock, its trace on standard output.
[[nodiscard]] int runHeadless(const Options& options);
// No window: random play on the driver with the game's invariants checked after every event.
[[nodiscard]] int runMonkey(const Options& options);
// With the desktop back end (Mode::Window or Mode::Offscreen): a script on the driver, drawn by
// the back end offscreen or in a window shown as it runs; without a script, real-time play in a
// window on the back end's own loop. Status 1 with a message when the back end is not built.
[[nodiscard]] int runDesktop(const Options& options);

}
