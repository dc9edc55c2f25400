#pragma once
// What the benchmarks measured, kept by name while they run, so that each target prints beside
// its measured ratio at the end of the run in every reporting mode (the reporter may see only
// aggregates, or nothing at all with a file reporter).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace mendora::bench {

/// Seconds per iteration (or any other figure) by name; the last run of a name wins.
inline std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

/// Times the benchmark's loop on its own clock and keeps the time per iteration under `name`.
template <typename Body>
void TimedLoop(benchmark::State& state, const std::string& name, Body body) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (state.iterations() > 0) Figures()[name] = spent.count() / double(state.iterations());
}

inline bool Has(const std::string& name) {
    return Figures().count(name) != 0;
}

/// One line: what, the measured figure, the target (at most `limit`) and whether it is met.
inline void PrintAtMost(const char* what, double measured, double limit, const char* unit = "x") {
    std::printf("%-58s %9.2f%-4s target <= %.2f%-4s %s\n", what, measured, unit, limit, unit,
                measured <= limit ? "met" : "MISSED");
}

/// The ratio of two kept figures against its target; says so when either did not run.
inline void PrintRatio(const char* what, const std::string& num, const std::string& den,
                       double limit) {
    if (!Has(num) || !Has(den) || Figures()[den] <= 0) {
        std::printf("%-58s     (not run)      target <= %.2fx\n", what, limit);
        return;
    }
    PrintAtMost(what, Figures()[num] / Figures()[den], limit);
}

}  // namespace mendora::bench
