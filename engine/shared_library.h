// A shared library opened while the program runs, for one it can start without: a linked
// library is loaded before main, with every library behind it. It stays open for the rest of
// the run, so the functions found in it stay valid, unless its user closes it.
//
// A table of a library's functions lists them once, as LIST(X) calling X(name) for each, and
// declares its slots with LETTERHUNT_CALL_SLOT; loadCalls fills it, with the steps
// LETTERHUNT_CALL_STEPS(LIST) makes of the list.
#pragma once

#include "engine/result.h"
#include <string>
#include <type_traits>

namespace engine {

class SharedLibrary {
public:
    // Opens `file`, a name the dynamic loader searches for ("libzip.so.4").
    explicit SharedLibrary(const char* file);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `slot` to the function `name`, or leaves it null and keeps the reason.
    template <class Function> void find(Function*& slot, const char* name)
    {
        slot = reinterpret_cast<Function*>(lookUp(name));
    }
    // Lets the library go, for one needed only for a while: the loader unmaps it (and the
    // libraries behind it) when nothing else holds it. No function found in it may be called
    // after.
    void close();
    // Why the library or one of its functions could not be had; empty when all were found.
    [[nodiscard]] const std::string& problem() const { return m_problem; }

private:
    void* lookUp(const char* name);
    void* m_handle { nullptr };
    std::string m_problem;
};

// A filled table, or why it could not be filled or started.
template <class Table> using LoadedCalls = Result<Table>;

// Fills a table of the library `label` names ("SDL2_image"). `file` is the library to open
// ("libSDL2_image-2.0.so.0"), or nullptr where the program links it; `find` and `link` are
// LETTERHUNT_CALL_STEPS(LIST): the one finds every function in the opened library, the other
// points at the linked ones. Only the step taken is compiled, so a library opened late is never
// referred to by the program. A library that cannot be opened, or lacks a function, gives the
// problem "<label> cannot be loaded: <why>". Then `start`, when given, readies the library or
// says why it could not.
template <class Table, class File, class Find, class Link>
[[nodiscard]] LoadedCalls<Table> loadCalls(
    const char* label, File file, Find find, Link link, Result<> (*start)(const Table&) = nullptr)
{
    Table calls {};
    if constexpr (std::is_null_pointer_v<File>) {
        link(calls);
    } else {
        SharedLibrary library(file);
        find(library, calls);
        if (!library.problem().empty())
            return Problem { std::string(label) + " cannot be loaded: " + library.problem() };
    }
    if (start) {
        if (Result<> started = start(calls); !started.ok())
            return Problem { started.problem() };
    }
    return calls;
}

}

#define LETTERHUNT_CALL_SLOT(name) decltype(&::name) name { nullptr };
#define LETTERHUNT_CALL_FIND(name) library.find(calls.name, #name);
#define LETTERHUNT_CALL_LINK(name) calls.name = &::name;
// The find and link steps of loadCalls, as two arguments. Both take the table by `auto&`, so
// that their bodies are compiled only when loadCalls calls them.
#define LETTERHUNT_CALL_STEPS(LIST)                                                                          \
    [](::engine::SharedLibrary& library, auto& calls) { LIST(LETTERHUNT_CALL_FIND) },                        \
        [](auto& calls) { LIST(LETTERHUNT_CALL_LINK) }
