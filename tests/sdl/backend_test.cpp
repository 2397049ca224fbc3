// The desktop renderer, viewport and fonts in process: a software renderer draws into a surface
// and the tests read its pixels.
#include "engine/engine.h"
#include "engine/folder_assets.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/renderer.h"
#include "tests/sdl/pixels.h"
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using sdltest::Rgb;

// Adds just a class name to the engine's layer; the inherited constructors let the rig build one
// straight from an engine.
class PlainLayer final : public engine::Layer {
public:
    using engine::Layer::Layer;
    std::string_view className() const override { return "PlainLayer"; }
};

// A game of `game` points drawn into a surface of `pixels`, with test pictures in a folder.
class Rig {
public:
    // Members initialise in declaration order, so the surface exists before the SDL renderer that
    // draws into it, and the fonts before the scene renderer that takes them. The engine waits for
    // the constructor body because its services point at the fonts and the renderer.
    Rig(engine::Size game, engine::Size pixels)
        : m_surface(sdltest::newSurface(int(pixels.width), int(pixels.height)))
        , m_sdl(SDL_CreateSoftwareRenderer(m_surface.get()))
        , m_renderer(std::make_unique<desktop::SceneRenderer>(m_sdl, m_fonts))
    {
        m_folder = sdltest::scratchRoot() / "pictures";
        std::filesystem::create_directories(m_folder);
        // The tests work out their expected pixels from this 20 x 10 size, so changing it shifts
        // their sample points.
        sdltest::writeSolidPng((m_folder / "white.png").string(), 20, 10, { 255, 255, 255 });
        sdltest::writeSolidPng((m_folder / "red.png").string(), 20, 10, { 255, 0, 0 });
        std::FILE* garbage = std::fopen((m_folder / "broken.png").c_str(), "wb");
        // A PNG signature and header, then nothing a decoder can use.
        const unsigned char head[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H',
            'D', 'R', 0, 0, 0, 8, 0, 0, 0, 8, 8, 6, 0, 0, 0, 0, 0, 0, 0 };
        std::fwrite(head, 1, sizeof head, garbage);
        // Closing flushes the buffered bytes, so the file is complete on disk before a texture
        // load opens it.
        std::fclose(garbage);

        engine::Services services;
        services.fonts = &m_fonts;
        services.renderer = m_renderer.get();
        m_engine = std::make_unique<engine::Engine>(services);
        m_engine->textures().setRoot(m_folder.string());
        // The view is given in game points, not surface pixels; when the two sizes differ, the
        // renderer has to scale or add bars.
        m_engine->attachView(game);
    }
    // Order matters here. The engine goes first, as it holds pointers to the renderer and fonts;
    // then the scene renderer, which draws through m_sdl; then m_sdl itself. The surface is
    // released after this body, as a member, so the SDL renderer never outlives its target.
    ~Rig()
    {
        m_engine.reset();
        m_renderer.reset();
        SDL_DestroyRenderer(m_sdl);
        std::filesystem::remove_all(m_folder);
    }

    // A new scene with an empty layer, for the caller to fill.
    std::unique_ptr<engine::Scene> scene(engine::Layer*& layer)
    {
        auto s = engine::Scene::create(*m_engine);
        auto l = std::make_unique<PlainLayer>(*m_engine);
        l->initLayer();
        // The scene takes over the layer; the caller gets a plain pointer that lasts as long as
        // the scene does.
        layer = s->addChild(std::move(l));
        return s;
    }
    // Starts the engine on a fresh scene and hands back its layer for filling. The reference
    // belongs to that scene and must not be used once the scene has been replaced and destroyed.
    engine::Layer& run()
    {
        engine::Layer* layer = nullptr;
        m_engine->runWithScene(scene(layer));
        return *layer;
    }
    // SDL may queue draw commands, so without the flush a test could read pixels from before the
    // last render. The rig keeps ownership of the returned surface.
    SDL_Surface* draw()
    {
        m_renderer->render();
        SDL_RenderFlush(m_sdl);
        return m_surface.get();
    }
    // Reads what the last draw() left. Row 0 is the top, so in a 100-high picture drawn one to
    // one, GL y 30 lies at row 70.
    Rgb at(int x, int y) { return sdltest::pixelAt(m_surface.get(), x, y); }

