// The game on the desktop back end's offscreen target, as `letterhunt --offscreen` runs it, with
// three jobs for the performance table:
//   start         the title menu's first presented frame; prints the monotonic clock (ns), then
//                 opens the sound device as the program does after its first frame
//   playthrough   all ten levels played to their end, drawing every fourth frame; prints the
//                 peak resident memory, the decoded bytes and number of the pictures drawn in the
//                 frame where resident memory was highest, and the level being played then
//                 (with LETTERHUNT_PEAK_SMAPS=FILE, also writes /proc/self/smaps as it stood
//                 at that frame to FILE, to see where the memory is)
//   replacements  1,000 scene replacements through the game's own exits; prints the resident
//                 memory after 10, 100 and 1,000 and the texture cache's final size
//   frames [N [window]]
//                 the 10,000-frame (or N-frame) session of frame_session.h at 1024 x 768, each
//                 frame stepped, drawn and presented, offscreen or in a window; prints the
//                 99th-percentile and the median frame time (ns), then the 99th percentile of
//                 each fifth of the session
#include "bench/support/draw_list.h"
#include "bench/support/frame_session.h"
#include "bench/support/frame_times.h"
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
#include <malloc.h>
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

// The decoded size of the textures one frame draws: its images by file, particle images and
// labels, of the scene on screen and, during a fade, of the one leaving it.
struct FrameTextures {
    double bytes { 0 };
    std::size_t images { 0 };
};

FrameTextures frameTextures(const engine::Engine& e)
{
    std::vector<bench::DrawItem> items;
    if (const engine::Scene* outgoing = e.outgoingScene())
        bench::collectDrawList(*outgoing, items);
    if (const engine::Scene* running = e.runningScene())
        bench::collectDrawList(*running, items);
    std::map<std::string, double> images;
    double labels = 0;
    for (const bench::DrawItem& item : items) {
        const engine::Texture* t = nullptr;
        if (item.kind == engine::NodeKind::Sprite)
            t = &static_cast<const engine::Sprite*>(item.node)->texture();
        else if (item.kind == engine::NodeKind::MenuItem)
            t = &static_cast<const engine::MenuItem*>(item.node)->shownTexture();
        else if (item.kind == engine::NodeKind::Particles) {
            t = static_cast<const engine::ParticleSystem*>(item.node)->texture().get();
            if (!t)
                images["<default particle>"] = 32 * 32 * 4;
        } else if (item.kind == engine::NodeKind::Label) {
            engine::Size c = item.node->contentSize();
            labels += double(c.width) * c.height * 4;
        }
        if (t)
            images[t->name] = double(t->size.width) * t->size.height * 4;
    }
    FrameTextures f { labels, images.size() };
    for (const auto& [name, bytes] : images)
        f.bytes += bytes;
    return f;
}

// Copies /proc/self/smaps to `path` through a buffer on the stack, so that the copy takes no
// memory the peak would count.
void copySmaps(const char* path)
{
    std::FILE* in = std::fopen("/proc/self/smaps", "r");
    std::FILE* out = in ? std::fopen(path, "w") : nullptr;
    char block[16384];
    for (std::size_t n; out && (n = std::fread(block, 1, sizeof block, in)) > 0;)
        std::fwrite(block, 1, n, out);
    if (out)
        std::fclose(out);
    if (in)
        std::fclose(in);
}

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
    // The frame at which resident memory is highest, and what that frame draws.
    long peak = 0;
    FrameTextures atPeak;
    int level = 0;
    int peakLevel = 0;
    std::int64_t frame = 0;
    const char* smapsFile = std::getenv("LETTERHUNT_PEAK_SMAPS");
    g.game.renderer->setFrameHook([&] {
        if (++frame % 4 != 0)
            return;
        g.game.renderer->render();
        g.game.target->present();
        long resident = statusKilobytes("VmRSS:");
        if (resident > peak) {
            peak = resident;
            atPeak = frameTextures(g.game.host->engine());
            peakLevel = level;
            if (smapsFile) {
                copySmaps(smapsFile);
                struct mallinfo2 m = mallinfo2();
                std::fprintf(stderr,
                    "level %d, peak %ld KiB: heap %zu KiB, in use %zu, free %zu, mapped %zu (%zu)\n", level,
                    resident, m.arena >> 10, m.uordblks >> 10, m.fordblks >> 10, m.hblkhd >> 10, m.hblks);
            }
        }
    });
    driver::Driver& host = *g.game.host;
    for (level = 1; level <= 10; ++level) {
        bench::openLevel(host, level);
        if (!bench::findAllLetters(host)) {
            std::fprintf(stderr, "level %d: not every letter was found\n", level);
            return 1;
        }
        host.wait(1.5); // the completion panel
        host.back(); // to the title menu
        host.frames(2);
    }
    std::printf(
        "%ld %.0f %zu %d\n", statusKilobytes("VmHWM:") * 1024, atPeak.bytes, atPeak.images, peakLevel);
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

int frames(int count, bench::Surface surface)
{
    bench::OffscreenGame game(nullptr, bench::sessionWidth, bench::sessionHeight, {}, surface);
    driver::Driver& host = *game.host;
    bench::FrameSession session;
    if (!session.open(host)) {
        std::fprintf(stderr, "no empty place on the picture\n");
        return 1;
    }
    game.drawFrame();
    std::vector<long long> times;
    times.reserve(std::size_t(count));
    for (int frame = 0; frame < count; ++frame) {
        long long start = monotonicNs();
        session.step(host, frame);
        game.drawFrame();
        times.push_back(monotonicNs() - start);
    }
    bench::printFrameTimes(times);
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
    if (job == "frames") {
        bool window = argc > 3 && std::strcmp(argv[3], "window") == 0;
        return frames(argc > 2 ? std::max(100, std::atoi(argv[2])) : 10000,
            window ? bench::Surface::Window : bench::Surface::Offscreen);
    }
    std::fprintf(stderr, "usage: %s start|playthrough|replacements|frames [N [window]]\n", argv[0]);
    return 2;
}
