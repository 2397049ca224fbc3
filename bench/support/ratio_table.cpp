/*
 * Turns registered pairs of benchmarks into a Markdown table of time ratios and an exit status.
 * Rows gather in one shared list before the run; the run copies and sorts them, then calls the
 * benchmark library once per benchmark and round. A reporter passed to each of those calls
 * collects the times by benchmark name, and the errors too. Afterwards the n-th time of a row's
 * numerator is set against the n-th of its denominator, so the two lists must be equally long; the
 * median of these ratios is held against the row's limit.
 */
#include "bench/support/ratio_table.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sched.h>

namespace bench {

namespace {

// Shows the usual console report on standard error and keeps each run's time per iteration.
class Collector final : public benchmark::ConsoleReporter {
public:
    // Tabular output without the colour option, so no colour codes end up in a redirected report.
    Collector()
        : ConsoleReporter(OO_Tabular)
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The base class prints the report; without this call the times would be kept but nothing
        // shown.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The bare function name, without suffixes such as "/min_time:0.1", so that it equals
            // the name a row gives. Runs of one function with different arguments would share one
            // list.
            std::string name = run.run_name.function_name;
            if (run.error_occurred) {
                errors[name] = run.error_message;
                continue;
            }
            // Aggregate runs (mean, median and the like) are left out, as they would count as
            // extra rounds. The adjusted time is in the benchmark's own unit, so a run of 2.5 ms
            // is stored as 2.5 / 1000 = 0.0025 s.
            if (run.run_type == Run::RT_Iteration)
                times[name].push_back(
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
        }
    }
    std::map<std::string, std::vector<double>> times; // seconds, one per round
    std::map<std::string, std::string> errors;
};

// Takes its list by value because it sorts it; the caller's list keeps its round order, which the
// pairing of ratios needs.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    // An even count averages the middle two: 1, 2, 3, 10 gives 2.5. The test for zero comes first,
    // as n / 2 - 1 would wrap around on an empty list.
    return n == 0 ? NAN : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string formatRatio(double r)
{
    char text[32];
    // Small ratios get a third decimal: 0.042 would otherwise show as 0.04.
    std::snprintf(text, sizeof text, r < 0.1 ? "%.3f" : "%.2f", r);
    return text;
}

}

Spread spreadOf(std::vector<double> ratios)
{
    Spread s;
    if (ratios.empty())
        return { NAN, NAN, NAN };
    s.median = median(ratios);
    s.lowest = *std::min_element(ratios.begin(), ratios.end());
    s.highest = *std::max_element(ratios.begin(), ratios.end());
    return s;
}

int usableCores()
{
    // Counts the cores in the process's affinity mask, not those of the machine: pinned to two
    // cores of sixteen, it returns 2. A failed call counts as one core.
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

std::string formatSeconds(double seconds)
{
    char text[64];
    // The largest unit that keeps the number at 1 or more: 0.00234 becomes "2.34 ms". Zero and NaN
    // fail every test and come out in nanoseconds.
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.2f µs", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

std::string formatBytes(double bytes)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024.0));
    return text;
}

void printRow(const std::string& id, const std::string& what, const Spread& ratio, Goal goal, double limit,
    const std::string& measured)
{
    double m = ratio.median;
    // A NaN or infinite median never holds, whichever way the goal points.
    bool holds = std::isfinite(m) && (goal == Goal::AtMost ? m <= limit : m >= limit);
    std::printf("| %s | %s | %s | %s–%s | %s %.2f | %s | %s |\n", id.c_str(), what.c_str(),
        formatRatio(m).c_str(), formatRatio(ratio.lowest).c_str(), formatRatio(ratio.highest).c_str(),
        goal == Goal::AtMost ? "≤" : "≥", limit, holds ? "yes" : "**no**", measured.c_str());
    std::fflush(stdout);
}

void printMissingRow(
    const std::string& id, const std::string& what, Goal goal, double limit, const std::string& why)
{
    std::printf("| %s | %s | n/a | n/a | %s %.2f | **no** | %s |\n", id.c_str(), what.c_str(),
        goal == Goal::AtMost ? "≤" : "≥", limit, why.c_str());
    std::fflush(stdout);
}

