// One table of ratios, each row a pair of measurements taken in the same run: a row is printed
// to standard output in Markdown, the benchmark library's own report goes to standard error.
#pragma once

#include <string>
#include <vector>

namespace bench {

enum class Goal { AtMost, AtLeast };

struct RatioRow {
    std::string id; // the row's number in the table
    std::string what; // what is compared with what
    std::string numerator; // benchmark names; each repetition's real times are compared
    std::string denominator;
    Goal goal { Goal::AtMost };
    double limit { 1 };
    // Rates rather than times: the numerator's rate over the denominator's, that is the
    // denominator's time over the numerator's for the same work.
    bool rates { false };
    // The goal when the process may run on two cores or fewer (0: the same as `limit`).
    double limitOnTwoCores { 0 };
};

// The ratios of one row, a repetition each: the median decides, the lowest and highest show
// the spread.
struct Spread {
    double median { 0 }, lowest { 0 }, highest { 0 };
};
[[nodiscard]] Spread spreadOf(std::vector<double> ratios);

// Prints one row of the table: | id | what | median | lowest–highest | goal | holds | measured |.
void printRow(const std::string& id, const std::string& what, const Spread& ratio, Goal goal, double limit,
    const std::string& measured);
// A row that could not be measured; it does not hold.
void printMissingRow(
    const std::string& id, const std::string& what, Goal goal, double limit, const std::string& why);
// "1.23 ms" for a number of seconds.
std::string formatSeconds(double seconds);
std::string formatBytes(double bytes);
// The cores this process may run on.
[[nodiscard]] int usableCores();

// Rows are registered by the files that define their benchmarks, next to them.
struct RowRegistrar {
    explicit RowRegistrar(RatioRow row);
};

// Runs the registered benchmarks in rounds (seven unless --repetitions=N is given): each round
// runs every benchmark once, a row's numerator just before its denominator, so that both sides
// of a ratio see the same machine. Prints one row per ratio, its median over the rounds with
// the spread. Extra command-line flags go to the benchmark library. Returns 1 if a benchmark
// failed or a row misses its goal.
int runRatioTable(int argc, char** argv);

}
