// Reads a particle definition: an XML property list (<plist><dict> of <key> and value elements).
// A pure function of the bytes, safe on any input: it never throws, bounds nesting, node count and
// text sizes, and reports every value it had to drop or correct as a problem.
#pragma once

#include "engine/particles/settings.h"
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Limits on what the parser accepts.
inline constexpr std::size_t maxDefinitionBytes = 64u << 20;
inline constexpr int maxDefinitionDepth = 64;
inline constexpr std::size_t maxDefinitionNodes = 100000;
inline constexpr std::size_t maxDefinitionProblems = 16; // further ones are counted, not kept

enum class DefinitionStatus {
    Usable, // settings hold the definition, perhaps with corrected values
    Unusable, // the bytes are no particle definition; settings are all defaults (an empty pool)
};

struct ParticleDefinition {
    DefinitionStatus status { DefinitionStatus::Unusable };
    ParticleSettings settings;
    std::string textureFileName; // relative to the definition's folder; may be empty
    std::string textureImageData; // base64 of a gzip-compressed PNG; may be empty
    // One sentence each, naming the file: "NAME: problem".
    std::vector<std::string> problems;
};

[[nodiscard]] ParticleDefinition parseParticleDefinition(
    std::span<const std::byte> bytes, std::string_view nameForMessages);

}
