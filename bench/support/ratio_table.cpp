#include "bench/support/ratio_table.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>

namespace bench {

namespace {

// Shows the usual console report on standard error and keeps each benchmark's median time.
class Collector final : public benchmark::ConsoleReporter {
public:
    Collector()
        : ConsoleReporter(OO_Tabular)
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.run_name.function_name;
            if (run.error_occurred) {
                errors[name] = run.error_message;
                continue;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    std::map<std::string, double> medians; // seconds
    std::map<std::string, std::string> errors;
};

}

std::string formatSeconds(double seconds)
{
    char text[64];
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

void printRow(const std::string& id, const std::string& what, double ratio, Goal goal, double limit,
    const std::string& measured)
{
    bool holds = std::isfinite(ratio) && (goal == Goal::AtMost ? ratio <= limit : ratio >= limit);
    char value[32] = "n/a";
    if (std::isfinite(ratio))
        std::snprintf(value, sizeof value, ratio < 0.1 ? "%.3f" : "%.2f", ratio);
    std::printf("| %s | %s | %s | %s %.2f | %s | %s |\n", id.c_str(), what.c_str(), value,
        goal == Goal::AtMost ? "≤" : "≥", limit, holds ? "yes" : "**no**", measured.c_str());
    std::fflush(stdout);
}

std::vector<RatioRow>& registeredRows()
{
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
    std::stable_sort(
        rows.begin(), rows.end(), [](const RatioRow& a, const RatioRow& b) { return a.id < b.id; });
    std::vector<std::string> flags { argv[0], "--benchmark_repetitions=5",
        "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.1" };
    for (int i = 1; i < argc; ++i)
        flags.emplace_back(argv[i]);
    std::vector<char*> args;
    for (std::string& f : flags)
        args.push_back(f.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    Collector collector;
    collector.SetOutputStream(&std::cerr);
    collector.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    int status = 0;
    for (const RatioRow& row : rows) {
        auto num = collector.medians.find(row.numerator);
        auto den = collector.medians.find(row.denominator);
        if (num == collector.medians.end() || den == collector.medians.end()) {
            std::string why = collector.errors.count(row.numerator) ? collector.errors[row.numerator]
                : collector.errors.count(row.denominator)           ? collector.errors[row.denominator]
                                                                    : "not measured";
            printRow(row.id, row.what, NAN, row.goal, row.limit, why);
            status = 1;
            continue;
        }
        double ratio = row.rates ? den->second / num->second : num->second / den->second;
        printRow(row.id, row.what, ratio, row.goal, row.limit,
            formatSeconds(num->second) + " vs " + formatSeconds(den->second));
    }
    return status;
}

}
