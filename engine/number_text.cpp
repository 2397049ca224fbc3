/*
 * Reads a decimal number from the front of a text and writes a double back as text. Reading first
 * measures the number by hand, so the accepted syntax is settled here, and only then gives that
 * exact stretch to strtod for the value. Writing tries growing precisions until strtod returns the
 * same double, then lays those digits out with and without an exponent.
 */
#include "engine/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only `text` is folded to lower case, so `word` has to be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

// The length of "inf", "infinity", "nan" or "nan(chars)" at the front of `text`, or 0.
std::size_t specialLength(std::string_view text)
{
    // The longer word is tried first, since "inf" also matches the front of "infinity" and would
    // give 3 instead of 8.
    if (startsWithNoCase(text, "infinity"))
        return 8;
    if (startsWithNoCase(text, "inf"))
        return 3;
    if (!startsWithNoCase(text, "nan"))
        return 0;
    std::size_t i = 3;
    if (i < text.size() && text[i] == '(') {
        std::size_t j = i + 1;
        while (j < text.size()
            && (isDigit(text[j]) || text[j] == '_' || (text[j] >= 'a' && text[j] <= 'z')
                || (text[j] >= 'A' && text[j] <= 'Z')))
            ++j;
        // The bracket counts only when it is closed: "nan(12)" gives 7, while "nan(12" gives 3 and
        // leaves the rest unread.
        if (j < text.size() && text[j] == ')')
            return j + 1;
    }
    return i;
}

}

NumberRead readNumber(std::string_view text, NumberSyntax syntax)
{
    NumberRead read;
    std::size_t i = 0;
    bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    if (std::size_t special = specialLength(text.substr(i))) {
        read.status = NumberStatus::Ok;
        read.length = i + special;
        bool nan = startsWithNoCase(text.substr(i), "nan");
        read.value = nan ? std::nan("") : HUGE_VAL;
        if (negative)
            read.value = -read.value;
        return read;
    }
    std::size_t digits = 0;
    // Remembers whether any digit was not 0, which later tells a true zero from a number too small
    // for a double.
    bool nonZero = false;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        nonZero = nonZero || text[i] != '0';
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
            nonZero = nonZero || text[i] != '0';
    }
    // A text such as "-" or "." has no digits and leaves with the default result, length 0.
    if (digits == 0)
        return read;
    if (syntax == NumberSyntax::General && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        // The exponent is taken only if a digit follows, so "1e+" reads as 1 with length 1.
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    read.length = i;
    // The text is now known to be a plain decimal number, which strtod rounds correctly.
    std::string copy(text.substr(0, i));
    errno = 0;
    double value = std::strtod(copy.c_str(), nullptr);
    // "1e-400" comes back from strtod as 0 although a digit was not 0, so it is out of range;
    // "0e5" is a plain zero.
    if (std::isinf(value) || (value == 0 && nonZero)) {
        read.status = NumberStatus::OutOfRange;
        return read;
    }
    read.status = NumberStatus::Ok;
    read.value = value;
    return read;
}

std::string shortestNumberText(double value, NumberForm form)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return sign + "0";
    // The fewest significant digits that read back as the same double.
    char buffer[320];
    // 17 significant digits are enough for any double, so the loop always ends with a matching
    // text in the buffer; 0.1 already matches at precision 1.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
        if (std::strtod(buffer, nullptr) == std::fabs(value))
            break;
    }
    // buffer holds "D.DDDDe+XX": split into the digits and the exponent.
    const char* e = std::strchr(buffer, 'e');
    std::string digits;
    for (const char* p = buffer; p < e; ++p)
        if (*p != '.')
            digits += *p;
    int exponent = std::atoi(e + 1);
    int count = int(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1)
        scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;

    // 12.5 has digits "125" and exponent 1, which gives "12" + "." + "5". 0.00125 has exponent -3,
    // so two zeros go between "0." and the digits.
    std::string fixed;
    if (exponent >= count - 1) {
        // A whole number is written with all its digits, exactly, as printf's %.0f does.
        std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(value));
        fixed = buffer;
    } else if (exponent >= 0)
        fixed = digits.substr(0, std::size_t(exponent + 1)) + "." + digits.substr(std::size_t(exponent + 1));
    else
        fixed = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    if (form == NumberForm::Fixed)
        return sign + fixed;
    // 10000 takes five characters either way and stays fixed; 100000 takes six against five and
    // becomes "1e+05".
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}
