// The libmpg123 functions the desktop's sound and the sound check call, through a table: where
// the library is opened on first use (cmake/late_library.cmake), the program loads the MP3
// decoder only when it opens the audio device, after its first frame is shown.
#pragma once

#include "engine/shared_library.h"
#include <mpg123.h>
#include <sys/types.h>

// The table names each function as the library exports it without a suffix; the one that takes
// an offset (the reader's) is the same as its "_64" twin only where off_t is 64 bits wide.
static_assert(sizeof(off_t) == 8, "libmpg123's offset functions are called by their plain names");

#define LETTERHUNT_MPG123_CALLS(X)                                                                           \
    X(mpg123_close)                                                                                          \
    X(mpg123_delete)                                                                                         \
    X(mpg123_format)                                                                                         \
    X(mpg123_format_none)                                                                                    \
    X(mpg123_getformat)                                                                                      \
    X(mpg123_new)                                                                                            \
    X(mpg123_open_handle)                                                                                    \
    X(mpg123_param)                                                                                          \
    X(mpg123_plain_strerror)                                                                                 \
    X(mpg123_read)                                                                                           \
    X(mpg123_replace_reader_handle)                                                                          \
    X(mpg123_strerror)

namespace desktop {

struct Mpg123Calls {
    LETTERHUNT_MPG123_CALLS(LETTERHUNT_CALL_SLOT)
};

// The table, filled on the first call: get() is null when libmpg123 cannot be had, and the
// problem says so ("libmpg123 cannot be loaded: " and the loader's reason).
[[nodiscard]] const engine::LoadedCalls<Mpg123Calls>& mpg123Library();

}
