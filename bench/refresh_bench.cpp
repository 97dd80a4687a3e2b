// SPDX-License-Identifier: MIT
// What one refresh costs: the three line builders alone, and a whole refresh
// of the main window with its repaints. Run with QT_QPA_PLATFORM=offscreen.
#include "clock_line.h"
#include "layout/fonts.h"
#include "main_window.h"
#include "module1.h"
#include "uptime_lines.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>

#include <chrono>

namespace {

void BM_ReadTickCount(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Module1::ReadTickCount());
}
BENCHMARK(BM_ReadTickCount);

void BM_MillisecondsLine(benchmark::State& state) {
    std::uint64_t reading = 10'000'000'000ULL;
    for (auto _ : state)
        benchmark::DoNotOptimize(tickwerk::MillisecondsLine(reading += 100));
}
BENCHMARK(BM_MillisecondsLine);

void BM_HoursMinutesLine(benchmark::State& state) {
    std::uint64_t reading = 10'000'000'000ULL;
    for (auto _ : state) {
        reading += 100;
        benchmark::DoNotOptimize(tickwerk::HoursMinutesLine(reading, reading));
    }
}
BENCHMARK(BM_HoursMinutesLine);

void BM_ClockLine(benchmark::State& state) {
    auto now = std::chrono::system_clock::now();
    for (auto _ : state) {
        now += std::chrono::milliseconds(100);
        benchmark::DoNotOptimize(tickwerk::ClockLine(tickwerk::LocalTimeOfDay(now)));
    }
}
BENCHMARK(BM_ClockLine);

// One tick as the user sees it: new texts set and the window repainted.
void BM_WindowRefresh(benchmark::State& state) {
    std::uint64_t reading = 10'000'000'000ULL;
    auto now = std::chrono::system_clock::now();
    auto* window = new tickwerk::Form1([&] { return reading; }, [&] { return now; });
    window->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        reading += 100;
        now += std::chrono::milliseconds(100);
        window->Timer1_Timer();
        QCoreApplication::processEvents(); // paints what the new texts changed
    }
    delete window;
}
BENCHMARK(BM_WindowRefresh);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tickwerk::installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
