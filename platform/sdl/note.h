// The back end's own diagnostics: one line each on standard error, never in the trace, so that a
// run with a renderer prints the same trace as a headless one.
#pragma once

namespace desktop {

void note(const char* format, ...) __attribute__((format(printf, 1, 2)));

}
