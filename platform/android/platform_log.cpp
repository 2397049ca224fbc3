/*
 * Writes one line to the log, copied first on Android because a string_view need not end in the
 * NUL that __android_log_write expects.
 */
#include "platform/android/platform_log.h"

#ifdef __ANDROID__
#include <android/log.h>
#include <string>
#else
#include <cstdio>
#endif

namespace android_host {

void platformLog(std::string_view line)
{
#ifdef __ANDROID__
    std::string text(line);
    __android_log_write(ANDROID_LOG_INFO, "letterhunt", text.c_str());
#else
    std::fprintf(stderr, "letterhunt: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
#endif
}

}
