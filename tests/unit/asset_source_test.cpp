// The folder asset source's name rule and bounds, and the engine reading each asset file through
// its source only as often as it must: a picture's header once, a definition once.
#include "engine/engine.h"
#include "engine/folder_assets.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "particles_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using namespace particles_test;

namespace {

namespace fs = std::filesystem;

// Everything a source might be asked for, in one folder, with a file just outside it.
struct AssetFolder {
    TempAssets outer;
    std::string root = outer.root() + "/pack";
    AssetFolder()
    {
        outer.write("outside.txt", std::string_view("secret"));
        outer.write("pack/hello.txt", std::string_view("hello"));
        outer.write("pack/sub/inner.txt", std::string_view("inner"));
        outer.write("pack/empty.txt", std::string_view(""));
        fs::create_directories(root + "/folder.png");
        fs::create_symlink("/dev/zero", root + "/zero.png");
        fs::create_symlink("hello.txt", root + "/link.txt");
        fs::create_symlink("../outside.txt", root + "/out-link.txt");
        ::mkfifo((root + "/pipe.png").c_str(), 0600);
    }
};

std::string outcome(const AssetBytes& result)
{
    if (!result.ok())
        return "error: " + std::string(assetErrorText(result.error()));
    return std::string(result.text());
}

TEST(FolderAssets, ReadsOnlyPlainFilesByNamesThatStayInsideTheFolder)
{
    AssetFolder folder;
    FolderAssets assets(folder.root);
    const std::string missing = "error: " + std::string(assetErrorText(AssetError::Missing));
    const std::string unsafe = "error: " + std::string(assetErrorText(AssetError::UnsafeName));
    const std::string unreadable = "error: " + std::string(assetErrorText(AssetError::Unreadable));
    struct Case {
        std::string name;
        std::string whole;
    };
    const Case cases[] = {
        { "hello.txt", "hello" },
        { "sub/inner.txt", "inner" },
        { "empty.txt", "" },
        { "link.txt", "hello" }, // a link to a plain file is followed
        // The folder's own content decides where a link leads; only names are refused.
        { "out-link.txt", "secret" },
        { "", unsafe },
        { "../outside.txt", unsafe },
        { "sub/../hello.txt", unsafe },
        { "..", unsafe },
        { folder.root + "/hello.txt", unsafe }, // it exists, but the name is absolute
        { std::string("hello.txt\0.png", 14), unsafe },
        { "nothing.png", missing },
        { "hello.txt/more", missing },
        { "folder.png", unreadable },
        { "zero.png", unreadable }, // a device: endless, never read
        { "pipe.png", unreadable }, // refused without waiting for a writer
        { "sub", unreadable },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(assets.read(c.name)), c.whole) << c.name;
        // A prefix read applies the same rule and gives the same errors.
        std::string prefix = c.whole.starts_with("error") ? c.whole : c.whole.substr(0, 3);
        EXPECT_EQ(outcome(assets.readPrefix(c.name, 3)), prefix) << c.name;
    }
}

TEST(FolderAssets, WholeReadsStopAtTheCapAndPrefixReadsAtTheirLength)
{
    AssetFolder folder;
    FolderAssets exact(folder.root, 5);
    EXPECT_EQ(outcome(exact.read("hello.txt")), "hello");
    FolderAssets small(folder.root, 4);
    EXPECT_EQ(small.read("hello.txt").error(), AssetError::TooLarge);
    // A file shorter than the prefix gives all it has; a prefix longer than the cap is cut there.
    EXPECT_EQ(outcome(exact.readPrefix("hello.txt", 33)), "hello");
    EXPECT_EQ(outcome(small.readPrefix("hello.txt", 3)), "hel");
    EXPECT_EQ(outcome(small.readPrefix("hello.txt", 33)), "hell");
    EXPECT_EQ(outcome(small.readPrefix("hello.txt", 0)), "");
    // The folder can move; a name then means the file in the new one.
    exact.setRoot(folder.root + "/sub");
    EXPECT_EQ(outcome(exact.read("inner.txt")), "inner");
}

// A source over a map of files that counts every read, whole and prefix, by name.
class CountingAssets final : public AssetSource {
public:
    AssetBytes read(std::string_view name) override
    {
        ++whole[std::string(name)];
        return find(name, std::nullopt);
    }
    AssetBytes readPrefix(std::string_view name, std::size_t bytes) override
    {
        ++prefix[std::string(name)];
        return find(name, bytes);
    }
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::map<std::string, int> whole;
    std::map<std::string, int> prefix;

private:
    AssetBytes find(std::string_view name, std::optional<std::size_t> most) const
    {
        auto it = files.find(std::string(name));
        if (it == files.end())
            return AssetError::Missing;
        std::size_t n = most ? std::min(*most, it->second.size()) : it->second.size();
        return std::vector<std::uint8_t>(it->second.begin(), it->second.begin() + std::ptrdiff_t(n));
    }
};

