/*
 * Measures a line of text with the engine's font service when it is made and whenever its text
 * changes, so the node's box fits the words.
 */
#include "engine/label.h"

#include "engine/engine.h"

namespace engine {

Label::Label(Engine& engine, std::string_view text, std::string_view fontName, float fontSize)
    : Node(engine)
    , m_text(text)
    , m_fontName(fontName)
    , m_fontSize(fontSize)
{
    measure();
}

void Label::setText(std::string_view text)
{
    // Setting the same text again leaves the revision alone.
    if (text == m_text)
        return;
    m_text = std::string(text);
    ++m_revision;
    measure();
}

void Label::measure()
{
    setContentSize(engine().fonts().measure(m_fontName, m_fontSize, m_text));
}

}
