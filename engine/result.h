// What a call that can fail hands back: its value, or the problem that kept it from one, as a
// message a line can print. `Result<>` is the same for a call with nothing to hand back.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// Why a call failed: a short message without a trailing newline, never empty.
struct Problem {
    std::string message;
};

template <class T = void> class [[nodiscard]] Result {
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    Result(Problem problem)
        : m_problem(std::move(problem.message))
    {
    }
    [[nodiscard]] bool ok() const { return m_value.has_value(); }
    // Meaningful only when ok().
    [[nodiscard]] const T& value() const& { return *m_value; }
    [[nodiscard]] T& value() & { return *m_value; }
    [[nodiscard]] T&& value() && { return std::move(*m_value); }
    // The value when ok(), else null.
    [[nodiscard]] const T* ifOk() const { return m_value ? &*m_value : nullptr; }
    // Empty when ok().
    [[nodiscard]] const std::string& problem() const { return m_problem; }

private:
    std::optional<T> m_value;
    std::string m_problem;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Problem problem)
        : m_problem(std::move(problem.message))
        , m_failed(true)
    {
    }
    [[nodiscard]] bool ok() const { return !m_failed; }
    // Empty when ok().
    [[nodiscard]] const std::string& problem() const { return m_problem; }

private:
    std::string m_problem;
    bool m_failed { false };
};

}
