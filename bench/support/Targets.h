#pragma once
// Verdicts from what Google Benchmark reports: each benchmark's median over its repetitions
// (--benchmark_repetitions=N; a single run stands for itself). The display reporter is
// wrapped, so the figures are the ones printed above the verdicts, in every reporting mode
// (also --benchmark_display_aggregates_only, or a file reporter beside it). A benchmark's
// figures are its real time per iteration and its counters (state.counters), keyed by the
// benchmark's name with its arguments ("StartUp/0") and the counter's name.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace mendora::bench {

struct Measured {
    double seconds = 0;  // real time per iteration
    std::map<std::string, double> counters;
    long long runs = 0;  // how many repetitions the figures are the median of
    bool median = false;
};

inline std::map<std::string, Measured>& Results() {
    static std::map<std::string, Measured> results;
    return results;
}

/// The console reporter, keeping the median (or sole) run of each benchmark as it prints it.
class VerdictReporter : public benchmark::ConsoleReporter {
public:
    VerdictReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name =
                r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            Measured& m = Results()[name];
            if (m.median && !median) continue;  // one repetition never replaces the median
            m.median = median;
            m.runs = median ? r.repetitions : 1;
            m.seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            m.counters.clear();
            for (const auto& [key, counter] : r.counters) m.counters[key] = counter.value;
        }
    }
};

/// Runs the benchmarks the command line selects through the verdict reporter.
inline void RunAll() {
    static VerdictReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

/// True when `name` ran without error (and has `counter`, when one is named).
inline bool Has(const std::string& name, const std::string& counter = {}) {
    const auto it = Results().find(name);
    return it != Results().end() && (counter.empty() || it->second.counters.count(counter));
}

/// The median of `counter` of benchmark `name`, or its real seconds per iteration.
inline double Figure(const std::string& name, const std::string& counter = {}) {
    if (!Has(name, counter)) return 0;
    const Measured& m = Results()[name];
    return counter.empty() ? m.seconds : m.counters.at(counter);
}

inline long long Runs(const std::string& name) {
    return Has(name) ? Results()[name].runs : 0;
}

/// One line: what, the measured median, the target (at most `limit`), whether it is met and
/// how many runs the median is of.
inline void PrintAtMost(const char* what, double measured, double limit, const char* unit,
                        long long runs) {
    std::printf("%-58s %9.2f%-4s target <= %.2f%-4s %-6s (median of %lld)\n", what, measured, unit,
                limit, unit, measured <= limit ? "met" : "MISSED", runs);
}

inline void PrintNotRun(const char* what, double limit, const char* unit) {
    std::printf("%-58s     (not run)      target <= %.2f%s\n", what, limit, unit);
}

/// The verdict on one counter of one benchmark.
inline void PrintCounter(const char* what, const std::string& name, const std::string& counter,
                         double limit, const char* unit) {
    if (!Has(name, counter)) return PrintNotRun(what, limit, unit);
    PrintAtMost(what, Figure(name, counter), limit, unit, Runs(name));
}

/// The ratio of two benchmarks' figures (real time, or the counter named) against its target.
inline void PrintRatio(const char* what, const std::string& num, const std::string& den,
                       double limit, const std::string& counter = {}) {
    if (!Has(num, counter) || !Has(den, counter) || Figure(den, counter) <= 0)
        return PrintNotRun(what, limit, "x");
    const long long runs = std::min(Runs(num), Runs(den));
    PrintAtMost(what, Figure(num, counter) / Figure(den, counter), limit, "x", runs);
}

}  // namespace mendora::bench
