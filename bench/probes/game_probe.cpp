// The game on the desktop back end's offscreen target, as `letterhunt --offscreen` runs it, with
// three jobs for the performance table:
//   start         the title menu's first presented frame; prints the monotonic clock (ns), then
//                 opens the sound device as the program does after its first frame
//   playthrough   all ten levels played to their end, drawing every fourth frame; prints the
//                 peak resident memory and the decoded bytes of every texture drawn
//   replacements  1,000 scene replacements through the game's own exits; prints the resident
//                 memory after 10, 100 and 1,000 and the texture cache's final size
//   frames [N]    a 10,000-frame (or N-frame) session on level 1 at 2048 x 1536 with its effects running
//                 (a hint every 4 s, a miss every 0.75 s, a find every 6.5 s, each frame stepped
//                 and drawn); prints the 99th-percentile and the median frame time (ns), then
//                 the 99th percentile of each fifth of the session
#include "bench/support/draw_list.h"
#include "bench/support/level_driver.h"
#include "bench/support/sdl_scene.h"
#include "engine/engine.h"
#include "engine/folder_assets.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "platform/sdl/audio.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

long statusKilobytes(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long value = -1;
    while (f && std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, std::strlen(key)) == 0)
            value = std::atol(line + std::strlen(key));
    }
    if (f)
        std::fclose(f);
    return value;
}

// The decoded size of every texture a frame draws: images by file, particle images, and the
// largest set of label textures alive at once.
class TextureBytes {
public:
    void add(const engine::Scene& scene)
    {
        m_items.clear();
        bench::collectDrawList(scene, m_items);
        double labels = 0;
        for (const bench::DrawItem& item : m_items) {
            const engine::Texture* t = nullptr;
            if (item.kind == engine::NodeKind::Sprite)
                t = &static_cast<const engine::Sprite*>(item.node)->texture();
            else if (item.kind == engine::NodeKind::MenuItem)
                t = &static_cast<const engine::MenuItem*>(item.node)->shownTexture();
            else if (item.kind == engine::NodeKind::Particles) {
                auto& system = static_cast<const engine::ParticleSystem*>(item.node)->texture();
                t = system.get();
                if (!t)
                    m_images["<default particle>"] = 32 * 32 * 4;
            } else if (item.kind == engine::NodeKind::Label) {
                engine::Size c = item.node->contentSize();
                labels += double(c.width) * c.height * 4;
            }
            if (t)
                m_images[t->name] = double(t->size.width) * t->size.height * 4;
        }
        m_labels = std::max(m_labels, labels);
    }
    [[nodiscard]] double total() const
    {
        double sum = m_labels;
        for (const auto& [name, bytes] : m_images)
            sum += bytes;
        return sum;
    }
    [[nodiscard]] std::size_t images() const { return m_images.size(); }

private:
    std::vector<bench::DrawItem> m_items;
    std::map<std::string, double> m_images;
    double m_labels { 0 };
};

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Game {
    bool sdl = (bench::startSdlOnce(), true);
    engine::FolderAssets assets { bench::assetRoot() };
    desktop::Audio audio { assets };
    bench::OffscreenGame game { &audio };
};

int start()
{
    Game g;
    g.game.host->frames(1);
    g.game.drawFrame();
    std::printf("%lld\n", monotonicNs());
    // As the program does: the sound device, and the mixer library, once the first frame is out.
    g.audio.open();
    return 0;
}

int playthrough()
{
    Game g;
    g.audio.open(); // open all along, so that the peak memory counts the mixer's
    TextureBytes bytes;
    std::int64_t frame = 0;
    g.game.renderer->setFrameHook([&] {
        if (++frame % 4 != 0)
            return;
        g.game.renderer->render();
        g.game.target->present();
        if (const engine::Scene* s = g.game.host->engine().runningScene())
            bytes.add(*s);
    });
    driver::Driver& host = *g.game.host;
    for (int level = 1; level <= 10; ++level) {
        bench::openLevel(host, level);
        if (!bench::findAllLetters(host)) {
            std::fprintf(stderr, "level %d: not every letter was found\n", level);
            return 1;
        }
        host.wait(1.5); // the completion panel
        host.back(); // to the title menu
        host.frames(2);
    }
    std::printf("%ld %.0f %zu\n", statusKilobytes("VmHWM:") * 1024, bytes.total(), bytes.images());
    return 0;
}

int replacements()
{
    Game g;
    g.audio.open();
    driver::Driver& host = *g.game.host;
    long after10 = 0, after100 = 0;
    int replaced = 0;
    auto replacedOne = [&] {
        g.game.drawFrame();
        if (++replaced == 10)
            after10 = statusKilobytes("VmRSS:");
        if (replaced == 100)
            after100 = statusKilobytes("VmRSS:");
    };
    for (int level = 1; replaced < 1000; level = level % 10 + 1) {
        host.tap(bench::playButton.x, bench::playButton.y);
        host.wait(1.5);
        replacedOne(); // title menu -> level select
        if (replaced == 1000)
            break;
        engine::Vec2 button = bench::levelButton(level);
        host.tap(button.x, button.y);
        host.wait(1.5);
        replacedOne(); // level select -> level
        if (replaced == 1000)
            break;
        host.back();
        host.frames(2);
        replacedOne(); // level -> title menu
    }
    std::printf("%ld %ld %ld %zu\n", after10 * 1024, after100 * 1024, statusKilobytes("VmRSS:") * 1024,
        host.engine().textures().size());
    return 0;
}

int frames(int count)
{
    bench::OffscreenGame game(nullptr, 2048, 1536);
    driver::Driver& host = *game.host;
    bench::openLevel(host, 1);
    game.drawFrame();
    std::optional<engine::Vec2> empty = bench::emptyPicturePoint(host);
    std::vector<engine::Vec2> letters = bench::letterPlaces(host);
    if (!empty) {
        std::fprintf(stderr, "no empty place on the picture\n");
        return 1;
    }
    std::vector<long long> times;
    times.reserve(count);
    std::size_t found = 0;
    for (int frame = 0; frame < count; ++frame) {
        long long start = monotonicNs();
        if (frame % 240 == 0)
            host.tap(bench::hintButton.x, bench::hintButton.y);
        if (frame % 45 == 20)
            host.tap(empty->x, empty->y);
        // One letter is left, so that the level runs on to the end of the session.
        if (frame % 390 == 100 && found + 1 < letters.size()) {
            engine::Vec2 letter = letters[found++];
            host.tap(letter.x, letter.y);
        }
        host.frames(1);
        game.drawFrame();
        times.push_back(monotonicNs() - start);
    }
    // The session's 99th percentile and median, then the 99th percentile of each fifth of it.
    auto percentile = [](std::vector<long long> v, int p) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * std::size_t(p) / 100)];
    };
    std::printf("%lld %lld", percentile(times, 99), percentile(times, 50));
    std::size_t fifth = times.size() / 5;
    for (std::size_t i = 0; i < 5; ++i)
        std::printf(" %lld",
            percentile({ times.begin() + long(i * fifth), times.begin() + long((i + 1) * fifth) }, 99));
    std::printf("\n");
    return 0;
}

}

int main(int argc, char** argv)
{
    std::string job = argc > 1 ? argv[1] : "";
    if (job == "start")
        return start();
    if (job == "playthrough")
        return playthrough();
    if (job == "replacements")
        return replacements();
    if (job == "frames")
        return frames(argc > 2 ? std::max(100, std::atoi(argv[2])) : 10000);
    std::fprintf(stderr, "usage: %s start|playthrough|replacements|frames\n", argv[0]);
    return 2;
}
