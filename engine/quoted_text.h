// Names, paths and pieces of input as a log line or a message shows them: never more than one
// line, never a byte the terminal would act on, never longer than a bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of a file's path a message shows: enough for any real one.
inline constexpr std::size_t shownPathLength = 1024;

// `text` in double quotes: quotes, backslashes and bytes outside printable ASCII escaped (\xNN),
// and cut after `longest` bytes with "..." so that a huge text stays a short message.
[[nodiscard]] std::string quoted(std::string_view text, std::size_t longest = 80);

// A name or a path for a line: as it is when it is plain (printable ASCII, no quote or
// backslash, at most `longest` bytes, not empty), so that ordinary names read as they always
// have; anything else quoted as above. A plain name never starts with a quote, so the two never mix.
[[nodiscard]] std::string shownName(std::string_view text, std::size_t longest = 160);

}
