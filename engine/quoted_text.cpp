/*
 * Makes text fit for one line of output. shownName passes short plain text through and sends the
 * rest to quoted, and both judge bytes by plainByte.
 */
#include "engine/quoted_text.h"

#include <algorithm>

namespace engine {

namespace {

bool plainByte(unsigned char byte)
{
    return byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\';
}

}

std::string quoted(std::string_view text, std::size_t longest)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    // The limit counts bytes of input, not of output: an escaped byte takes up to four characters,
    // as a newline becomes \x0a.
    for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
        // Unsigned, so that 0xc3 gives index 12 in the hex table and not a negative one.
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += char(byte);
        } else if (!plainByte(byte)) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += char(byte);
        }
    }
    if (text.size() > longest)
        out += "...";
    return out + "\"";
}

std::string shownName(std::string_view text, std::size_t longest)
{
    bool plain = !text.empty() && text.size() <= longest && std::all_of(text.begin(), text.end(), [](char c) {
        return plainByte(static_cast<unsigned char>(c));
    });
    return plain ? std::string(text) : quoted(text, longest);
}

}
