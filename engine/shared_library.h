// A shared library opened while the program runs, for one it can start without: a linked
// library is loaded before main, with every library behind it. It stays open for the rest of
// the run, so the functions found in it stay valid.
//
// A table of a library's functions lists them once, as LIST(X) calling X(name) for each, and
// declares its slots with LETTERHUNT_CALL_SLOT; it is filled with LETTERHUNT_CALL_FIND from an
// opened library, or with LETTERHUNT_CALL_LINK when the library is linked.
#pragma once

#include <string>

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
    // Why the library or one of its functions could not be had; empty when all were found.
    [[nodiscard]] const std::string& problem() const { return m_problem; }

private:
    void* lookUp(const char* name);
    void* m_handle { nullptr };
    std::string m_problem;
};

// A table and what went wrong filling it: usable only when nothing did.
template <class Table> struct LoadedCalls {
    Table calls {};
    std::string problem;
    [[nodiscard]] const Table* get() const { return problem.empty() ? &calls : nullptr; }
};

}

#define LETTERHUNT_CALL_SLOT(name) decltype(&::name) name { nullptr };
#define LETTERHUNT_CALL_FIND(name) library.find(loaded.calls.name, #name);
#define LETTERHUNT_CALL_LINK(name) loaded.calls.name = &::name;
