// System fonts for labels, opened with SDL2_ttf. A font name ("Arial") is resolved through
// fontconfig to an installed file, ideally a metric-compatible one (Liberation Sans for Arial);
// when nothing matches, a fallback font is used and a log line says so. The same fonts measure
// labels (engine::FontMetrics) and draw them, so label boxes fit what is drawn.
// SDL2_ttf and fontconfig are loaded when the first font is looked for (ttf_library.h,
// fontconfig_library.h), or ahead of it on a thread of their own (loadAhead); fontconfig is let
// go again once the name is resolved. Without SDL2_ttf one line says so and no label is drawn. Fonts are
// closed when this object goes.
#pragma once

#include "engine/services.h"
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace desktop {
struct TtfCalls;
}

namespace engine {
class AcquisitionGate;
}

namespace desktop {

class Fonts final : public engine::FontMetrics {
public:
    Fonts();
    ~Fonts() override;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Size in points: the font opened at that many pixels, measured at one pixel per point.
    engine::Size measure(std::string_view fontName, float fontSize, std::string_view text) override;

    // In a browser, where opening a font at a size takes tens of milliseconds of the page's one
    // thread, queues it for openExpected; elsewhere it costs a millisecond and is left for its
    // first use.
    void expect(std::string_view fontName, float fontSize, std::string_view text) override;
    // Opens the next font expect queued that is not open yet, if any; true when it opened one.
    bool openExpected();

    // The font for a name at a pixel size, or null when no font file could be opened at all.
    [[nodiscard]] _TTF_Font* font(std::string_view fontName, int pixelSize);
    // Asked before each font is opened (null: none); a refused one is a font that cannot be opened.
    void setGate(engine::AcquisitionGate* gate) { m_gate = gate; }
    // The file a name resolves to (empty when none); resolved and logged once per name.
    [[nodiscard]] const std::string& fileFor(std::string_view fontName);
    // Loads SDL2_ttf and fontconfig, and has fontconfig read its configuration, on another
    // thread, once: the first label is often drawn in the middle of a fade, which would wait
    // for them. Nothing is said from there; a library that cannot be loaded is said at first use.
    // Without threads, nothing happens.
    void loadAhead();

private:
    // Opens `file` at a size; null when it cannot.
    _TTF_Font* open(const TtfCalls& calls, const std::string& file, int pixelSize);

    struct Closer {
        void operator()(_TTF_Font* f) const;
    };
    engine::AcquisitionGate* m_gate { nullptr };
    bool m_saidNoTtf { false };
    std::map<std::string, std::string, std::less<>> m_files;
    std::map<std::pair<std::string, int>, std::unique_ptr<_TTF_Font, Closer>> m_open;
    std::map<std::string, std::vector<unsigned char>, std::less<>> m_bytes; // a file's, in a browser
    struct Expected {
        std::string name;
        int pixels { 0 };
        std::string text;
    };
    std::vector<Expected> m_expected; // in the order expect was told
    struct Ahead;
    std::unique_ptr<Ahead> m_ahead;
};

}
