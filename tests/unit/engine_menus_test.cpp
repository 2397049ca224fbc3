// The menus a scene holds: found in the order of a depth-first walk however the tree was built,
// and asked topmost first when a touch begins.
#include "driver/trace.h"
#include "engine/engine.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include <gtest/gtest.h>

namespace {

class CountingLayer : public engine::Layer {
public:
    using engine::Layer::Layer;
    std::string_view className() const override { return "CountingLayer"; }
    void touchesBegan(std::span<const engine::Touch> t) override { began += int(t.size()); }
    int began = 0;
};

struct MenusFixture : ::testing::Test {
    driver::Trace trace;
    std::unique_ptr<engine::Engine> eng;
    engine::Scene* scene = nullptr;
    CountingLayer* layer = nullptr;

    void SetUp() override
    {
        eng = std::make_unique<engine::Engine>(trace.services());
        eng->attachView({ 1024, 768 });
        auto root = engine::Scene::create(*eng);
        auto l = std::make_unique<CountingLayer>(*eng);
        l->initLayer();
        l->setTouches(engine::Switch::On);
        layer = root->addChild(std::move(l));
        scene = root.get();
        eng->runWithScene(std::move(root));
    }
    // A menu of one 32 x 32 placeholder item centred on `at`, whose activation is counted.
    std::unique_ptr<engine::Menu> menuAt(engine::Vec2 at, int& activations)
    {
        std::vector<std::unique_ptr<engine::MenuItem>> items;
        items.push_back(
            engine::MenuItem::create(*eng, "item.png", "item.png", "press", [&] { ++activations; }));
        items.back()->setPosition(at);
        auto menu = engine::Menu::create(*eng, std::move(items));
        menu->setPosition({ 0, 0 });
        return menu;
    }
    void tapAt(float x, float y)
    {
        engine::Touch t { 3, { x, 768 - y } };
        eng->touchesBegan({ &t, 1 });
        eng->touchesEnded({ &t, 1 });
    }
};

// What the engine promises: every menu below a node, each before what it holds, children in
// drawing order.
void walkForMenus(const engine::Node& node, std::vector<engine::Menu*>& out)
{
    for (auto& child : node.children()) {
        if (child->kind() == engine::NodeKind::Menu)
            out.push_back(static_cast<engine::Menu*>(child.get()));
        walkForMenus(*child, out);
    }
}

std::vector<engine::Menu*> walkForMenus(const engine::Node& node)
{
    std::vector<engine::Menu*> out;
    walkForMenus(node, out);
    return out;
}

TEST_F(MenusFixture, MenusComeInDepthFirstOrderHoweverTheTreeIsBuilt)
{
    int unused = 0;
    // Groups attached before and after their menus, z-orders below, at and above others, a group
    // that gains its first menu late, a menu inside a menu, and plenty of nodes with no menu.
    auto* late = layer->addChild(std::make_unique<engine::Node>(*eng), 1);
    auto* first = layer->addChild(menuAt({ 10, 10 }, unused));
    for (int i = 0; i < 20; ++i)
        layer->addChild(engine::Sprite::create(*eng, "filler.png"), i % 3 - 1);
    auto group = std::make_unique<engine::Node>(*eng);
    auto* inner = group->addChild(std::make_unique<engine::Node>(*eng));
    inner->addChild(menuAt({ 20, 20 }, unused));
    group->addChild(menuAt({ 30, 30 }, unused), -1);
    layer->addChild(std::move(group), 1);
    auto* below = layer->addChild(menuAt({ 40, 40 }, unused), -2);
    below->addChild(menuAt({ 50, 50 }, unused));
    auto* deep = late->addChild(std::make_unique<engine::Node>(*eng));
    deep->addChild(engine::Sprite::create(*eng, "filler.png"));
    deep->addChild(menuAt({ 60, 60 }, unused), 5);
    deep->addChild(menuAt({ 70, 70 }, unused), -5);
    late->addChild(menuAt({ 80, 80 }, unused), -1);
    scene->addChild(menuAt({ 90, 90 }, unused), -1);
    first->addChild(engine::Sprite::create(*eng, "filler.png"));

    std::vector<engine::Menu*> expected = walkForMenus(*scene);
    ASSERT_EQ(expected.size(), 9u);
    EXPECT_EQ(scene->menus(), expected);
    EXPECT_EQ(layer->menus(), walkForMenus(*layer));
    EXPECT_EQ(late->menus(), walkForMenus(*late));
    EXPECT_TRUE(deep->children().front()->menus().empty());
}

TEST_F(MenusFixture, TheTopmostMenuTakesTheTouchHoweverManyMissesCameBefore)
{
    struct Case {
        const char* what;
        int firstZ;
        int secondZ;
        bool secondOnTop;
    };
    const Case cases[] = {
        { "same z: the one added later", 0, 0, true },
        { "the second at a higher z", 0, 1, true },
        { "the first at a higher z", 1, 0, false },
    };
    float x = 100;
    int misses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 100;
        int firstHits = 0;
        int secondHits = 0;
        layer->addChild(menuAt({ x, 200 }, firstHits), c.firstZ);
        layer->addChild(menuAt({ x, 200 }, secondHits), c.secondZ);
        for (int i = 0; i < 100; ++i) {
            tapAt(900, 600); // no menu there: the layer's, and it leaves a node behind
            layer->addChild(engine::Sprite::create(*eng, "left_behind.png"));
        }
        misses += 100;
        tapAt(x, 200);
        EXPECT_EQ(secondHits, c.secondOnTop ? 1 : 0);
        EXPECT_EQ(firstHits, c.secondOnTop ? 0 : 1);
        EXPECT_EQ(layer->began, misses);
    }
}

}
