// Counts the resources a run acquires, in the order it asks for them, and makes the ones a
// failure plan names fail, so that every path a missing or broken resource takes can be tried
// on purpose. A resource is a file read through the asset source, an image decode, a texture
// creation, a sound load or a font open. The run owns one gate and hands it to its asset source
// and back ends, which ask it at the start of each acquisition; without a plan it only counts.
#pragma once

#include "services.h"
#include <cstdint>
#include <string_view>

namespace engine {

enum class Acquisition { Read, Decode, Texture, Sound, Font };

// Which acquisitions fail: none, the nth alone, or the nth and every later one (from 1).
struct FailurePlan {
    enum class Kind { None, Nth, From };
    Kind kind { Kind::None };
    std::int64_t n { 0 };
};

class AcquisitionGate {
public:
    explicit AcquisitionGate(FailurePlan plan = {});

    // Where each injected failure is named, one line each; null: standard error. Not owned.
    void setLog(LogSink* log) { m_log = log; }
    [[nodiscard]] LogSink* log() const { return m_log; }

    // Counts one acquisition of `what` (a file or font name). False when it is to fail: the
    // caller then acts as if the resource were missing or broken.
    [[nodiscard]] bool admit(Acquisition kind, std::string_view what);

    [[nodiscard]] std::int64_t acquisitions() const { return m_count; }
    [[nodiscard]] std::int64_t failures() const { return m_failed; }
    [[nodiscard]] const FailurePlan& plan() const { return m_plan; }

private:
    FailurePlan m_plan;
    LogSink* m_log { nullptr };
    std::int64_t m_count { 0 };
    std::int64_t m_failed { 0 };
};

// An asset source whose every read is first admitted by the gate; a refused read is an
// unreadable file. Neither the source nor the gate is owned; both must outlive this.
class GatedAssets final : public AssetSource {
public:
    GatedAssets(AssetSource& source, AcquisitionGate& gate)
        : m_source(source)
        , m_gate(gate)
    {
    }
    AssetBytes read(std::string_view name) override;
    AssetBytes readPrefix(std::string_view name, std::size_t bytes) override;

private:
    AssetSource& m_source;
    AcquisitionGate& m_gate;
};

// Asks `gate`, or admits everything when there is none.
[[nodiscard]] inline bool admit(AcquisitionGate* gate, Acquisition kind, std::string_view what)
{
    return !gate || gate->admit(kind, what);
}

}
