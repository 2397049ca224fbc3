// A line of text in a system font (by name, at a size in points), white unless coloured.
// Its content size comes from the back end's font metrics.
#pragma once

#include "node.h"
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Label : public Node {
public:
    Label(Engine& engine, std::string_view text, std::string_view fontName, float fontSize);
    static std::unique_ptr<Label> create(
        Engine& engine, std::string_view text, std::string_view fontName, float fontSize)
    {
        return std::make_unique<Label>(engine, text, fontName, fontSize);
    }

    [[nodiscard]] NodeKind kind() const override { return NodeKind::Label; }
    [[nodiscard]] std::string describe() const override { return m_text; }

    void setText(std::string_view text);
    [[nodiscard]] const std::string& text() const { return m_text; }
    void setColor(Color c) { m_color = c; }
    [[nodiscard]] Color color() const { return m_color; }
    [[nodiscard]] const std::string& fontName() const { return m_fontName; }
    [[nodiscard]] float fontSize() const { return m_fontSize; }
    // Bumped whenever text, font or size change, so a renderer knows when to rebuild its texture.
    [[nodiscard]] unsigned revision() const { return m_revision; }

private:
    void measure();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize;
    Color m_color;
    unsigned m_revision { 0 };
};

}