    engine::Engine& engine() { return *m_engine; }
    desktop::SceneRenderer& renderer() { return *m_renderer; }

private:
    // Declaration order is also construction order, which the constructor relies on. m_sdl is a
    // raw pointer that the destructor has to release.
    sdltest::Surface m_surface;
    SDL_Renderer* m_sdl;
    desktop::Fonts m_fonts;
    std::unique_ptr<desktop::SceneRenderer> m_renderer;
    std::unique_ptr<engine::Engine> m_engine;
    std::filesystem::path m_folder;
};

// Compares channel by channel; the tolerance absorbs small rounding differences from blending and
// scaling.
bool near(Rgb p, Rgb want, int tolerance = 4)
{
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance
        && std::abs(p.b - want.b) <= tolerance;
}

TEST(Viewport, FitsThePictureWithBarsAndMapsWindowPointsBack)
{
    // windowPoint is in window units; view is the same spot in game points, with y counted down
    // from the top.
    struct Case {
        engine::Size game, drawable, window;
        float scale;
        engine::Vec2 offset;
        engine::Vec2 windowPoint, view;
    };
    // The expected scale is the smaller of the two drawable-to-game ratios, and the space left
    // over is split evenly. For 2048 x 768 the ratios are 2 and 1, so the scale is 1 and 1024
    // spare pixels make two bars of 512. In the high-density case window point (10, 20) is pixel
    // (20, 40), and dividing by the scale of 2 gives (10, 20) again.
    const Case cases[] = {
        { { 1024, 768 }, { 1024, 768 }, { 1024, 768 }, 1, { 0, 0 }, { 10, 20 }, { 10, 20 } },
        // Wider window: bars left and right.
        { { 1024, 768 }, { 2048, 768 }, { 2048, 768 }, 1, { 512, 0 }, { 522, 20 }, { 10, 20 } },
        // Taller window: bars above and below.
        { { 1024, 768 }, { 1024, 1768 }, { 1024, 1768 }, 1, { 0, 500 }, { 10, 520 }, { 10, 20 } },
        // High density: twice the pixels for the same window points.
        { { 1024, 768 }, { 2048, 1536 }, { 1024, 768 }, 2, { 0, 0 }, { 10, 20 }, { 10, 20 } },
        // Shrunk window.
        { { 1024, 768 }, { 512, 384 }, { 512, 384 }, 0.5f, { 0, 0 }, { 5, 10 }, { 10, 20 } },
    };
    for (const Case& c : cases) {
        desktop::Viewport v { c.game, c.drawable, c.window };
        EXPECT_FLOAT_EQ(v.scale(), c.scale);
        EXPECT_FLOAT_EQ(v.offset().x, c.offset.x);
        EXPECT_FLOAT_EQ(v.offset().y, c.offset.y);
        engine::Vec2 view = v.windowToView(c.windowPoint);
        EXPECT_NEAR(view.x, c.view.x, 1e-3);
        EXPECT_NEAR(view.y, c.view.y, 1e-3);
        // A view point is the GL point with y turned over; both ways meet in the same pixel.
        engine::Vec2 px = v.toPixels({ view.x, c.game.height - view.y });
        // Converts the window point to drawable pixels independently of the viewport: 10 * 2048 /
        // 1024 = 20 in the high-density case. In the wide case toPixels must add the bar back, 10
        // + 512 = 522.
        EXPECT_NEAR(px.x, c.windowPoint.x * c.drawable.width / c.window.width, 1e-2);
        EXPECT_NEAR(px.y, c.windowPoint.y * c.drawable.height / c.window.height, 1e-2);
    }
    desktop::Viewport bars { { 1024, 768 }, { 2048, 768 }, { 2048, 768 } };
    // The picture spans window x 512 to 1536, so x 100 falls in the left bar (view x -412) and x
    // 1000 falls on the picture (view x 488).
    EXPECT_FALSE(bars.onPicture(bars.windowToView({ 100, 100 })));
    EXPECT_TRUE(bars.onPicture(bars.windowToView({ 1000, 100 })));
}

