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
    std::string numerator; // benchmark names; their median real times are compared
    std::string denominator;
    Goal goal { Goal::AtMost };
    double limit { 1 };
    // Rates rather than times: the numerator's rate over the denominator's, that is the
    // denominator's time over the numerator's for the same work.
    bool rates { false };
};

// Prints one row of the table.
void printRow(const std::string& id, const std::string& what, double ratio, Goal goal, double limit,
    const std::string& measured);
// "1.23 ms" for a number of seconds.
std::string formatSeconds(double seconds);
std::string formatBytes(double bytes);

// Rows are registered by the files that define their benchmarks, next to them.
struct RowRegistrar {
    explicit RowRegistrar(RatioRow row);
};

// Runs every registered benchmark (repeated, with repetitions interleaved at random so that both
// sides of a ratio see the same machine) and prints one row per ratio. Extra command-line flags
// go to the benchmark library. Returns 1 if a benchmark failed.
int runRatioTable(int argc, char** argv);

}
