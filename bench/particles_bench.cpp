// Per-frame cost of particle systems: finished ones should cost nothing, live ones per particle.
#include "engine/engine.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// Drops each line, so that log output adds nothing to the timed steps.
class QuietLog : public engine::LogSink {
public:
    void logLine(std::string_view) override { }
};

// A throw-away asset folder holding one definition.
class Definition {
public:
    explicit Definition(const std::string& body)
    {
        // mkdtemp overwrites the six X in this string, so it must be a writable copy.
        std::string pattern = (std::filesystem::temp_directory_path() / "particles_bench_XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_root = pattern;
        // The stream is a temporary: it closes at the end of this statement, so the definition is
        // written out before an engine reads it.
        std::ofstream(m_root / "effect.plist") << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
                                               << body << "</dict></plist>\n";
    }
    ~Definition()
    {
        std::error_code ignored;
        // The error_code form reports a file system error instead of throwing from a destructor.
        std::filesystem::remove_all(m_root, ignored);
    }
    [[nodiscard]] std::string root() const { return m_root.string(); }

private:
    std::filesystem::path m_root;
};

std::string real(const char* key, double value)
{
    return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>\n";
}

// The log comes before the engine that points to it, so it is built first and destroyed after it.
// `scene` is a plain pointer to the engine's running scene and owns nothing.
struct World {
    QuietLog log;
    engine::Engine eng { engine::Services { &log } };
    engine::Scene* scene = nullptr;

    explicit World(const std::string& root)
    {
        eng.attachView({ 1024, 768 });
        eng.textures().setRoot(root);
        eng.runWithScene(engine::Scene::create(eng));
        scene = eng.runningScene();
    }
    void addSystems(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* p = scene->addChild(engine::ParticleSystem::create(eng, "effect.plist"), 2);
            // Spreads the systems over the view, wrapping at its edges: number 800 lands at x 800,
            // y 32.
            p->setPosition({ float(i % 1024), float(i % 768) });
        }
    }
};

// A scene holding N systems whose short burst is over: one engine step.
void finishedSystems(benchmark::State& state)
{
    Definition def(real("maxParticles", 20) + real("particleLifespan", 0.1) + real("duration", 0.1)
        + real("speed", 100) + real("angleVariance", 180) + real("startParticleSize", 8));
    World world(def.root());
    world.addSystems(int(state.range(0)));
    world.eng.step(30);
    // Anything still ticking would mean the loop measured live systems, so the run is reported as
    // an error instead.
    if (world.eng.ticking().count() != 0) {
        state.SkipWithError("systems did not finish");
        return;
    }
    for (auto _ : state)
        world.eng.step();
    state.counters["systems"] = double(state.range(0));
}
// The run with no systems gives the bare cost of a step, to set against the other two.
BENCHMARK(finishedSystems)->Arg(0)->Arg(100)->Arg(1000);

// One frame of live effects holding about `range(0)` particles in all, in full pools of 100.
void liveParticles(benchmark::State& state)
{
    Definition def(real("maxParticles", 100) + real("particleLifespan", 1)
        + real("particleLifespanVariance", 0.2) + real("duration", -1) + real("speed", 80)
        + real("speedVariance", 20) + real("angleVariance", 180) + real("gravityy", -50)
        + real("radialAcceleration", 10) + real("tangentialAcceleration", 5) + real("startParticleSize", 8)
        + real("finishParticleSize", 2) + real("startColorRed", 1) + real("startColorAlpha", 1)
        + real("finishColorBlue", 1));
    World world(def.root());
    // Each pool holds 100, so 10000 particles make 100 systems; the steps after this let the pools
    // fill before timing starts.
    world.addSystems(int(state.range(0) / 100));
    world.eng.step(90);
    for (auto _ : state)
        world.eng.step();
    // Counted after the loop, so the last frame's number stands for all of them. The cast is
    // unchecked and needs every child to be a ParticleSystem, the only kind World adds.
    std::size_t live = 0;
    for (const auto& child : world.scene->children())
        live += static_cast<const engine::ParticleSystem&>(*child).particles().size();
    state.counters["particles"] = double(live);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(live));
}
BENCHMARK(liveParticles)->Arg(100)->Arg(1000)->Arg(10000);

// A 32 x 32 texture as a definition carries it: base64 of a gzip-compressed PNG.
std::string embeddedTexture()
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = 32;
    image.height = 32;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(32 * 32 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i * 7);
    std::vector<std::uint8_t> png(64 * 1024);
    png_alloc_size_t size = png.size();
    png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr);
    png.resize(size);

    z_stream z {};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> packed(deflateBound(&z, uLong(png.size())) + 64);
    z.next_in = png.data();
    z.avail_in = uInt(png.size());
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);

    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < packed.size(); i += 3) {
        // Three bytes make 24 bits, read as four 6-bit digits; absent bytes count as zero and show
        // as `=`. A lone 0x1F gives 7 and 48, thus "Hw==".
        std::uint32_t n = std::uint32_t(packed[i]) << 16;
        n |= i + 1 < packed.size() ? std::uint32_t(packed[i + 1]) << 8 : 0;
        n |= i + 2 < packed.size() ? packed[i + 2] : 0;
        out += { digits[n >> 18], digits[(n >> 12) & 63], i + 1 < packed.size() ? digits[(n >> 6) & 63] : '=',
            i + 2 < packed.size() ? digits[n & 63] : '=' };
    }
    return out;
}

// Creating one find burst: read the file, parse it, decode its embedded texture.
void createWithEmbeddedTexture(benchmark::State& state)
{
    Definition def(real("maxParticles", 60) + real("particleLifespan", 0.5) + real("duration", 0.15)
        + real("speed", 220) + real("angleVariance", 360) + "<key>textureImageData</key><string>"
        + embeddedTexture() + "</string>\n");
    World world(def.root());
    for (auto _ : state) {
        // The system is released at the end of each pass, so its teardown is timed too.
        auto system = engine::ParticleSystem::create(world.eng, "effect.plist");
        if (!system->texture())
            state.SkipWithError("the embedded texture did not decode");
        benchmark::DoNotOptimize(system.get());
    }
}
BENCHMARK(createWithEmbeddedTexture);

}
