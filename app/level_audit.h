// --audit-levels: measures every letter of every level against the playing screen's own hit
// boxes (the real scenes, built on the design window and on each device's screen), writes the
// report (audit/) as OUTDIR/audit.md and draws each level with its boxes over it as
// OUTDIR/level-N.png through the desktop back end, offscreen.
#pragma once

#include "app/command_line.h"

namespace app {

// 0 when every letter can be reached; 1 when one cannot, or when something could not be written
// or drawn (with a line on standard error each).
[[nodiscard]] int runLevelAudit(const Options& options);

}
