/*
 * Turns each music or effect request into at most one trial read per file name, which leaves a
 * trace only when it fails.
 */
#include "driver/sound_reads.h"

#include <cstdio>

namespace driver {

SoundReads::SoundReads(engine::AssetSource& assets, engine::LogSink* notes)
    : m_assets(assets)
    , m_notes(notes)
{
}

void SoundReads::readOnce(std::string_view file, engine::SoundUse use)
{
    if (m_read.contains(file))
        return;
    // Recorded before the read, so a sound that fails is not tried or named again.
    m_read.emplace(file);
    engine::AssetBytes bytes = m_assets.read(file);
    if (bytes.ok())
        return;
    std::string line = engine::unreadableSoundLine(use, file, bytes.error());
    if (m_notes)
        m_notes->logLine(line);
    else
        std::fprintf(stderr, "letterhunt: %s\n", line.c_str());
}

}