std::vector<RatioRow>& registeredRows()
{
    // A local static is built on first use, so a registrar running during static initialisation
    // finds the list ready whatever order the source files are initialised in.
    static std::vector<RatioRow> rows;
    return rows;
}

RowRegistrar::RowRegistrar(RatioRow row)
{
    registeredRows().push_back(std::move(row));
}

int runRatioTable(int argc, char** argv)
{
    std::vector<RatioRow> rows = registeredRows();
    // Ids compare as text, so "10" sorts before "2"; rows with equal ids keep their registration
    // order.
    std::stable_sort(
        rows.begin(), rows.end(), [](const RatioRow& a, const RatioRow& b) { return a.id < b.id; });
    int rounds = 7;
    bool filtered = false;
    std::vector<std::string> flags { argv[0], "--benchmark_min_time=0.1" };
    for (int i = 1; i < argc; ++i) {
        // The library never sees this flag. Text that is not a number reads as 0 and is raised to
        // one round.
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 14));
        else
            flags.emplace_back(argv[i]);
        filtered = filtered || std::strncmp(argv[i], "--benchmark_filter=", 19) == 0;
    }
    // These pointers reach into the strings of `flags`, which must not grow or change from here
    // on.
    std::vector<char*> args;
    for (std::string& f : flags)
        args.push_back(f.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    Collector collector;
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    if (filtered) {
        // Chosen benchmarks, for finding where time goes: the library's report only, no table.
        benchmark::RunSpecifiedBenchmarks(&collector);
        benchmark::Shutdown();
        return 0;
    }

    // Each round: every row's numerator, then its denominator, each benchmark once.
    std::vector<std::string> order;
    for (const RatioRow& row : rows) {
        // A benchmark named by several rows runs once a round and serves them all: rows A/B and
        // C/B give the order A, B, C.
        for (const std::string& name : { row.numerator, row.denominator }) {
            if (std::find(order.begin(), order.end(), name) == order.end())
                order.push_back(name);
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& name : order) {
            // The pattern accepts the name alone or followed by "/" and arguments, so "Draw" does
            // not also run "DrawPlain". A benchmark that has failed is not run again in later
            // rounds.
            if (!collector.errors.count(name))
                benchmark::RunSpecifiedBenchmarks(&collector, "^" + name + "(/|$)");
        }
    }
    benchmark::Shutdown();

    int status = 0;
    int cores = usableCores();
    for (const RatioRow& row : rows) {
        // With limit 0.5 and limitOnTwoCores 0.9, a process on two cores is held to 0.9 and one on
        // eight to 0.5.
        double limit = cores <= 2 && row.limitOnTwoCores > 0 ? row.limitOnTwoCores : row.limit;
        const std::vector<double>& num = collector.times[row.numerator];
        const std::vector<double>& den = collector.times[row.denominator];
        // A benchmark that failed in some round has fewer times than its partner, and pairing them
        // would compare different rounds.
        if (num.empty() || num.size() != den.size()) {
            std::string why = collector.errors.count(row.numerator) ? collector.errors[row.numerator]
                : collector.errors.count(row.denominator)           ? collector.errors[row.denominator]
                                                                    : "not measured";
            printMissingRow(row.id, row.what, row.goal, limit, why);
            status = 1;
            continue;
        }
        std::vector<double> ratios;
        // For the same work, 2 ms against 6 ms is a time ratio of 0.33 but a rate ratio of 3.
        for (std::size_t i = 0; i < num.size(); ++i)
            ratios.push_back(row.rates ? den[i] / num[i] : num[i] / den[i]);
        Spread s = spreadOf(ratios);
        printRow(row.id, row.what, s, row.goal, limit,
            formatSeconds(median(num)) + " vs " + formatSeconds(median(den)) + ", "
                + std::to_string(num.size()) + " rounds");
        // Written as "not within the goal" so that a NaN median, for which both comparisons are
        // false, counts as a miss.
        if (!(row.goal == Goal::AtMost ? s.median <= limit : s.median >= limit))
            status = 1;
    }
    return status;
}

}
