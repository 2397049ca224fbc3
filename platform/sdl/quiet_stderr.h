// Standard error pointed at /dev/null for the life of the object, then given back: for the
// libraries (ALSA, the mixer's decoders) that print their own complaints there when the game
// reports the same failure in its own one line. POSIX file descriptors only; no SDL here.
#pragma once

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace desktop {

class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, 2);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStderr()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved { -1 };
};

}
