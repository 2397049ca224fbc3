// The libzip functions the archive source calls, through a table: where the library is opened on
// first use (cmake/late_library.cmake), a program that reads its assets from a folder never
// loads libzip nor the compression and crypto libraries behind it.
#pragma once

#include "engine/shared_library.h"
#include <zip.h>

#define LETTERHUNT_ZIP_CALLS(X)                                                                              \
    X(zip_discard)                                                                                           \
    X(zip_error_fini)                                                                                        \
    X(zip_error_init)                                                                                        \
    X(zip_error_init_with_code)                                                                              \
    X(zip_error_strerror)                                                                                    \
    X(zip_fclose)                                                                                            \
    X(zip_file_strerror)                                                                                     \
    X(zip_fopen_index)                                                                                       \
    X(zip_fread)                                                                                             \
    X(zip_get_name)                                                                                          \
    X(zip_get_num_entries)                                                                                   \
    X(zip_open)                                                                                              \
    X(zip_open_from_source)                                                                                  \
    X(zip_source_buffer_create)                                                                              \
    X(zip_source_free)                                                                                       \
    X(zip_stat_index)                                                                                        \
    X(zip_stat_init)                                                                                         \
    X(zip_strerror)

namespace engine {

struct ZipCalls {
    LETTERHUNT_ZIP_CALLS(LETTERHUNT_CALL_SLOT)
};

// The table, filled on the first call (from any thread): get() is null when libzip cannot be
// had, and the problem says so ("libzip cannot be loaded: " and the loader's reason).
[[nodiscard]] const LoadedCalls<ZipCalls>& zipLibrary();

}
