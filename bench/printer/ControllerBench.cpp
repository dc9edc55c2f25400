// Cost of one controller call made in-process through the typed wrapper, over a bare table
// whose operations do nothing: the wrapper's own cost (slot lookup, the call gate, result
// handling). The status monitor makes about eleven calls a second, so a call's own cost has
// to stay far below a millisecond; these figures are the floor that a round trip to the
// simulator (bench_sim) adds to. Targets: GetStatus <= 1 us, GetSerialNumber <= 2 us.
#include <benchmark/benchmark.h>

#include <cstring>
#include <tuple>

#include "printer/Controller.h"
#include "support/Targets.h"

namespace {

using mendora::Controller;

int BareGetStatus(ControllerApi*) {
    return 0x2;
}
int BareGetSerialNumber(ControllerApi*, char* buffer, int size) {
    static const char serial[] = "ZS00123";
    std::memcpy(buffer, serial, std::min<size_t>(size_t(size), sizeof serial));
    return 1;
}
void BareRelease(ControllerApi*) {}

ControllerApi* BareObject() {
    static ControllerApiTable table = [] {
        ControllerApiTable t{};
        t.GetStatus = BareGetStatus;
        t.GetSerialNumber = BareGetSerialNumber;
        t.Release = BareRelease;
        return t;
    }();
    static ControllerApi object{&table};
    return &object;
}

void BM_GetStatusWrapperOnly(benchmark::State& state) {
    Controller controller(BareObject());
    for (auto _ : state) benchmark::DoNotOptimize(controller.GetStatus());
}
BENCHMARK(BM_GetStatusWrapperOnly);

// A text read with its bounds handling (8-byte buffer, zero search, copy).
void BM_GetSerialNumberWrapperOnly(benchmark::State& state) {
    Controller controller(BareObject());
    for (auto _ : state) benchmark::DoNotOptimize(controller.GetSerialNumber());
}
BENCHMARK(BM_GetSerialNumberWrapperOnly);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    mendora::bench::RunAll();
    using namespace mendora::bench;
    std::printf("\nController wrapper, per call:\n");
    for (auto [what, name, limit] :
         {std::tuple<const char*, const char*, double>{"GetStatus", "BM_GetStatusWrapperOnly", 1.0},
          {"GetSerialNumber", "BM_GetSerialNumberWrapperOnly", 2.0}}) {
        if (Has(name))
            PrintAtMost(what, Figure(name) * 1e6, limit, "us", Runs(name));
        else
            PrintNotRun(what, limit, "us");
    }
    benchmark::Shutdown();
    return 0;
}
