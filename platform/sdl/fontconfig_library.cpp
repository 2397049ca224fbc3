/*
 * Fills a table of fontconfig calls, from a library opened at run time or from the linked one, and
 * initialises fontconfig only when start is called.
 */
#include "platform/sdl/fontconfig_library.h"

namespace desktop {

Fontconfig::Fontconfig()
{
    auto& calls = m_calls;
#ifdef LETTERHUNT_LATE_FONTCONFIG
    m_library = std::make_unique<engine::SharedLibrary>(LETTERHUNT_LATE_FONTCONFIG);
    auto& library = *m_library;
    LETTERHUNT_FONTCONFIG_CALLS(LETTERHUNT_CALL_FIND)
    if (!library.problem().empty())
        m_problem = "fontconfig cannot be loaded: " + library.problem();
#else
    // Where the build links fontconfig, no file is opened.
    LETTERHUNT_FONTCONFIG_CALLS(LETTERHUNT_CALL_LINK)
#endif
}

Fontconfig::~Fontconfig()
{
    // FcFini must come before the close, since its code may lie in that library.
    if (m_started)
        m_calls.FcFini();
    if (m_library)
        m_library->close();
}

bool Fontconfig::start()
{
    if (!m_started && m_problem.empty())
        m_started = m_calls.FcInit() != 0;
    return m_started;
}

}
