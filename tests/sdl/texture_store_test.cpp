// The desktop renderer draws the scenes it is handed, reads each picture whole once through the
// engine's asset source, and frees a picture's GPU copy when the engine lets the texture go.
#include "engine/engine.h"
#include "engine/folder_assets.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/renderer.h"
#include "tests/sdl/pixels.h"
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace {

using sdltest::Rgb;

// The folder source, counting every read by name.
class CountingFolder final : public engine::AssetSource {
public:
    explicit CountingFolder(std::string root)
        : m_folder(std::move(root))
    {
    }
    engine::AssetBytes read(std::string_view name) override
    {
        ++whole[std::string(name)];
        return m_folder.read(name);
    }
    engine::AssetBytes readPrefix(std::string_view name, std::size_t bytes) override
    {
        ++prefix[std::string(name)];
        return m_folder.readPrefix(name, bytes);
    }
    std::map<std::string, int> whole;
    std::map<std::string, int> prefix;

private:
    engine::FolderAssets m_folder;
};

// A 100 x 100 (or `side` x `side`) game drawn into a surface of the same size, its pictures in a
// scratch folder.
class StoreRig {
public:
    explicit StoreRig(int side = 100)
        : m_folder(sdltest::scratchRoot() / "store")
        , m_assets((std::filesystem::create_directories(m_folder), m_folder.string()))
        , m_surface(sdltest::newSurface(side, side))
        , m_sdl(SDL_CreateSoftwareRenderer(m_surface.get()))
        , m_renderer(std::make_unique<desktop::SceneRenderer>(m_sdl, m_fonts))
    {
        sdltest::writeSolidPng((m_folder / "white.png").string(), 10, 10, { 255, 255, 255 });
        sdltest::writeSolidPng((m_folder / "red.png").string(), 10, 10, { 255, 0, 0 });
        engine::Services services;
        services.fonts = &m_fonts;
        services.renderer = m_renderer.get();
        services.assets = &m_assets;
        m_engine = std::make_unique<engine::Engine>(services);
        m_engine->attachView({ float(side), float(side) });
    }
    ~StoreRig()
    {
        m_engine.reset();
        m_renderer.reset();
        SDL_DestroyRenderer(m_sdl);
        std::filesystem::remove_all(m_folder);
    }

    // A scene with one sprite of `image` filling the picture.
    std::unique_ptr<engine::Scene> filled(const char* image)
    {
        auto scene = engine::Scene::create(*m_engine);
        engine::Sprite* s = scene->addChild(engine::Sprite::create(*m_engine, image));
        s->setPosition({ 50, 50 });
        s->setScale(10);
        return scene;
    }
    Rgb drawn(int x = 50, int y = 50)
    {
        m_renderer->render();
        SDL_RenderFlush(m_sdl);
        return sdltest::pixelAt(m_surface.get(), x, y);
    }

    std::filesystem::path m_folder;
    CountingFolder m_assets;
    sdltest::Surface m_surface;
    SDL_Renderer* m_sdl;
    desktop::Fonts m_fonts;
    std::unique_ptr<desktop::SceneRenderer> m_renderer;
    std::unique_ptr<engine::Engine> m_engine;
};

bool near(Rgb p, Rgb want, int tolerance = 4)
{
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance
        && std::abs(p.b - want.b) <= tolerance;
}

TEST(TextureStore, EachPictureIsReadWholeOnceAndFreedWhenTheEngineLetsItGo)
{
    StoreRig rig;
    engine::Engine& e = *rig.m_engine;
    e.runWithScene(rig.filled("white.png"));
    for (int i = 0; i < 3; ++i) {
        auto* more = e.runningScene()->addChild(engine::Sprite::create(e, i == 2 ? "red.png" : "white.png"));
        more->setPosition({ 5.0f + 10 * float(i), 5 });
    }
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(near(rig.drawn(), { 255, 255, 255 })) << frame;
        e.step(1);
    }
    EXPECT_TRUE(near(rig.drawn(25, 95), { 255, 0, 0 }));
    using Counts = std::map<std::string, int>;
    EXPECT_EQ(rig.m_assets.whole, (Counts { { "red.png", 1 }, { "white.png", 1 } }));
    EXPECT_EQ(rig.m_assets.prefix, (Counts { { "red.png", 1 }, { "white.png", 1 } }));
    EXPECT_EQ(rig.m_renderer->textures().size(), 2u);

    // Once no scene holds white.png the engine lets it go, and the renderer frees its copy.
    e.replaceScene(rig.filled("red.png"));
    e.step(1);
    EXPECT_TRUE(near(rig.drawn(), { 255, 0, 0 }));
    EXPECT_EQ(rig.m_renderer->textures().size(), 1u);
    // Wanted again, it is a new texture: read and decoded anew.
    e.runningScene()->addChild(engine::Sprite::create(e, "white.png"))->setPosition({ 50, 50 });
    EXPECT_TRUE(near(rig.drawn(), { 255, 255, 255 }));
    EXPECT_EQ(rig.m_assets.whole, (Counts { { "red.png", 1 }, { "white.png", 2 } }));
}

