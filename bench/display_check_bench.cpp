// SPDX-License-Identifier: MIT
// What the display check costs at start: a child process that connects to
// the X server named by DISPLAY, and what it tells. Run on an X server, with
// --benchmark_repetitions for a median; before any thread, as the program
// runs it.
#include "startup/display_check.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace {

void BM_DisplayCheck(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs an X server in DISPLAY");
        return;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    char program[] = "tickwerk";
    char* argv[] = {program, nullptr};
    for (auto _ : state)
        benchmark::DoNotOptimize(tickwerk::leaveUnlessDisplayAnswers(1, argv));
}
BENCHMARK(BM_DisplayCheck)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
