/*
 * Prints one prefixed line per call, adding the newline itself and cutting messages beyond 1023
 * bytes.
 */
#include "platform/sdl/note.h"

#include <cstdarg>
#include <cstdio>

namespace desktop {

void note(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "letterhunt: %s\n", line);
}

}