TEST(TextureStore, APictureGoneBeforeItsFirstDrawIsTheCheckerAndIsNotReadAgain)
{
    StoreRig rig;
    engine::Engine& e = *rig.m_engine;
    e.runWithScene(rig.filled("white.png"));
    std::filesystem::remove(rig.m_folder / "white.png");
    for (int frame = 0; frame < 2; ++frame) {
        // The checker's magenta and grey cells, scaled up over the picture.
        Rgb a = rig.drawn(10, 10), b = rig.drawn(90, 10);
        EXPECT_TRUE(near(a, { 255, 0, 255 }, 40) || near(b, { 255, 0, 255 }, 40)) << frame;
        EXPECT_TRUE(near(a, { 128, 128, 128 }, 40) || near(b, { 128, 128, 128 }, 40)) << frame;
    }
    EXPECT_EQ(rig.m_assets.whole["white.png"], 1);
}

TEST(TextureStore, ManyNewPicturesInOneFrameAreEachReadOnceAndDrawnInPlace)
{
    StoreRig rig;
    engine::Engine& e = *rig.m_engine;
    // Ten columns of ten-point-wide pictures, each its own file and colour, all new in one frame.
    auto scene = engine::Scene::create(e);
    for (int i = 0; i < 10; ++i) {
        std::string name = "column" + std::to_string(i) + ".png";
        std::uint8_t level = std::uint8_t(25 * i);
        sdltest::writeSolidPng(
            (rig.m_folder / name).string(), 10, 10, { level, std::uint8_t(255 - level), 0 });
        engine::Sprite* s = scene->addChild(engine::Sprite::create(e, name));
        s->setScaleY(10);
        s->setPosition({ 5.0f + 10 * float(i), 50 });
    }
    e.runWithScene(std::move(scene));
    for (int i = 0; i < 10; ++i) {
        std::uint8_t level = std::uint8_t(25 * i);
        EXPECT_TRUE(near(rig.drawn(5 + 10 * i, 50), { level, std::uint8_t(255 - level), 0 })) << i;
        EXPECT_EQ(rig.m_assets.whole["column" + std::to_string(i) + ".png"], 1) << i;
    }
}

TEST(TextureStore, APictureThatChangedSizeAfterItsHeaderWasReadIsDrawnFromItsNewBytes)
{
    StoreRig rig;
    engine::Engine& e = *rig.m_engine;
    e.runWithScene(rig.filled("white.png"));
    // Replaced before the first draw by a picture of another size and colour.
    sdltest::writeSolidPng((rig.m_folder / "white.png").string(), 4, 4, { 0, 0, 255 });
    EXPECT_TRUE(near(rig.drawn(), { 0, 0, 255 }));
    EXPECT_EQ(rig.m_assets.whole["white.png"], 1);
}

TEST(TextureStore, ALargePictureLetGoLendsItsTextureToTheNextOfItsSizeAndThoseNoNewPictureCanTakeGo)
{
    StoreRig rig;
    engine::Engine& e = *rig.m_engine;
    auto over = [&](std::unique_ptr<engine::Scene> scene, const char* image) {
        scene->addChild(engine::Sprite::create(e, image))->setPosition({ 50, 50 });
        return scene;
    };
    // One size, first opaque blue, then half-transparent red: drawn over white, the red one shows
    // its own pixels, blended.
    ASSERT_TRUE(sdltest::writeSolidPng((rig.m_folder / "blue.png").string(), 300, 300, { 0, 0, 255 }));
    sdltest::Surface half = sdltest::newSurface(300, 300);
    SDL_FillRect(half.get(), nullptr, SDL_MapRGBA(half->format, 255, 0, 0, 128));
    ASSERT_EQ(IMG_SavePNG(half.get(), (rig.m_folder / "half.png").string().c_str()), 0);
    e.runWithScene(over(engine::Scene::create(e), "blue.png"));
    EXPECT_TRUE(near(rig.drawn(), { 0, 0, 255 }));
    e.replaceScene(over(rig.filled("white.png"), "half.png"));
    e.step(1);
    EXPECT_EQ(rig.m_renderer->textures().unused(), 1u);
    EXPECT_TRUE(near(rig.drawn(), { 255, 128, 128 }, 6));
    EXPECT_EQ(rig.m_renderer->textures().unused(), 0u);

    // Five pictures the size of the window let go at once: two are kept, and a scene whose new
    // pictures cannot take them frees them before its first frame.
    auto wide = engine::Scene::create(e);
    for (int i = 0; i < 5; ++i) {
        std::string name = "wide" + std::to_string(i) + ".png";
        ASSERT_TRUE(sdltest::writeSolidPng((rig.m_folder / name).string(), 1024, 768, { 0, 40 * i, 0 }));
        wide->addChild(engine::Sprite::create(e, name))->setPosition({ 50, 50 });
    }
    e.replaceScene(std::move(wide));
    e.step(1);
    EXPECT_TRUE(near(rig.drawn(), { 0, 160, 0 }));
    EXPECT_EQ(rig.m_renderer->textures().unused(), 0u);
    e.replaceScene(rig.filled("red.png"));
    e.step(1);
    EXPECT_EQ(rig.m_renderer->textures().unused(), 2u);
    EXPECT_TRUE(near(rig.drawn(), { 255, 0, 0 }));
    EXPECT_EQ(rig.m_renderer->textures().unused(), 0u);
}

