// A particle effect read from a property-list definition file, drawn as one batch.
#pragma once

#include "node.h"
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ParticleSystem : public Node {
public:
    explicit ParticleSystem(std::string_view definitionFile);
    ~ParticleSystem() override;
    static std::unique_ptr<ParticleSystem> create(std::string_view definitionFile)
    {
        return std::make_unique<ParticleSystem>(definitionFile);
    }

    [[nodiscard]] NodeKind kind() const override { return NodeKind::Particles; }
    [[nodiscard]] std::string describe() const override { return m_file; }
    // True while the emitter runs or any particle is alive.
    [[nodiscard]] bool isRunning() const { return m_running; }
    void update(double dt) override;

private:
    std::string m_file;
    bool m_running { false };
    double m_age { 0 };
};

}
