// A surface written as a PNG file, with every failure of the write seen: the picture is encoded
// in memory first, then written, flushed and closed, each step checked.
#pragma once

#include "engine/result.h"
#include <string>

struct SDL_Surface;

namespace desktop {

// Writes `surface` to `file` as a PNG, or says what went wrong.
engine::Result<> writePng(SDL_Surface* surface, const std::string& file);

}
