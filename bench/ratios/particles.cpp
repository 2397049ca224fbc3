// Particles: how many particles a millisecond the engine updates, over a plain loop of ours that
// does the same arithmetic (gravity mode: radial and tangential acceleration, size, rotation and
// colour change, ageing) on one flat array.
#include "bench/support/ratio_table.h"
#include "engine/engine.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int systems = 2;
constexpr int perSystem = 10000; // the largest pool a definition may ask for
constexpr int livePerSystem = perSystem * 4 / 5; // what the filling below leaves alive
constexpr int liveParticles = systems * livePerSystem;

class QuietLog final : public engine::LogSink {
public:
    void logLine(std::string_view) override { }
};

// A definition whose particles live for a million seconds. Two long steps fill 80 % of the pool
// and stop the emitter, so every later frame only moves particles: no births, no deaths.
std::string longLivedEffect()
{
    auto real = [](const char* key, double value) {
        return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>\n";
    };
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n" + real("maxParticles", perSystem)
        + real("particleLifespan", 1e6) + real("duration", 8e5) + real("speed", 80)
        + real("speedVariance", 20) + real("angleVariance", 180) + real("gravityy", -50)
        + real("radialAcceleration", 10) + real("radialAccelVariance", 5) + real("tangentialAcceleration", 5)
        + real("startParticleSize", 8) + real("finishParticleSize", 2) + real("rotationEnd", 90)
        + real("startColorRed", 1) + real("startColorAlpha", 1) + real("finishColorBlue", 1)
        + "</dict></plist>\n";
}

void engineParticles(benchmark::State& state)
{
    std::filesystem::path root = std::filesystem::temp_directory_path() / "letterhunt_bench_particles";
    std::filesystem::create_directories(root);
    std::ofstream(root / "effect.plist") << longLivedEffect();

    QuietLog log;
    engine::Engine eng { engine::Services { &log } };
    eng.attachView({ 1024, 768 });
    eng.textures().setRoot(root.string());
    eng.runWithScene(engine::Scene::create(eng));
    std::vector<engine::ParticleSystem*> list;
    for (int i = 0; i < systems; ++i)
        list.push_back(eng.runningScene()->addChild(engine::ParticleSystem::create(eng, "effect.plist"), 2));
    eng.setAnimationInterval(4e5);
    eng.step(2);
    eng.setAnimationInterval(1.0 / 60);
    std::size_t live = 0;
    for (auto* p : list)
        live += p->particles().size();
    if (live != std::size_t(liveParticles) || eng.ticking().count() != std::size_t(systems)) {
        state.SkipWithError("the effects did not fill as planned");
        return;
    }
    for (auto _ : state)
        eng.step();
    state.SetItemsProcessed(std::int64_t(state.iterations()) * liveParticles);
    std::filesystem::remove_all(root);
}
BENCHMARK(engineParticles);

// The same per-particle work, written as a plain loop over one array.
struct Particle {
    float x, y, vx, vy, radial, tangential;
    float size, dsize, rotation, drotation;
    float r, g, b, a, dr, dg, db, da;
    float timeLeft;
};

void plainParticles(benchmark::State& state)
{
    std::mt19937 gen(1);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<Particle> ps(liveParticles);
    for (Particle& p : ps)
        p = { 10 * u(gen), 10 * u(gen), 80 * u(gen), 80 * u(gen), 10 + 5 * u(gen), 5, 8, -6e-6f, 0, 9e-5f, 1,
            0, 0, 1, -1e-6f, 0, 1e-6f, -1e-6f, 1e6 };
    const float dt = 1.0f / 60, gx = 0, gy = -50;
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    for (auto _ : state) {
        std::size_t i = 0;
        while (i < ps.size()) {
            Particle& p = ps[i];
            p.timeLeft -= dt;
            if (p.timeLeft <= 0) {
                p = ps.back();
                ps.pop_back();
                continue;
            }
            float length = std::hypot(p.x, p.y);
            float rx = 0, ry = 0;
            if (length > 0) {
                rx = p.x / length;
                ry = p.y / length;
            }
            float ax = rx * p.radial - ry * p.tangential + gx;
            float ay = ry * p.radial + rx * p.tangential + gy;
            p.vx += ax * dt;
            p.vy += ay * dt;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            p.size = std::max(0.0f, p.size + p.dsize * dt);
            p.rotation += p.drotation * dt;
            p.r = unit(p.r + p.dr * dt);
            p.g = unit(p.g + p.dg * dt);
            p.b = unit(p.b + p.db * dt);
            p.a = unit(p.a + p.da * dt);
            ++i;
        }
        benchmark::DoNotOptimize(ps.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * liveParticles);
}
BENCHMARK(plainParticles);

const bench::RowRegistrar row { { "7",
    "Particles: particles updated per ms, engine / plain loop over a flat array", "engineParticles",
    "plainParticles", bench::Goal::AtLeast, 0.8, true } };

}