TEST(
    SceneRenderer, AFadeDecodesTheNewSceneWhileTheOldDarkensFreesTheOldPastItsMiddleAndSaysABrokenPictureOnce)
{
    StoreRig rig;
    engine::Engine& e = *rig.m_engine;
    // A picture whose header reads and whose image data does not: one byte of it changed.
    sdltest::writeSolidPng((rig.m_folder / "broken.png").string(), 10, 10, { 0, 0, 255 });
    {
        std::fstream png(rig.m_folder / "broken.png", std::ios::in | std::ios::out | std::ios::binary);
        png.seekp(-20, std::ios::end);
        png.put('\x5a');
    }
    e.runWithScene(rig.filled("white.png"));
    EXPECT_TRUE(near(rig.drawn(), { 255, 255, 255 }));
    std::unique_ptr<engine::Scene> next = rig.filled("red.png");
    next->addChild(engine::Sprite::create(e, "broken.png"))->setPosition({ 5, 5 });
    e.replaceScene(std::move(next), engine::Transition::fade(1.0));

    testing::internal::CaptureStderr();
    using Counts = std::map<std::string, int>;
    // The first half of the fade shows the old scene going dark; the new one's pictures are read
    // meanwhile, each once.
    for (int frame = 0; frame < 25; frame += 5) {
        e.step(5);
        ASSERT_LT(e.transitionProgress(), 0.5f);
        EXPECT_FALSE(near(rig.drawn(), { 255, 0, 0 }, 60)) << frame;
    }
    EXPECT_EQ(rig.m_assets.whole, (Counts { { "broken.png", 1 }, { "red.png", 1 }, { "white.png", 1 } }));
    EXPECT_EQ(rig.m_renderer->textures().size(), 3u);
    // Past the middle the old scene is not drawn again: its picture is freed before the fade ends.
    e.step(6);
    ASSERT_GE(e.transitionProgress(), 0.5f);
    ASSERT_TRUE(e.inTransition());
    rig.drawn();
    EXPECT_EQ(rig.m_renderer->textures().size(), 2u);
    // The second half and after draw what was decoded, nothing read again; the broken picture
    // is the checker, said once.
    for (int frame = 31; frame < 70; frame += 5) {
        e.step(5);
        rig.drawn();
    }
    EXPECT_TRUE(near(rig.drawn(), { 255, 0, 0 }));
    EXPECT_TRUE(near(rig.drawn(5, 95), { 255, 0, 255 }, 40) || near(rig.drawn(5, 95), { 128, 128, 128 }, 40));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rig.m_assets.whole, (Counts { { "broken.png", 1 }, { "red.png", 1 }, { "white.png", 1 } }));
    const std::string line = "textures: cannot decode broken.png";
    std::size_t first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("broken.png", first + line.size()), std::string::npos) << said;
}

// A 7 x 5 picture of uneven colours and alphas, so that any shift or rounding shows.
void writePatternPng(const std::string& file)
{
    sdltest::Surface s = sdltest::newSurface(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            SDL_Rect px { x, y, 1, 1 };
            SDL_FillRect(s.get(), &px,
                SDL_MapRGBA(s->format, Uint8(37 * x), Uint8(51 * y), Uint8(255 - 20 * x * y),
                    Uint8(120 + 19 * (x + y))));
        }
    ASSERT_EQ(IMG_SavePNG(s.get(), file.c_str()), 0);
}

