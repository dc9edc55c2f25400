// Cost of one controller call made in-process through the typed wrapper. The status monitor
// makes about eleven calls a second, so a call has to stay far below a millisecond; these
// figures are the floor that a round trip to the simulator adds to.
#include <benchmark/benchmark.h>

#include "printer/Controller.h"
#include "support/FakeController.h"

namespace {

using mendora::Controller;

// A bare table whose GetStatus does nothing: the wrapper's own cost (lookup, result).
int BareGetStatus(ControllerApi*) {
    return 0x2;
}
void BareRelease(ControllerApi*) {}

void BM_GetStatusWrapperOnly(benchmark::State& state) {
    static ControllerApiTable table = [] {
        ControllerApiTable t{};
        t.GetStatus = BareGetStatus;
        t.Release = BareRelease;
        return t;
    }();
    ControllerApi object{&table};
    Controller controller(&object);
    for (auto _ : state) benchmark::DoNotOptimize(controller.GetStatus());
}
BENCHMARK(BM_GetStatusWrapperOnly);

// Through the scripted fake, as the page tests call it (recording every call).
void BM_GetStatusThroughFake(benchmark::State& state) {
    mendora::test::FakeController fake;
    fake.On("GetStatus").Return(0x2);
    auto controller = fake.MakeController();
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller->GetStatus());
        if (++n == 4096) {  // keep the call log small, as a test's would be
            state.PauseTiming();
            fake.ClearCalls();
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GetStatusThroughFake);

// A text read with its bounds handling (8-byte buffer, zero search, copy).
void BM_GetSerialNumberThroughFake(benchmark::State& state) {
    mendora::test::FakeController fake;
    fake.On("GetSerialNumber").Bytes("ZS00123");
    auto controller = fake.MakeController();
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(controller->GetSerialNumber());
        if (++n == 4096) {
            state.PauseTiming();
            fake.ClearCalls();
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GetSerialNumberThroughFake);

}  // namespace

BENCHMARK_MAIN();
