#include "platform/sdl/fonts.h"

#include "engine/acquisitions.h"
#include "engine/rough_text.h"
#include "platform/sdl/note.h"
#include "platform/sdl/ttf_library.h"
#include <algorithm>
#include <cmath>
#ifndef __EMSCRIPTEN__
#include "platform/sdl/fontconfig_library.h"
#endif
#include <strings.h>
#include <sys/stat.h>
#include <utility>
#if LETTERHUNT_DECODE_THREADS
#include <thread>
#endif

namespace desktop {

namespace {

bool isFile(const std::string& path)
{
    struct stat st { };
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Families drawn with the same advance widths as the name asked for.
bool metricCompatible(std::string_view asked, std::string_view family)
{
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
    };
    if (same(asked, family))
        return true;
    if (same(asked, "Arial") || same(asked, "Helvetica"))
        return same(family, "Liberation Sans") || same(family, "Arimo");
    return false;
}

struct Match {
    std::string file;
    std::string family;
};

#ifdef __EMSCRIPTEN__

// A browser has no fontconfig and no system fonts a program can open: the page preloads
// Liberation Sans (metric-compatible with Arial and Helvetica) and every family is drawn with it.
Match browserMatch()
{
    return { "/fonts/LiberationSans-Regular.ttf", "Liberation Sans" };
}

#else

// Asks fontconfig for the best installed match of a family name; empty when it has none or
// cannot be loaded (said once).
Match fontconfigMatch(Fontconfig& fontconfig, const std::string& name)
{
    Match match;
    const FontconfigCalls* fc = fontconfig.calls();
    if (!fc) {
        static bool said = false;
        if (!std::exchange(said, true))
            note(
                "fonts: %s; fonts are looked for among a few well-known files", fontconfig.problem().c_str());
        return match;
    }
    if (!fontconfig.start())
        return match;
    FcPattern* pattern = fc->FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern)
        return match;
    fc->FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    fc->FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc->FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = fc->FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (fc->FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
            match.file = reinterpret_cast<const char*>(file);
        if (fc->FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch && family)
            match.family = reinterpret_cast<const char*>(family);
        fc->FcPatternDestroy(found);
    }
    fc->FcPatternDestroy(pattern);
    return match;
}

#endif

// Well-known files tried when fontconfig finds nothing usable.
constexpr const char* fallbackFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

}

// Only fonts SDL2_ttf opened are closed, so its table is there.
void Fonts::Closer::operator()(_TTF_Font* f) const
{
    ttf().TTF_CloseFont(f);
}

struct Fonts::Ahead {
#ifndef __EMSCRIPTEN__
    std::unique_ptr<Fontconfig> fontconfig; // started by `loading`, until the first look-up
#endif
#if LETTERHUNT_DECODE_THREADS
    std::jthread loading;
#endif
};

Fonts::Fonts() = default;
Fonts::~Fonts() = default;

void Fonts::loadAhead()
{
    if (m_ahead)
        return;
    m_ahead = std::make_unique<Ahead>();
#if LETTERHUNT_DECODE_THREADS
    // SDL2_ttf's table is filled once, from whichever thread asks first; fontconfig's own
    // initialisation may run on any thread, and the first look-up waits for it.
    m_ahead->loading = std::jthread([ahead = m_ahead.get()] {
        (void)ttfLibrary();
        ahead->fontconfig = std::make_unique<Fontconfig>();
        (void)ahead->fontconfig->start();
    });
#endif
}

const std::string& Fonts::fileFor(std::string_view fontName)
{
    if (auto it = m_files.find(fontName); it != m_files.end())
        return it->second;
    std::string name(fontName);
#ifdef __EMSCRIPTEN__
    Match match = browserMatch();
#else
    // fontconfig, its configuration and the installed fonts' lists (some 1 MiB with the XML
    // reader) are let go once the font is found: a game drawing one family has no more use for
    // them, and a family asked for later loads them again.
    std::unique_ptr<Fontconfig> fontconfig;
    if (m_ahead) {
#if LETTERHUNT_DECODE_THREADS
        if (m_ahead->loading.joinable())
            m_ahead->loading.join();
#endif
        fontconfig = std::move(m_ahead->fontconfig);
    }
    if (!fontconfig)
        fontconfig = std::make_unique<Fontconfig>();
    Match match = fontconfigMatch(*fontconfig, name);
    fontconfig.reset();
#endif
    std::string file;
    if (isFile(match.file)) {
        file = match.file;
        if (metricCompatible(name, match.family))
            note("fonts: \"%s\" is drawn with %s (%s)", name.c_str(), match.family.c_str(), file.c_str());
        else
            note("fonts: no font metric-compatible with \"%s\" is installed (on Debian: fonts-liberation2); "
                 "labels use %s (%s) and may differ in width",
                name.c_str(), match.family.c_str(), file.c_str());
    } else {
        for (const char* candidate : fallbackFiles) {
            if (isFile(candidate)) {
                file = candidate;
                break;
            }
        }
        if (file.empty())
            note("fonts: no font found for \"%s\" and no fallback font is installed; labels are not drawn",
                name.c_str());
        else
            note("fonts: fontconfig found no font for \"%s\"; labels use the fallback %s", name.c_str(),
                file.c_str());
    }
    return m_files.emplace(std::move(name), std::move(file)).first->second;
}

