// The two particle definitions (property lists in the common particle-editor form) and the
// texture the hint effect names.
#pragma once

#include "pack_writer.h"

#include <string>

namespace assetgen {

// Writes "Right_click.plist" (texture embedded), "hideen_obj_hint_partical.plist" and its
// texture "hint_particle.png".
void writeParticles(PackWriter& pack);

// Gzip-compressed bytes (deterministic: no time stamp); empty on failure.
std::string gzip(const std::string& data);
std::string base64(const std::string& data);

}