TEST(Renderer, PlacesSpritesByPositionAnchorAndScaleWithGlOriginBottomLeft)
{
    Rig rig({ 200, 100 }, { 200, 100 });
    engine::Layer& layer = rig.run();
    auto* centred = layer.addChild(engine::Sprite::create(layer.engine(), "white.png"));
    centred->setPosition({ 50, 30 });
    centred->setScale(2); // 40 x 20 around (50, 30): x 30..70, GL y 20..40, pixel rows 60..80
    auto* corner = layer.addChild(engine::Sprite::create(layer.engine(), "red.png"));
    corner->setAnchor({ 0, 0 });
    corner->setPosition({ 150, 80 }); // x 150..170, GL y 80..90, pixel rows 10..20
    corner->setScaleX(-1); // mirrored about its anchor: x 130..150
    rig.draw();
    // The samples lie a few pixels inside or outside the expected edges, so a small error in
    // position, anchor or scale shows up.
    EXPECT_TRUE(near(rig.at(31, 61), { 255, 255, 255 }));
    EXPECT_TRUE(near(rig.at(68, 78), { 255, 255, 255 }));
    EXPECT_TRUE(near(rig.at(28, 70), { 0, 0, 0 }));
    EXPECT_TRUE(near(rig.at(50, 57), { 0, 0, 0 }));
    EXPECT_TRUE(near(rig.at(50, 83), { 0, 0, 0 }));
    EXPECT_TRUE(near(rig.at(140, 15), { 255, 0, 0 }));
    // This is where the red sprite would be if the negative scale did not mirror it.
    EXPECT_TRUE(near(rig.at(160, 15), { 0, 0, 0 }));
}

TEST(Renderer, OpacityMultipliesDownTheTreeAndHiddenOrTransparentNodesDrawNothing)
{
    Rig rig({ 200, 100 }, { 200, 100 });
    engine::Layer& layer = rig.run();
    // Puts a white sprite under a holder node, each with its own opacity, and returns the holder
    // so that the caller can hide or scale the whole branch. The sprites are 20 wide and 40 apart,
    // so no column tests two of them.
    auto half = [&](engine::Node& parent, float x, std::uint8_t parentOpacity, std::uint8_t own) {
        auto* holder = parent.addChild(std::make_unique<engine::Node>(parent.engine()));
        holder->setOpacity(parentOpacity);
        auto* s = holder->addChild(engine::Sprite::create(holder->engine(), "white.png"));
        s->setPosition({ x, 50 });
        s->setOpacity(own);
        return holder;
    };
    half(layer, 20, 128, 128);
    half(layer, 60, 255, 128);
    half(layer, 100, 0, 255);
    half(layer, 140, 255, 255)->setVisible(engine::Switch::Off);
    half(layer, 180, 255, 255)->setScale(0);
    rig.draw();
    // Both opacities count: 255 * (128/255) * (128/255) is about 64, while an opaque parent leaves
    // the child's 128. The three zeros come from a transparent, a hidden and a zero-scaled parent,
    // each over a fully opaque sprite.
    EXPECT_NEAR(rig.at(20, 50).r, 64, 3);
    EXPECT_NEAR(rig.at(60, 50).r, 128, 3);
    EXPECT_EQ(rig.at(100, 50).r, 0);
    EXPECT_EQ(rig.at(140, 50).r, 0);
    EXPECT_EQ(rig.at(180, 50).r, 0);
}

TEST(Renderer, MissingAndUndecodableImagesDrawTheMagentaAndGreyChecker)
{
    Rig rig({ 200, 100 }, { 200, 100 });
    engine::Layer& layer = rig.run();
    auto* missing = layer.addChild(engine::Sprite::create(layer.engine(), "no-such-file.png"));
    missing->setAnchor({ 0, 0 });
    missing->setPosition({ 0, 0 }); // 32 x 32 at the bottom left: pixel rows 68..100
    auto* broken = layer.addChild(engine::Sprite::create(layer.engine(), "broken.png"));
    broken->setAnchor({ 0, 0 });
    broken->setPosition({ 100, 0 });
    rig.draw();
    // The two samples are 8 pixels apart, so they land in neighbouring cells of different colours.
    // Either order is accepted.
    for (int x0 : { 0, 100 }) {
        // The checker's cells are 8 x 8 (scaled here to the sprite's content size).
        Rgb a = rig.at(x0 + 3, 99);
        Rgb b = rig.at(x0 + 11, 99);
        // The tolerance of 40 allows for blending at cell edges, yet stays far below the gap of
        // about 127 per channel between magenta and grey.
        EXPECT_TRUE(near(a, { 255, 0, 255 }, 40) || near(b, { 255, 0, 255 }, 40)) << x0;
        EXPECT_TRUE(near(a, { 128, 128, 128 }, 40) || near(b, { 128, 128, 128 }, 40)) << x0;
    }
}

