/*
 * Numbers acquisitions as they are asked for and compares each number with the plan to decide
 * whether it fails. GatedAssets puts that question before each read and passes the read on only if
 * it is admitted. The numbering depends on the order of calls, so an added or moved acquisition
 * shifts which resource a given plan hits.
 */
#include "engine/acquisitions.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {

constexpr std::string_view verb(Acquisition kind)
{
    switch (kind) {
    case Acquisition::Read:
        return "reading";
    case Acquisition::Decode:
        return "decoding";
    case Acquisition::Texture:
        return "making the texture of";
    case Acquisition::Sound:
        return "loading the sound";
    case Acquisition::Font:
        return "opening the font";
    }
    return "acquiring";
}

}

AcquisitionGate::AcquisitionGate(FailurePlan plan)
    : m_plan(plan)
{
}

bool AcquisitionGate::admit(Acquisition kind, std::string_view what)
{
    // Counted before the comparison, so the first acquisition is number 1; with n = 3, Nth refuses
    // only the third and From refuses 3, 4, 5 and on.
    ++m_count;
    bool fails = false;
    switch (m_plan.kind) {
    case FailurePlan::Kind::None:
        break;
    case FailurePlan::Kind::Nth:
        fails = m_count == m_plan.n;
        break;
    case FailurePlan::Kind::From:
        fails = m_count >= m_plan.n;
        break;
    }
    if (!fails)
        return true;
    ++m_failed;
    std::string line = "injected failure " + std::to_string(m_count) + ": " + std::string(verb(kind)) + " "
        + std::string(what);
    if (m_log)
        m_log->logLine(line);
    else
        std::fprintf(stderr, "letterhunt: %s\n", line.c_str());
    return false;
}

AssetBytes GatedAssets::read(std::string_view name)
{
    // A refused read returns without touching the source.
    if (!m_gate.admit(Acquisition::Read, name))
        return AssetError::Unreadable;
    return m_source.read(name);
}

AssetBytes GatedAssets::readPrefix(std::string_view name, std::size_t bytes)
{
    if (!m_gate.admit(Acquisition::Read, name))
        return AssetError::Unreadable;
    return m_source.readPrefix(name, bytes);
}

}
