// SDL's memory functions, replaced so that a block of 2 MiB or more (a window's surface, a
// large picture's texture) gets a mapping of its own that the kernel may back with large pages.
// Touching fresh memory costs a fault per page: per 4 KiB page that is most of the time it takes
// SDL to clear a 1024 x 768 surface, per 2 MiB page a small part of it. Smaller blocks come from
// the C library as before. Linux only; elsewhere nothing changes.
#pragma once

namespace desktop {

enum class LargeBlocks {
    InUse, // SDL allocates through these functions from now on
    TooLate, // SDL had allocated already: its blocks could not be freed by new functions
    NotOffered, // this system has no large pages to ask for, or SDL refused the functions
};

// Installs the functions unless SDL has allocated before; call it before SDL_Init. Calling it
// again once they are in use changes nothing and returns InUse.
[[nodiscard]] LargeBlocks useLargeBlocks();

}
