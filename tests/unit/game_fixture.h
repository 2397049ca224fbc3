// A game running in process on the driver, with an asset folder that does not exist:
// every image is then the engine's 32 x 32 placeholder, so boxes are the same on every machine.
#pragma once

#include "content/level_catalogue.h"
#include "content/screen_places.h"
#include "driver/driver.h"
#include "engine/node.h"
#include "engine/scene.h"
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gametest {

inline driver::DriverOptions placeholderAssets(int width, int height)
{
    driver::DriverOptions options;
    options.assetRoot = "/nonexistent/letterhunt-test-assets";
    options.width = width;
    options.height = height;
    return options;
}

class Game {
public:
    explicit Game(int width = 1024, int height = 768)
        : host(placeholderAssets(width, height))
    {
        host.start();
    }

    // Title menu -> level select -> level `number`, each after its fade; the level then runs.
    void enterLevel(int number)
    {
        tap("play");
        host.wait(1.5);
        tap("level-" + std::to_string(number));
        host.wait(1.5);
        level = number;
    }
    // Taps the named button where the running scene shows it; a failure when it shows none.
    void tap(const std::string& button)
    {
        engine::Result<> tapped = host.tapPlace(driver::PlaceKind::Button, button);
        EXPECT_TRUE(tapped.ok()) << tapped.problem();
    }
    // The running scene's nodes that show `text` (a picture's file, a label's text), in drawing order.
    [[nodiscard]] std::vector<const engine::Node*> nodes(std::string_view text) const
    {
        std::vector<const engine::Node*> found;
        if (const engine::Scene* scene = host.engine().runningScene())
            collect(*scene, text, found);
        return found;
    }
    // The single node that shows `text`; a failure, and a node at the origin, when there is none or more.
    [[nodiscard]] const engine::Node& node(std::string_view text) const
    {
        auto found = nodes(text);
        EXPECT_EQ(found.size(), 1u) << text;
        if (found.size() == 1)
            return *found.front();
        if (!none)
            none = std::make_unique<engine::Node>(host.engine());
        return *none;
    }
    // Taps the centres of the given letters (indexes), in the order given.
    void find(std::initializer_list<int> letters)
    {
        for (int i : letters)
            tapLetter(i);
    }
    void findAll()
    {
        for (int i = 0; i < content::letterCount; ++i)
            tapLetter(i);
    }
    void tapLetter(int index)
    {
        const content::Point p = content::levelRecord(level).letters[static_cast<std::size_t>(index)];
        host.tap(p.x, p.y);
    }

    // Trace lines whose text (after "T KIND ") contains `text`.
    [[nodiscard]] int count(std::string_view text) const
    {
        int n = 0;
        for (const auto& line : host.trace().lines())
            n += line.find(text) != std::string::npos;
        return n;
    }
    // Dump rows of the running scene that contain `text`.
    [[nodiscard]] std::vector<std::string> rows(std::string_view text) const
    {
        std::vector<std::string> found;
        const std::string dump = host.dumpText();
        std::size_t at = 0;
        while (at < dump.size()) {
            std::size_t end = dump.find('\n', at);
            if (end == std::string::npos)
                end = dump.size();
            std::string line = dump.substr(at, end - at);
            if (line.find(text) != std::string::npos)
                found.push_back(line);
            at = end + 1;
        }
        return found;
    }
    // The single dump row that contains `text` ("" if there is none or more than one).
    [[nodiscard]] std::string row(std::string_view text) const
    {
        auto found = rows(text);
        return found.size() == 1 ? found.front() : std::string();
    }
    [[nodiscard]] std::string state() const { return host.stateText(); }

    mutable driver::Driver host;
    int level { 0 };

private:
    // Stands in for a node that is not there, so a failed lookup reads as the origin.
    mutable std::unique_ptr<engine::Node> none;

    static void collect(
        const engine::Node& node, std::string_view text, std::vector<const engine::Node*>& out)
    {
        for (const auto& child : node.children()) {
            if (child->describe() == text)
                out.push_back(child.get());
            collect(*child, text, out);
        }
    }
};

// Position and scale as a node holds them, to compare with what a scene should have placed.
struct Placed {
    float x, y, scaleX, scaleY;
    friend bool operator==(const Placed&, const Placed&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Placed& p)
    {
        return out << "pos " << p.x << "," << p.y << " scale " << p.scaleX << "," << p.scaleY;
    }
};

inline Placed placed(const engine::Node& node)
{
    return { node.position().x, node.position().y, node.scaleX(), node.scaleY() };
}

inline bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

}
