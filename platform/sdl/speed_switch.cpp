/*
 * Tells whether a speed-up is on by looking for its name in an environment variable's list, read
 * afresh on each call.
 */
#include "platform/sdl/speed_switch.h"

#include <cstdlib>
#include <string_view>

namespace desktop {

bool switchedOn(SpeedUp speedUp)
{
#if LETTERHUNT_BENCH_SWITCHES
    const char* off = std::getenv("LETTERHUNT_BENCH_OFF");
    if (!off)
        return true;
    std::string_view name;
    switch (speedUp) {
    case SpeedUp::OwnDecoder:
        name = "decoder";
        break;
    case SpeedUp::DecodeAhead:
        name = "decode-ahead";
        break;
    }
    std::string_view list = off;
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        // Whole entries are compared: "decoder,decode-ahead" gives "decoder" (comma at 7), then
        // the rest, where npos takes everything left.
        if (list.substr(0, comma) == name)
            return false;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return true;
#else
    (void)speedUp;
    return true;
#endif
}

}
