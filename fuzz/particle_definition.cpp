// Particle definition bytes in, settings out; a usable definition then runs for a second, and
// whatever texture it embeds is decoded. Nothing may crash, and the settings must stay in the
// limits the parser promises.
#include "engine/particles/definition.h"
#include "engine/particles/payload.h"
#include "engine/particles/pool.h"
#include "fuzz/fuzz_check.h"
#include <cmath>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto bytes = std::as_bytes(std::span(data, size));
    engine::ParticleDefinition d = engine::parseParticleDefinition(bytes, "fuzz.plist");
    FUZZ_CHECK(d.problems.size() <= engine::maxDefinitionProblems + 1);
    if (d.status != engine::DefinitionStatus::Usable)
        return 0;
    FUZZ_CHECK(d.settings.maxParticles >= 0 && d.settings.maxParticles <= engine::maxParticleCount);
    FUZZ_CHECK(std::isfinite(d.settings.emissionRate()));
    engine::ParticlePool pool(d.settings);
    engine::Random random(1);
    for (int step = 0; step < 4; ++step)
        pool.advance(0.25, random);
    FUZZ_CHECK(pool.particles().size() <= pool.capacity());
    if (!d.textureImageData.empty()) {
        engine::Result<engine::EmbeddedImage> image = engine::decodeEmbeddedImage(d.textureImageData);
        FUZZ_CHECK(!image.ok() || (image.value().size.width >= 1 && image.value().size.width <= 4096));
    }
    return 0;
}
