// The PNG size reader: any bytes in, a size within 1..4096 on each side or nothing out.
#include "engine/png_info.h"
#include "fuzz/fuzz_check.h"
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto s = engine::readPngSize(std::span(data, size));
    if (s) {
        FUZZ_CHECK(s->width >= 1 && s->width <= float(engine::maxImageSide));
        FUZZ_CHECK(s->height >= 1 && s->height <= float(engine::maxImageSide));
    }
    return 0;
}
