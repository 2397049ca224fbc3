/*
 * Both conversions walk their input with decodeOne, which reads one character or reports failure,
 * and rebuild the text through encode. A failed decode writes one U+FFFD and skips a single byte,
 * so the loops keep moving and can pick up a good character right after a bad byte. The directions
 * differ in the flags they pass: toModifiedUtf8 decodes strictly and splits large code points into
 * surrogates, while fromModifiedUtf8 lets surrogates and C0 80 through and joins the pairs itself.
 */
#include "platform/android/modified_utf8.h"

#include <optional>

namespace android_host {

namespace {

constexpr char32_t Replacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

bool continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// One character at `pos`, strict UTF-8, except that surrogates (ED A0..BF xx) are accepted when
// `surrogates` is set and C0 80 is accepted as NUL when `overlongNul` is set.
std::optional<Decoded> decodeOne(std::string_view s, std::size_t pos, bool surrogates, bool overlongNul)
{
    // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and fail
    // the range tests. `pos` must be inside `s`.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    std::size_t left = s.size() - pos;
    if (c < 0x80)
        return Decoded { c, 1 };
    if (c == 0xC0 && overlongNul && left >= 2 && byte(pos + 1) == 0x80)
        return Decoded { 0, 2 };
    // C0 and C1 could only begin overlong forms of characters below 0x80, so the range starts at
    // C2. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    if (c >= 0xC2 && c <= 0xDF) {
        if (left < 2 || !continuation(byte(pos + 1)))
            return std::nullopt;
        return Decoded { char32_t(c & 0x1F) << 6 | (byte(pos + 1) & 0x3F), 2 };
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !continuation(byte(pos + 1)) || !continuation(byte(pos + 2)))
            return std::nullopt;
        char32_t cp = char32_t(c & 0x0F) << 12 | char32_t(byte(pos + 1) & 0x3F) << 6 | (byte(pos + 2) & 0x3F);
        if (cp < 0x800 || (!surrogates && cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        return Decoded { cp, 3 };
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !continuation(byte(pos + 1)) || !continuation(byte(pos + 2))
            || !continuation(byte(pos + 3)))
            return std::nullopt;
        char32_t cp = char32_t(c & 0x07) << 18 | char32_t(byte(pos + 1) & 0x3F) << 12
            | char32_t(byte(pos + 2) & 0x3F) << 6 | (byte(pos + 3) & 0x3F);
        // F0 80 80 80 would be an overlong NUL, and F4 90 80 80 comes to 0x110000, past the last
        // code point.
        if (cp < 0x10000 || cp > 0x10FFFF)
            return std::nullopt;
        return Decoded { cp, 4 };
    }
    return std::nullopt;
}

// Appends `cp` in UTF-8 form (the caller keeps surrogates apart).
void encode(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Surrogates take this branch too; toModifiedUtf8 relies on that for its three-byte
        // halves.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool highSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDBFF;
}
bool lowSurrogate(char32_t cp)
{
    return cp >= 0xDC00 && cp <= 0xDFFF;
}

}

std::string toModifiedUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        auto d = decodeOne(utf8, pos, false, false);
        if (!d) {
            encode(out, Replacement);
            ++pos;
            continue;
        }
        pos += d->length;
        if (d->codePoint == 0) {
            out += "\xC0\x80";
        } else if (d->codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
            // give DE00.
            char32_t v = d->codePoint - 0x10000;
            encode(out, 0xD800 + (v >> 10));
            encode(out, 0xDC00 + (v & 0x3FF));
        } else {
            encode(out, d->codePoint);
        }
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modified)
{
    std::string out;
    out.reserve(modified.size());
    for (std::size_t pos = 0; pos < modified.size();) {
        auto d = decodeOne(modified, pos, true, true);
        if (!d) {
            encode(out, Replacement);
            ++pos;
            continue;
        }
        pos += d->length;
        char32_t cp = d->codePoint;
        if (highSurrogate(cp) && pos < modified.size()) {
            auto low = decodeOne(modified, pos, true, true);
            // The second character is consumed only when it completes the pair. Otherwise `pos`
            // stays on it and the next round decodes it by itself, so a lone high surrogate before
            // "x" does not swallow the "x".
            if (low && lowSurrogate(low->codePoint)) {
                pos += low->length;
                encode(out, 0x10000 + ((cp - 0xD800) << 10) + (low->codePoint - 0xDC00));
                continue;
            }
        }
        encode(out, highSurrogate(cp) || lowSurrogate(cp) ? Replacement : cp);
    }
    return out;
}

}
