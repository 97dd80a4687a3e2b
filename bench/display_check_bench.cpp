// SPDX-License-Identifier: MIT
// What the display check costs at start: the plugin looked up, a connection
// to the X server named by DISPLAY, its first answer and the desktop's
// Xft.dpi. Run on an X server that has another client or was started with
// -noreset (one left alone starts over whenever the check hangs up), with
// --benchmark_repetitions for a median.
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
