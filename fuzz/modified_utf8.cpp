// The JNI string conversion: any bytes to modified UTF-8 hold no NUL byte and no four-byte
// sequence, and come back as valid UTF-8; any bytes from modified UTF-8 give valid UTF-8.
#include "platform/android/modified_utf8.h"
#include "fuzz/fuzz_check.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Standard UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        std::uint32_t c = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (t & 0x3F);
        }
        static constexpr std::uint32_t least[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string modified = android_host::toModifiedUtf8(in);
    FUZZ_CHECK(modified.find('\0') == std::string::npos);
    for (char c : modified)
        FUZZ_CHECK((static_cast<unsigned char>(c) >> 3) != 30);
    std::string back = android_host::fromModifiedUtf8(modified);
    FUZZ_CHECK(validUtf8(back));
    if (validUtf8(in))
        FUZZ_CHECK(back == in);
    FUZZ_CHECK(validUtf8(android_host::fromModifiedUtf8(in)));
    return 0;
}
