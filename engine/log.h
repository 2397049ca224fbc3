// printf-style diagnostics, one line each, to a log sink; to standard error when there is none.
#pragma once

#include <cstdarg>
#include <string_view>

namespace engine {

class LogSink;

class Log {
public:
    explicit Log(LogSink* sink)
        : m_sink(sink)
    {
    }

    void line(std::string_view text) const;
    void print(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void printList(const char* format, va_list args) const __attribute__((format(printf, 2, 0)));

private:
    LogSink* m_sink;
};

}
