// Speed-ups that a benchmark build can switch off, to measure what each one buys: with
// LETTERHUNT_BENCH_SWITCHES (the bench preset only), the environment variable
// LETTERHUNT_BENCH_OFF lists the ones switched off, separated by commas. Elsewhere every one is on.
#pragma once

namespace desktop {

enum class SpeedUp {
    OwnDecoder, // "decoder": png_split.h for the large pictures
    DecodeAhead, // "decode-ahead": a scene's pictures decoded while the fade into it runs
};

[[nodiscard]] bool switchedOn(SpeedUp speedUp);

}
