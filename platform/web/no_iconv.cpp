// The page's SDL2 reaches the C library's iconv from one place only: its printf, for a wide
// string argument (%ls), which nothing in the page formats. Linked in, that iconv brings its
// legacy Asian code-page tables, 140 kB of the WebAssembly (105 kB as sent). These three stand
// in for it and convert nothing: an SDL conversion fails as for an unknown encoding.
#include <cerrno>
#include <iconv.h>

extern "C" {

iconv_t iconv_open(const char*, const char*)
{
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t, char**, size_t*, char**, size_t*)
{
    errno = EBADF;
    return static_cast<size_t>(-1);
}

int iconv_close(iconv_t)
{
    return 0;
}
}