std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return { text.begin(), text.end() };
}

// A renderer that draws nothing and keeps what the engine told it.
class RecordingRenderer final : public Renderer {
public:
    void drawFrame(const Scene* incoming, const Scene*, float) override { shown = incoming; }
    void showScenes(const Scene* incoming, const Scene*, float) override { shown = incoming; }
    void engineStarted(AssetSource& a) override { assets = &a; }
    void texturesReleased(std::span<const Texture* const> textures) override
    {
        for (const Texture* t : textures)
            released.push_back(t->name);
    }
    void engineEnded() override
    {
        assets = nullptr;
        shown = nullptr;
        ended = true;
    }
    AssetSource* assets { nullptr };
    const Scene* shown { nullptr };
    std::vector<std::string> released;
    bool ended { false };
};

TEST(EngineAssets, PicturesAndDefinitionsAreReadOnceThroughThePluggedSource)
{
    CountingAssets assets;
    assets.files["pic.png"] = tinyPng(4, 2);
    assets.files["fx/spark.png"] = tinyPng(2, 2);
    assets.files["fx/burst.plist"] = bytesOf(plist(real("maxParticles", 5) + real("particleLifespan", 1)
        + real("duration", 0.1) + text("textureFileName", "spark.png")));
    assets.files["text.png"] = bytesOf("not a picture at all, but long enough to be read as one");
    assets.files["wide.png"] = tinyPng(4097, 1);
    RecordingLog log;
    Services services { &log };
    services.assets = &assets;
    Engine eng(services);
    eng.attachView({ 100, 100 });
    eng.runWithScene(Scene::create(eng));
    Scene& scene = *eng.runningScene();
    for (int i = 0; i < 3; ++i) {
        Sprite* s = scene.addChild(Sprite::create(eng, "pic.png"));
        EXPECT_EQ(s->contentSize(), (Size { 4, 2 }));
        scene.addChild(Sprite::create(eng, "text.png"));
        scene.addChild(Sprite::create(eng, "gone.png"));
        scene.addChild(Sprite::create(eng, "wide.png"));
        scene.addChild(ParticleSystem::create(eng, "fx/burst.plist"));
        scene.addChild(Sprite::create(eng, "fx/spark.png"));
    }
    eng.step(3);
    // The engine reads only pictures' headers; a renderer reads them whole when it draws.
    EXPECT_EQ(assets.prefix,
        (std::map<std::string, int> { { "fx/spark.png", 1 }, { "gone.png", 1 }, { "pic.png", 1 },
            { "text.png", 1 }, { "wide.png", 1 } }));
    EXPECT_EQ(assets.whole, (std::map<std::string, int> { { "fx/burst.plist", 1 } }));
    EXPECT_EQ(log.lines,
        (std::vector<std::string> { "missing asset: text.png", "missing asset: gone.png",
            "broken asset: wide.png is 4097 x 1 pixels, larger than 4096 x 4096; drawing a placeholder" }));
}

TEST(EngineAssets, TheRendererHearsOfTheSourceTheScenesAndEveryTextureLetGo)
{
    TempAssets folder;
    folder.write("a.png", tinyPng(2, 2));
    folder.write("b.png", tinyPng(2, 2));
    RecordingRenderer renderer;
    RecordingLog log;
    Services services { &log };
    services.renderer = &renderer;
    {
        Engine eng(services);
        eng.textures().setRoot(folder.root());
        ASSERT_EQ(renderer.assets, &eng.assets());
        eng.attachView({ 100, 100 });
        auto first = Scene::create(eng);
        first->addChild(Sprite::create(eng, "a.png"));
        first->addChild(Sprite::create(eng, "missing.png"));
        const Scene* firstScene = first.get();
        eng.runWithScene(std::move(first));
        // Shown at once, before any frame, so that a draw between frames has it.
        EXPECT_EQ(renderer.shown, firstScene);
        auto second = Scene::create(eng);
        second->addChild(Sprite::create(eng, "b.png"));
        const Scene* secondScene = second.get();
        eng.replaceScene(std::move(second));
        eng.step(1);
        EXPECT_EQ(renderer.shown, secondScene);
        // The placeholder stays in the cache, so it is never released.
        EXPECT_EQ(renderer.released, (std::vector<std::string> { "a.png" }));
        renderer.released.clear();
        eng.textures().clear();
        EXPECT_EQ(renderer.released, (std::vector<std::string> { "b.png", "missing.png" }));
    }
    EXPECT_TRUE(renderer.ended);
    EXPECT_EQ(renderer.assets, nullptr);
}

}