TEST(Renderer, LetterboxesAWiderSurfaceAndClipsToThePicture)
{
    Rig rig({ 200, 100 }, { 400, 100 });
    engine::Layer& layer = rig.run();
    auto* big = layer.addChild(engine::Sprite::create(layer.engine(), "white.png"));
    big->setPosition({ 100, 50 });
    // The sprite becomes 600 x 300 and would cover both bars if drawing were not clipped.
    big->setScale(30); // far larger than the picture
    rig.draw();
    // A 200-wide picture centred in 400 pixels fills columns 100 to 299; the samples sit on both
    // sides of each edge.
    EXPECT_EQ(rig.at(99, 50).r, 0); // left bar
    EXPECT_EQ(rig.at(100, 50).r, 255); // picture
    EXPECT_EQ(rig.at(299, 50).r, 255);
    EXPECT_EQ(rig.at(300, 50).r, 0); // right bar
}

TEST(Renderer, FadeDarkensTheOldSceneThenBrightensTheNewOne)
{
    Rig rig({ 200, 100 }, { 200, 100 });
    engine::Layer& first = rig.run();
    auto* white = first.addChild(engine::Sprite::create(first.engine(), "white.png"));
    white->setPosition({ 100, 50 });
    white->setScale(20);
    engine::Layer* second = nullptr;
    // The next scene is filled before it is handed over; moving the owning pointer leaves the
    // scene and its layer where they are, so `second` stays usable.
    auto next = rig.scene(second);
    auto* red = second->addChild(engine::Sprite::create(second->engine(), "red.png"));
    red->setPosition({ 100, 50 });
    red->setScale(20);
    rig.engine().replaceScene(std::move(next), engine::Transition::fade(1.0));
    // Records that both halves of the fade were seen. Without it, a transition that ended at once
    // would pass on the red check alone.
    bool sawBoth[2] = { false, false };
    for (int frame = 0; frame < 70; ++frame) {
        rig.engine().step(1);
        rig.draw();
        Rgb p = rig.at(100, 50);
        if (!rig.engine().inTransition()) {
            EXPECT_TRUE(near(p, { 255, 0, 0 })) << frame;
            continue;
        }
        float progress = rig.engine().transitionProgress();
        bool old = progress < 0.5f;
        // Light falls from 1 to 0 over the first half and climbs back over the second. Progress
        // 0.25 and 0.75 both give 0.5, hence a wanted value of 128.
        float light = old ? 1 - progress * 2 : 1 - (1 - progress) * 2;
        int want = int(255 * light + 0.5f);
        EXPECT_NEAR(p.r, want, 4) << frame;
        // Green tells the scenes apart: the white one has as much green as red, the red one has
        // none.
        EXPECT_NEAR(p.g, old ? want : 0, 4) << frame;
        sawBoth[old ? 0 : 1] = true;
    }
    EXPECT_TRUE(sawBoth[0] && sawBoth[1]);
}

TEST(Renderer, LabelsDrawInTheirColourInsideTheirBoxAndRebuildOnlyForNewText)
{
    Rig rig({ 300, 100 }, { 300, 100 });
    engine::Layer& layer = rig.run();
    auto* label = layer.addChild(engine::Label::create(layer.engine(), "Hello WWW", "Arial", 30));
    label->setPosition({ 150, 50 });
    label->setColor({ 255, 0, 0 });
    SDL_Surface* s = rig.draw();
    engine::Rect box = label->boundingBox();
    // Ink: red only, inside the box, and spanning most of its width.
    int inkLeft = 300, inkRight = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            Rgb p = sdltest::pixelAt(s, x, y);
            // Skips the black background and the faintest antialiased edge pixels.
            if (p.r + p.g + p.b < 60)
                continue;
            EXPECT_LT(p.g, 20);
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
            // The box is in GL coordinates with y upwards, so its top edge y1 becomes row 100 -
            // y1; one pixel of slack allows for rounding.
            EXPECT_GE(float(y), 100 - box.y1 - 1);
            EXPECT_LE(float(y), 100 - box.y0 + 1);
        }
    ASSERT_GE(inkRight, 0) << "the label drew nothing";
    EXPECT_GE(float(inkLeft), box.x0 - 1);
    EXPECT_LE(float(inkRight), box.x1 + 1);
    EXPECT_GT(float(inkRight - inkLeft), box.width() * 0.85f);
    EXPECT_EQ(rig.renderer().labelBuilds(), 1u);

    label->setColor({ 0, 0, 255 });
    label->setOpacity(100);
    rig.draw();
    // Colour and opacity must take effect without rasterising the text again, so the count stays
    // at 1.
    EXPECT_EQ(rig.renderer().labelBuilds(), 1u);
    label->setText("Bye");
    rig.draw();
    rig.draw();
    // Two draws follow the new text but add one build: the first makes it and the second reuses
    // it.
    EXPECT_EQ(rig.renderer().labelBuilds(), 2u);
}

