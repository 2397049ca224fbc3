// The decoder of a definition's embedded texture: base64, gzip, PNG header. The first byte
// picks the stage to feed; the rest is its input. Output never exceeds the cap it is given.
#include "engine/particles/payload.h"
#include "fuzz/fuzz_check.h"
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    constexpr std::size_t cap = 1u << 20;
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    switch (data[0] % 3) {
    case 0: {
        engine::DecodedBytes out = engine::decodeBase64(text, cap);
        FUZZ_CHECK(!out.ok() || out.value().size() <= cap);
        break;
    }
    case 1: {
        engine::DecodedBytes out = engine::inflateGzip(rest, cap);
        FUZZ_CHECK(!out.ok() || out.value().size() <= cap);
        break;
    }
    default: {
        engine::Result<engine::EmbeddedImage> image = engine::decodeEmbeddedImage(text, cap);
        if (image.ok()) {
            const engine::EmbeddedImage& decoded = image.value();
            FUZZ_CHECK(decoded.png.size() <= cap);
            FUZZ_CHECK(decoded.size.width >= 1 && decoded.size.width <= 4096);
            FUZZ_CHECK(decoded.size.height >= 1 && decoded.size.height <= 4096);
        }
        break;
    }
    }
    return 0;
}
