// The game's state as one line of key=value words, for scripts, tests, the monkey and the
// Android host's diagnostics.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace shell {

// "scene=NAME MUSIC=... paused=N transition=N touches=N" and, in a level, its own keys.
[[nodiscard]] std::string stateLine(const engine::Engine& engine);
// The shared globals' part of it: " MUSIC=N SCORE=N HOUR=N MINUTE=N SECOUND=N".
[[nodiscard]] std::string globalsState();

}
