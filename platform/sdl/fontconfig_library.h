// The fontconfig functions the desktop's fonts call to find a font file for a family name,
// through a table: where the library is opened on first use (cmake/late_library.cmake), the
// program loads fontconfig (and the FreeType and XML libraries behind it) only when it looks
// for a font, and lets it go once the font is found. A browser has no fontconfig; this file is
// not built there.
#pragma once

#include "engine/shared_library.h"
#include <fontconfig/fontconfig.h>
#include <memory>
#include <string>

#define LETTERHUNT_FONTCONFIG_CALLS(X)                                                                       \
    X(FcConfigSubstitute)                                                                                    \
    X(FcDefaultSubstitute)                                                                                   \
    X(FcFini)                                                                                                \
    X(FcFontMatch)                                                                                           \
    X(FcInit)                                                                                                \
    X(FcNameParse)                                                                                           \
    X(FcPatternAddString)                                                                                    \
    X(FcPatternDestroy)                                                                                      \
    X(FcPatternGetString)

namespace desktop {

struct FontconfigCalls {
    LETTERHUNT_FONTCONFIG_CALLS(LETTERHUNT_CALL_SLOT)
};

// fontconfig for a few look-ups: opened (where it is opened late) and its table filled when
// made; when it goes, fontconfig lets its configuration and font lists go (FcFini) and the
// library is closed, so that its pages and its XML reader's (some 0.4 MiB) leave the process.
class Fontconfig {
public:
    Fontconfig();
    ~Fontconfig();
    Fontconfig(const Fontconfig&) = delete;
    Fontconfig& operator=(const Fontconfig&) = delete;

    // The table, or null when fontconfig cannot be loaded (problem() says why).
    [[nodiscard]] const FontconfigCalls* calls() const { return m_problem.empty() ? &m_calls : nullptr; }
    [[nodiscard]] const std::string& problem() const { return m_problem; }
    // Has fontconfig read its configuration and font lists (FcInit); false when it could not.
    [[nodiscard]] bool start();

private:
    std::unique_ptr<engine::SharedLibrary> m_library; // where fontconfig is opened late
    FontconfigCalls m_calls {};
    std::string m_problem;
    bool m_started { false };
};

}
