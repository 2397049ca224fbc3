// Level entry: building a level scene and decoding its textures for drawing, as the desktop back
// end does on the scene's first frame, with a cold texture cache, over decoding the same PNG
// files with libpng alone on as many threads; the same entry with a warm cache over the cold one; and the
// cold entry with the pack read from its app-package archive (assets.zip) over the same from the folder.
#include "bench/support/draw_list.h"
#include "bench/support/level_driver.h"
#include "bench/support/ratio_table.h"
#include "bench/support/sdl_measure.h"
#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "platform/sdl/decode_pool.h"
#include "platform/sdl/textures.h"
#include "shell/scenes.h"

#include <SDL_image.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <png.h>
#include <set>
#include <thread>

namespace {

// Every image of the scene, decoded into the store the way the back end's first draw does: all
// of the frame's new pictures at once.
void decodeImages(const engine::Node& node, desktop::TextureStore& store, std::set<std::string>* paths)
{
    std::vector<const engine::Texture*> images;
    bench::listImages(node, images);
    store.prepare(images);
    for (const engine::Texture* t : images) {
        benchmark::DoNotOptimize(store.forImage(*t));
        if (paths)
            paths->insert(bench::assetRoot() + "/" + t->name);
    }
}

void levelEntry(benchmark::State& state, bool cold, std::string assets = {})
{
    bench::OffscreenGame game(nullptr, 1024, 768, std::move(assets));
    desktop::TextureStore& store = game.renderer->textures();
    engine::Engine& e = game.host->engine();
    std::unique_ptr<engine::Scene> scene = shell::levelScene(e, 1);
    decodeImages(*scene, store, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        if (cold)
            e.textures().clear();
        state.ResumeTiming();
        scene = shell::levelScene(e, 1);
        decodeImages(*scene, store, nullptr);
    }
}

// The parts of a cold entry, for finding where its time goes (no rows of their own; run them
// with --benchmark_filter).
void coldLevelBuildOnly(benchmark::State& state)
{
    bench::OffscreenGame game;
    engine::Engine& e = game.host->engine();
    std::unique_ptr<engine::Scene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        e.textures().clear();
        state.ResumeTiming();
        scene = shell::levelScene(e, 1);
    }
}
BENCHMARK(coldLevelBuildOnly);

void coldLevelEntry(benchmark::State& state)
{
    levelEntry(state, true);
}
void warmLevelEntry(benchmark::State& state)
{
    levelEntry(state, false);
}
void coldLevelEntryFromArchive(benchmark::State& state)
{
    levelEntry(state, true, bench::assetRoot() + ".zip");
}
BENCHMARK(coldLevelEntry);
BENCHMARK(warmLevelEntry);
BENCHMARK(coldLevelEntryFromArchive);

// The same files decoded by libpng on as many threads as the game's decoder uses (its workers
// and the thread that waits on them), each thread taking the next file until none is left, every
// picture into a buffer of its own, as a decoder that hands out its pixels needs.
void libpngDecode(benchmark::State& state)
{
    std::set<std::string> names;
    {
        bench::OffscreenGame game;
        decodeImages(*shell::levelScene(game.host->engine(), 1), game.renderer->textures(), &names);
    }
    const std::vector<std::string> paths(names.begin(), names.end());
    const int threads = desktop::DecodePool::defaultWorkers() + 1;
    std::atomic<bool> failed { false };
    auto decodeFrom = [&](std::atomic<std::size_t>& next) {
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            png_image image {};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&image, paths[i].c_str())) {
                failed = true;
                continue;
            }
            image.format = PNG_FORMAT_RGBA;
            std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[PNG_IMAGE_SIZE(image)]);
            if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr))
                failed = true;
            benchmark::DoNotOptimize(pixels.get());
        }
    };
    for (auto _ : state) {
        std::atomic<std::size_t> next { 0 };
        std::vector<std::thread> helpers;
        for (int t = 1; t < threads; ++t)
            helpers.emplace_back([&] { decodeFrom(next); });
        decodeFrom(next);
        for (std::thread& t : helpers)
            t.join();
    }
    if (failed)
        state.SkipWithError("libpng could not read an image");
    state.counters["files"] = double(paths.size());
    state.counters["threads"] = threads;
}
BENCHMARK(libpngDecode);

// SDL2_image alone on the same files, without making textures of them.
void sdlImageDecode(benchmark::State& state)
{
    std::set<std::string> paths;
    bench::OffscreenGame game;
    decodeImages(*shell::levelScene(game.host->engine(), 1), game.renderer->textures(), &paths);
    for (auto _ : state) {
        for (const std::string& path : paths)
            desktop::SurfacePtr surface(IMG_Load(path.c_str()));
    }
}
BENCHMARK(sdlImageDecode);

const bench::RowRegistrar cold { { "4a",
    "Level entry, cold texture cache (build + decode for drawing) / libpng decoding the same files on as "
    "many threads as the game's decoder",
    "coldLevelEntry", "libpngDecode", bench::Goal::AtMost, 0.80 } };
const bench::RowRegistrar warm { { "4b", "Level entry, warm cache / cold cache", "warmLevelEntry",
    "coldLevelEntry", bench::Goal::AtMost, 0.1 } };
const bench::RowRegistrar archive { { "4c",
    "Level entry, cold cache, pack read from assets.zip / from the folder", "coldLevelEntryFromArchive",
    "coldLevelEntry", bench::Goal::AtMost, 1.1 } };

}