_TTF_Font* Fonts::open(const TtfCalls& calls, const std::string& file, int pixelSize)
{
#ifdef __EMSCRIPTEN__
    // In a browser every read of a file is a call out to JavaScript, and the font's reader makes
    // hundreds of small ones as it opens a face and loads its glyphs: the file is read whole,
    // once, and every size opened from those bytes.
    auto bytes = m_bytes.find(file);
    if (bytes == m_bytes.end()) {
        std::vector<unsigned char> whole;
        if (SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb")) {
            Sint64 size = SDL_RWsize(in);
            if (size > 0) {
                whole.resize(std::size_t(size));
                if (SDL_RWread(in, whole.data(), 1, whole.size()) != whole.size())
                    whole.clear();
            }
            SDL_RWclose(in);
        }
        bytes = m_bytes.emplace(file, std::move(whole)).first;
    }
    if (!bytes->second.empty())
        return calls.TTF_OpenFontRW(
            SDL_RWFromConstMem(bytes->second.data(), int(bytes->second.size())), 1, pixelSize);
#endif
    return calls.TTF_OpenFont(file.c_str(), pixelSize);
}

_TTF_Font* Fonts::font(std::string_view fontName, int pixelSize)
{
    // SDL2_ttf is loaded and started with the first font.
    const TtfCalls* calls = ttfLibrary().ifOk();
    if (!calls) {
        if (!std::exchange(m_saidNoTtf, true))
            note("fonts: %s; labels are not drawn", ttfLibrary().problem().c_str());
        return nullptr;
    }
    const std::string& file = fileFor(fontName);
    if (file.empty())
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = m_open.find(key); it != m_open.end())
        return it->second.get();
    TTF_Font* opened
        = engine::admit(m_gate, engine::Acquisition::Font, file + " at " + std::to_string(pixelSize))
        ? open(*calls, file, pixelSize)
        : nullptr;
    if (!opened)
        note("fonts: cannot open %s at %d pixels: %s", file.c_str(), pixelSize, TTF_GetError());
    // A failure is kept too, so it is reported once.
    return m_open.emplace(key, std::unique_ptr<_TTF_Font, Closer>(opened)).first->second.get();
}

void Fonts::expect(std::string_view fontName, float fontSize, std::string_view text)
{
#ifdef __EMSCRIPTEN__
    if (std::isfinite(fontSize) && fontSize > 0 && fontSize <= 1000)
        m_expected.push_back(
            { std::string(fontName), std::max(1, int(std::lround(fontSize))), std::string(text) });
#else
    (void)fontName;
    (void)fontSize;
    (void)text;
#endif
}

bool Fonts::openExpected()
{
    while (!m_expected.empty()) {
        Expected next = std::move(m_expected.front());
        m_expected.erase(m_expected.begin());
        if (!ttfLibrary().ifOk()) {
            m_expected.clear();
            return false;
        }
        const std::string& file = fileFor(next.name);
        if (file.empty() || m_open.count({ file, next.pixels }))
            continue;
        // Measuring the characters reads their shapes, which the font keeps: the first label
        // measured at this size then costs no more than any other.
        if (TTF_Font* f = font(next.name, next.pixels); f && !next.text.empty()) {
            int w = 0, h = 0;
            (void)ttf().TTF_SizeUTF8(f, next.text.c_str(), &w, &h);
        }
        return true;
    }
    return false;
}

engine::Size Fonts::measure(std::string_view fontName, float fontSize, std::string_view text)
{
    // Without a usable size or font: about the advance and line height of a sans-serif face.
    auto estimate = [&] {
        float size = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 0;
        return engine::roughTextSize(size, text);
    };
    if (!std::isfinite(fontSize) || fontSize <= 0 || fontSize > 1000)
        return estimate();
    int px = std::max(1, int(std::lround(fontSize)));
    TTF_Font* f = font(fontName, px);
    if (!f)
        return estimate();
    int w = 0;
    int h = ttf().TTF_FontHeight(f);
    if (!text.empty()) {
        std::string copy(text);
        if (ttf().TTF_SizeUTF8(f, copy.c_str(), &w, &h) != 0)
            return estimate();
    }
    // Measured at the rounded size; scale to the size asked for.
    float k = fontSize / float(px);
    return { float(w) * k, float(h) * k };
}

}
