/*
 * Formats messages and sends each to the sink, or to standard error without one; print() and
 * printList() both end in line().
 */
#include "engine/log.h"

#include "engine/services.h"
#include <cstdio>
#include <string>

namespace engine {

void Log::line(std::string_view text) const
{
    if (m_sink)
        m_sink->logLine(text);
    else
        std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
}

void Log::print(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    printList(format, args);
    va_end(args);
}

void Log::printList(const char* format, va_list args) const
{
    char small[512];
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    std::string text;
    // n leaves out the ending zero: 511 characters fit in small, while 512 take the second pass
    // with 513 bytes.
    if (n >= int(sizeof small)) {
        text.resize(std::size_t(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, copy);
        text.resize(std::size_t(n));
    } else if (n >= 0) {
        text.assign(small, std::size_t(n));
    }
    va_end(copy);
    line(text);
}

}