TEST(SceneRenderer, APictureRestingAtAnotherSizeLooksTheSameFromItsScaledCopy)
{
    StoreRig rig;
    engine::Engine& e = *rig.m_engine;
    writePatternPng((rig.m_folder / "pattern.png").string());
    writePatternPng((rig.m_folder / "pattern2.png").string());
    auto scene = rig.filled("red.png");
    // Corners between pixels, so that any rounding of the place shows.
    for (auto [file, scale, x, y] : { std::tuple { "pattern.png", 2.37f, 29.0f, 30.6f },
             std::tuple { "pattern2.png", 6.0f, 60.7f, 70.6f } }) {
        engine::Sprite* s = scene->addChild(engine::Sprite::create(e, file));
        s->setPosition({ x, y });
        s->setScale(scale);
    }
    e.runWithScene(std::move(scene));
    // The first frames scale as they draw; from the third on the copies at rest are drawn.
    rig.drawn();
    sdltest::Surface direct(SDL_DuplicateSurface(rig.m_surface.get()));
    for (int frame = 0; frame < 3; ++frame)
        rig.drawn();
    EXPECT_EQ(sdltest::changedFraction(direct.get(), rig.m_surface.get(), 0, 0, 100, 100, 0), 0.0);
}

TEST(SceneRenderer, ALargePictureWithClearAndSolidPartsDrawsOnlyWhatShows)
{
    StoreRig rig(320);
    engine::Engine& e = *rig.m_engine;
    // 320 x 320: the left half clear, the top right solid blue, the bottom right half-transparent
    // red, and one faint pixel inside a clear tile, which makes that tile mixed.
    sdltest::Surface picture = sdltest::newSurface(320, 320);
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 0, 0, 0, 0));
    SDL_Rect solid { 160, 0, 160, 160 }, half { 160, 160, 160, 160 }, faint { 70, 70, 1, 1 };
    SDL_FillRect(picture.get(), &solid, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
    SDL_FillRect(picture.get(), &half, SDL_MapRGBA(picture->format, 255, 0, 0, 128));
    SDL_FillRect(picture.get(), &faint, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(picture.get(), (rig.m_folder / "parts.png").string().c_str()), 0);
    sdltest::writeSolidPng((rig.m_folder / "white.png").string(), 32, 32, { 255, 255, 255 });
    auto scene = engine::Scene::create(e);
    engine::Sprite* back = scene->addChild(engine::Sprite::create(e, "white.png"));
    back->setPosition({ 160, 160 });
    back->setScale(10);
    engine::Sprite* parts = scene->addChild(engine::Sprite::create(e, "parts.png"));
    parts->setPosition({ 160, 160 });
    e.runWithScene(std::move(scene));
    for (float opacity : { 1.0f, 0.5f }) {
        parts->setOpacity(std::uint8_t(opacity * 255));
        rig.drawn(0, 0);
        SDL_Surface* out = rig.m_surface.get();
        auto blend = [opacity](int over, int under, float alpha) {
            return int(over * alpha * opacity + under * (1 - alpha * opacity));
        };
        EXPECT_TRUE(near(sdltest::pixelAt(out, 40, 200), { 255, 255, 255 })) << opacity;
        EXPECT_TRUE(near(sdltest::pixelAt(out, 240, 60), { blend(0, 255, 1), blend(0, 255, 1), 255 }))
            << opacity;
        EXPECT_TRUE(
            near(sdltest::pixelAt(out, 240, 260), { 255, blend(0, 255, 0.5f), blend(0, 255, 0.5f) }, 6))
            << opacity;
        EXPECT_TRUE(near(sdltest::pixelAt(out, 70, 70), { blend(0, 255, 1), 255, blend(0, 255, 1) }))
            << opacity;
    }
}

TEST(SceneRenderer, DrawsTheScenesItIsHandedAndNothingOnceTheEngineHasEnded)
{
    StoreRig rig;
    engine::Engine& e = *rig.m_engine;
    e.runWithScene(rig.filled("white.png"));
    // Scenes the engine does not run: what the renderer is handed is what it draws.
    auto red = rig.filled("red.png");
    auto white = rig.filled("white.png");
    int hooks = 0;
    rig.m_renderer->setFrameHook([&hooks] { ++hooks; });
    rig.m_renderer->drawFrame(red.get(), nullptr, 0);
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(near(rig.drawn(), { 255, 0, 0 }));
    // A quarter through a fade the outgoing scene is half dark; three quarters, the incoming one.
    rig.m_renderer->drawFrame(red.get(), white.get(), 0.25f);
    EXPECT_TRUE(near(rig.drawn(), { 128, 128, 128 }, 3));
    rig.m_renderer->drawFrame(red.get(), white.get(), 0.75f);
    EXPECT_TRUE(near(rig.drawn(), { 128, 0, 0 }, 3));
    e.step(1);
    EXPECT_TRUE(near(rig.drawn(), { 255, 255, 255 }));
    EXPECT_EQ(hooks, 4); // three frames handed here, one by the engine's step

    red.reset();
    white.reset();
    rig.m_engine.reset();
    EXPECT_TRUE(near(rig.drawn(), { 0, 0, 0 }));
    EXPECT_EQ(rig.m_renderer->textures().size(), 0u);
}

}
