// A game in process on the driver with a given asset folder and window, and the
// scripted ways through it the reliability tests share: into a level, through its prompts and
// buttons, every letter found, and a look at the whole node tree.
#pragma once

#include "content/level_catalogue.h"
#include "content/screen_places.h"
#include "driver/driver.h"
#include "engine/scene.h"
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

inline driver::DriverOptions hostOptions(std::string assets, int width, int height)
{
    driver::DriverOptions o;
    o.assetRoot = std::move(assets);
    o.width = width;
    o.height = height;
    return o;
}

// The lines the driver's headless audio gives (on standard error in the program), kept.
class Notes final : public engine::LogSink {
public:
    void logLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

class Play {
public:
    Play(std::string assets, int width = 1024, int height = 768)
        : host(withNotes(hostOptions(std::move(assets), width, height)))
    {
        host.start();
    }

    // Title menu (its sound button twice) -> level select -> level `number`, after each fade.
    void enterLevel(int number)
    {
        host.tap(830, 144);
        host.wait(0.5);
        host.tap(830, 144);
        host.wait(0.5);
        host.tap(482, 229);
        host.wait(1.5);
        const content::Point b = content::levelButtonPlace(number);
        host.tap(b.x, b.y);
        host.wait(1.5);
        level = number;
    }
    // In a level: the home prompt and the pause prompt, each answered with its play item, a
    // hint, and the sound button twice, so that every picture of the level has been loaded.
    void visitPromptsAndButtons()
    {
        host.tap(715, 42); // home prompt
        host.wait(0.2);
        host.tap(581, 333); // its play item
        host.tap(136, 42); // pause prompt
        host.wait(0.2);
        host.tap(350, 345); // its play item
        host.tap(523, 42); // hint
        host.wait(0.5);
        host.tap(844, 43); // sound off, on
        host.tap(844, 43);
    }
    void findAll()
    {
        for (const content::Point& p : content::levelRecord(level).letters)
            host.tap(p.x, p.y);
    }
    // The level's state line has all letters and the completion panel is on screen.
    [[nodiscard]] bool completed() const
    {
        return host.stateText().find(" foundCount=26 ") != std::string::npos
            && host.dumpText().find("\"level_complete_msg.png\"") != std::string::npos;
    }
    // Log lines (without time and kind) and the audio's lines that name `file` as a whole word.
    [[nodiscard]] std::vector<std::string> linesNaming(std::string_view file) const
    {
        std::vector<std::string_view> texts;
        for (const std::string& line : host.trace().lines()) {
            auto kind = line.find(" log ");
            if (kind != std::string::npos)
                texts.push_back(std::string_view(line).substr(kind + 5));
        }
        texts.insert(texts.end(), notes.lines.begin(), notes.lines.end());
        std::vector<std::string> found;
        auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        for (std::string_view text : texts) {
            for (auto at = text.find(file); at != std::string_view::npos; at = text.find(file, at + 1)) {
                bool before = at > 0 && wordChar(text[at - 1]);
                bool after = at + file.size() < text.size() && wordChar(text[at + file.size()]);
                if (!before && !after) {
                    found.emplace_back(text);
                    break;
                }
            }
        }
        return found;
    }

    Notes notes; // before the host, which writes to it
    mutable driver::Driver host;
    int level { 0 };

private:
    driver::DriverOptions withNotes(driver::DriverOptions o)
    {
        o.notes = &notes;
        return o;
    }
};

// The first node of the tree whose position, scale or box is not a finite number, described;
// empty when there is none.
inline std::string firstNonFiniteNode(const engine::Node& node)
{
    engine::Rect b = node.boundingBox();
    for (float v :
        { node.position().x, node.position().y, node.scaleX(), node.scaleY(), b.x0, b.y0, b.x1, b.y1 }) {
        if (!std::isfinite(v))
            return "\"" + node.describe() + "\"";
    }
    for (auto& child : node.children()) {
        std::string bad = firstNonFiniteNode(*child);
        if (!bad.empty())
            return bad;
    }
    return {};
}

}
