// Particle definitions loaded once per file name: read through the texture cache's asset
// source, parsed, texture chosen, problems logged the first time only. Every system made from
// the same file shares the result.
#pragma once

#include "engine/log.h"
#include "engine/particles/payload.h"
#include "engine/particles/settings.h"
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct Texture;
class TextureCache;
class AcquisitionGate;

struct LoadedEffect {
    bool usable { false }; // false: the file was missing or broken; such a system never runs
    ParticleSettings settings;
    std::shared_ptr<const Texture> texture; // none asks the renderer for its default particle
    std::shared_ptr<const EmbeddedImage> embedded; // set when the texture came from the definition
};

class EffectCache {
public:
    // Problems go to `log`; `gate`, if given, counts (and may fail) decoding embedded pictures.
    EffectCache(Log log, AcquisitionGate* gate)
        : m_log(log)
        , m_gate(gate)
    {
    }

    // Never fails: a bad file gives an unusable effect, logged once.
    std::shared_ptr<const LoadedEffect> load(std::string_view definitionFile, TextureCache& textures);
    void clear() { m_effects.clear(); }

private:
    Log m_log;
    AcquisitionGate* m_gate;
    std::map<std::string, std::shared_ptr<const LoadedEffect>, std::less<>> m_effects;
};

}
