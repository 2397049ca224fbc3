// Text conversion between the engine's UTF-8 and the modified UTF-8 that JNI's string calls use
// (NUL as C0 80, characters beyond U+FFFF as two three-byte surrogates). Both directions never
// fail: bytes that are not valid text become U+FFFD, so JNI is never handed an invalid string.
#pragma once

#include <string>
#include <string_view>

namespace android_host {

// Standard UTF-8 (possibly invalid) to modified UTF-8 fit for NewStringUTF.
[[nodiscard]] std::string toModifiedUtf8(std::string_view utf8);
// Modified UTF-8 from GetStringUTFChars to standard UTF-8 (lone surrogates become U+FFFD).
[[nodiscard]] std::string fromModifiedUtf8(std::string_view modified);

}
