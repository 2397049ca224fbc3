// Decimal numbers read and written with the same results on every build, without the
// floating-point std::from_chars and std::to_chars that some C++ libraries lack (the browser
// build's among them). Reading follows from_chars: the longest prefix that is a number, no
// leading blank or '+', correctly rounded; writing gives to_chars's shortest text that reads back
// to the same double ("10", "0.1", "1e+21").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Which texts are numbers: digits with an optional point, "inf", "infinity" and "nan" (Fixed),
// and also digits with an exponent (General).
enum class NumberSyntax { Fixed, General };
enum class NumberStatus { Ok, NotANumber, OutOfRange };

struct NumberRead {
    NumberStatus status { NumberStatus::NotANumber };
    double value { 0 }; // the number when Ok, else 0
    std::size_t length { 0 }; // characters taken from the front of the text (0 when not a number)
};

// Reads the number at the front of `text`. OutOfRange when it is too large or too small (not
// zero) for a double; `length` then still says how long it was.
[[nodiscard]] NumberRead readNumber(std::string_view text, NumberSyntax syntax);

// How a number may be written: with an exponent where that is shorter, or always without one
// (for readers that take only digits and a point).
enum class NumberForm { Shortest, Fixed };

// The shortest text that reads back as `value`: fixed or with an exponent, whichever is shorter
// (fixed on a tie), or always fixed; "inf", "-inf", "nan" for those.
[[nodiscard]] std::string shortestNumberText(double value, NumberForm form = NumberForm::Shortest);

}