TEST(Fonts, ResolveArialToAnInstalledFontAndMeasureWhatIsDrawn)
{
    desktop::Fonts fonts;
    EXPECT_FALSE(fonts.fileFor("Arial").empty());
    engine::Size wide = fonts.measure("Arial", 20, "WWWW");
    engine::Size narrow = fonts.measure("Arial", 20, "iiii");
    // A wide gap between W and i shows that real glyph widths are measured; in a fixed-width font
    // the two would be equal.
    EXPECT_GT(wide.width, narrow.width * 2);
    EXPECT_GT(wide.height, 15);
    EXPECT_LT(wide.height, 30);
    // Empty text has no width but a line's height.
    EXPECT_EQ(fonts.measure("Arial", 20, "").width, 0);
    EXPECT_GT(fonts.measure("Arial", 20, "").height, 15);
    // An unknown family still gets a font (fontconfig's best match or the fallback).
    EXPECT_GT(fonts.measure("No Such Family 123", 20, "abc").width, 0);
}

namespace {

// Whether the process has fontconfig mapped.
bool fontconfigMapped()
{
    // Linux lists the process's mapped files here. Where the file cannot be opened, the loop reads
    // nothing and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libfontconfig") != std::string::npos)
            return true;
    return false;
}

}

TEST(Fonts, FontconfigIsLetGoOnceAFamilyIsFoundAndLoadedAgainForTheNext)
{
    desktop::Fonts fonts;
    fonts.loadAhead();
    std::string arial = fonts.fileFor("Arial");
    EXPECT_FALSE(arial.empty());
    EXPECT_FALSE(fonts.fileFor("No Such Family 123").empty());
    // Asking for Arial again after another family must give the same file as before.
    EXPECT_EQ(fonts.fileFor("Arial"), arial);
    EXPECT_GT(fonts.measure("Arial", 30, "00:00").width, 0);
#if LETTERHUNT_TEST_FONTCONFIG_LATE
    // Opened for each look-up and closed after it: nothing of it stays in the process.
    EXPECT_FALSE(fontconfigMapped());
#endif
}

TEST(Renderer, ParticlesDrawWhileRunningAndNothingOnceFinishedOrTransparent)
{
    std::string assets = LETTERHUNT_TEST_ASSETS;
    if (!std::filesystem::exists(assets + "/Right_click.plist"))
        GTEST_SKIP() << "no asset pack at " << assets;
    Rig rig({ 200, 200 }, { 200, 200 });
    // Replaces the rig's picture folder as the texture root before the particle systems are
    // created.
    rig.engine().textures().setRoot(assets);
    engine::Layer& layer = rig.run();
    auto* shown = layer.addChild(engine::ParticleSystem::create(layer.engine(), "Right_click.plist"), 2);
    shown->setPosition({ 50, 100 });
    auto* hidden = layer.addChild(engine::ParticleSystem::create(layer.engine(), "Right_click.plist"), 2);
    hidden->setPosition({ 150, 100 });
    hidden->setOpacity(0);
    // Lets the effect emit some particles before it is measured.
    rig.engine().step(6);
    ASSERT_TRUE(shown->isRunning());
    SDL_Surface* s = rig.draw();
    // The area is centred on the shown system and is mostly background, so a low mean is enough.
    // The right half must be exactly black, as its system is fully transparent.
    EXPECT_GT(sdltest::meanOf(s, 0, 50, 100, 150).luma(), 2);
    EXPECT_EQ(sdltest::meanOf(s, 100, 0, 200, 200).luma(), 0);
    // The limit of 1800 steps keeps an effect that never ends from hanging the test; the assertion
    // below then reports it.
    for (int i = 0; i < 60 * 30 && shown->isRunning(); ++i)
        rig.engine().step(1);
    ASSERT_FALSE(shown->isRunning());
    s = rig.draw();
    EXPECT_EQ(sdltest::meanOf(s, 0, 0, 200, 200).luma(), 0);
}

}
