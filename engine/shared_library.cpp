/*
 * Wraps dlopen where its header exists; elsewhere the same methods report a problem and find
 * nothing. Failures are not thrown but kept in m_problem, which the caller reads after its
 * lookups.
 */
#include "engine/shared_library.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define LETTERHUNT_HAVE_DLOPEN 1
#endif

namespace engine {

#ifdef LETTERHUNT_HAVE_DLOPEN

SharedLibrary::SharedLibrary(const char* file)
{
    // Found functions are bound at once, so a missing one shows here rather than mid-game.
    m_handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_problem = why ? why : std::string("cannot open ") + file;
    }
}

void SharedLibrary::close()
{
    if (m_handle)
        (void)dlclose(m_handle);
    // Cleared so that a second close does nothing and later lookups give null.
    m_handle = nullptr;
}

void* SharedLibrary::lookUp(const char* name)
{
    if (!m_handle)
        return nullptr;
    void* found = dlsym(m_handle, name);
    // Later misses do not overwrite the reason, so the first missing function is the one reported.
    if (!found && m_problem.empty())
        m_problem = std::string("the library has no function ") + name;
    return found;
}

#else

SharedLibrary::SharedLibrary(const char* file)
    : m_problem(std::string("cannot open ") + file + ": this build has no dynamic loading")
{
}

void SharedLibrary::close() { }

void* SharedLibrary::lookUp(const char*)
{
    return nullptr;
}

#endif

}
