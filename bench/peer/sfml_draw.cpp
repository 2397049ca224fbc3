// Drawing against a peer: the same level frame (same PNG files and label pixels, same places,
// same alpha and tint) drawn offscreen by SFML 2.5 into an sf::RenderTexture, over the desktop
// back end drawing it into its offscreen surface. Both in this one process, one after another.
#include "bench/support/level_driver.h"
#include "bench/support/plain_frame.h"
#include "bench/support/ratio_table.h"
#include "bench/support/sdl_measure.h"

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace {

void backEndLevelDraw(benchmark::State& state)
{
    bench::measureBackEndLevelDraw(state);
}
BENCHMARK(backEndLevelDraw);

void sfmlLevelDraw(benchmark::State& state)
{
    std::vector<bench::PlainCopy> copies;
    std::vector<std::string> files;
    std::filesystem::path labels = std::filesystem::temp_directory_path() / "letterhunt_bench_labels";
    std::filesystem::create_directories(labels);
    {
        bench::OffscreenGame game;
        if (!bench::openSettledLevel(game, state))
            return;
        bench::PlainFrame frame(game);
        copies = frame.copies();
        files = frame.saveLabels(labels.string());
    }
    sf::RenderTexture target;
    if (!target.create(1024, 768)) {
        state.SkipWithError("SFML could not make a render texture (no display?)");
        return;
    }
    std::map<std::string, std::unique_ptr<sf::Texture>> textures;
    std::vector<sf::Sprite> sprites;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const bench::PlainCopy& c = copies[i];
        std::string file = files[i].empty() ? c.source : files[i];
        auto& texture = textures[file];
        if (!texture) {
            texture = std::make_unique<sf::Texture>();
            if (!texture->loadFromFile(file)) {
                state.SkipWithError("SFML could not load a texture");
                return;
            }
            texture->setSmooth(true);
        }
        sf::Sprite sprite(*texture);
        sf::Vector2u size = texture->getSize();
        sprite.setPosition(c.x, c.y);
        sprite.setScale(c.w / float(size.x), c.h / float(size.y));
        sprite.setColor(sf::Color(c.r, c.g, c.b, c.alpha));
        sprites.push_back(sprite);
    }
    std::filesystem::remove_all(labels);
    for (auto _ : state) {
        target.clear(sf::Color::Black);
        for (const sf::Sprite& s : sprites)
            target.draw(s);
        target.display();
        glFinish(); // the frame is only drawn once the GL driver has finished it
    }
}
BENCHMARK(sfmlLevelDraw);

const bench::RowRegistrar row { { "3",
    "Drawing against a peer: the level frame by SFML 2.5 (RenderTexture) / the SDL back end (offscreen)",
    "sfmlLevelDraw", "backEndLevelDraw", bench::Goal::AtLeast, 1.20 } };

}
