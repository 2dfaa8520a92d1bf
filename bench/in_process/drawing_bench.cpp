// A map drawing read in this process, as the pictures' thread reads it (qt_map_drawing.h), on generated drawings of
// N shapes: its text prepared, parsed and rendered (BM_ReadDrawing), and what its shapes cover worked out
// (BM_ShapeAreas). Counters: ms, the median of the runs in this thread's CPU time, and us_per_shape, the same for
// each shape: constant as N grows where the work grows with the drawing's size.
//   titled      N squares, each titled: a shape each, each given an id
//   scattered   one zone of N small squares apart: one shape of N parts
#include "bench/run_length.h"
#include "bench/samples.h"
#include "platform/qt/qt_map_drawing.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <time.h>

#include <string>
#include <vector>

namespace {

// This thread's CPU time.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void EnsureApplication() {
    // Qt wants a runtime folder of the person's, which a benchmark's machine may not give.
    static const norvanta::support::TempFolder runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    static int argc = 3;
    static char name[] = "norvanta-bench", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

QByteArray Drawing(const std::string& kind, int shapes) {
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>";
    if (kind == "scattered") svg += "<g><title>Isole</title>";
    for (int i = 0; i < shapes; ++i) {
        svg += "<rect x='" + std::to_string(i * 37 % 997) + "' y='" + std::to_string(i * 91 % 991) +
               "' width='2' height='2'>";
        if (kind == "titled") svg += "<title>S" + std::to_string(i) + "</title>";
        svg += "</rect>";
    }
    if (kind == "scattered") svg += "</g>";
    return QByteArray::fromStdString(svg + "</svg>");
}

void Measure(benchmark::State& state, const std::vector<double>& samples, int shapes) {
    const double median = norvanta::bench::Median(samples);
    state.counters["ms"] = median;
    state.counters["us_per_shape"] = median * 1e3 / shapes;
}

void ReadDrawing(benchmark::State& state, const std::string& kind) {
    EnsureApplication();
    const int shapes = static_cast<int>(state.range(0));
    const QByteArray drawing = Drawing(kind, shapes);
    std::vector<double> samples;
    for (auto _ : state) {
        const double start = CpuMilliseconds();
        benchmark::DoNotOptimize(norvanta::qt::ReadMapDrawing(drawing, QSize(500, 454)));
        samples.push_back(CpuMilliseconds() - start);
    }
    Measure(state, samples, shapes);
}

void ShapeAreas(benchmark::State& state, const std::string& kind) {
    EnsureApplication();
    const int shapes = static_cast<int>(state.range(0));
    const QByteArray drawing = Drawing(kind, shapes);
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<norvanta::qt::MapDrawing> read = norvanta::qt::ReadMapDrawing(drawing, QSize(500, 454));
        state.ResumeTiming();
        const double start = CpuMilliseconds();
        benchmark::DoNotOptimize(read->areas.get());
        samples.push_back(CpuMilliseconds() - start);
    }
    Measure(state, samples, shapes);
}

BENCHMARK_CAPTURE(ReadDrawing, titled, std::string("titled"))
    ->Name("BM_ReadDrawing/titled")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShapeAreas, scattered, std::string("scattered"))
    ->Name("BM_ShapeAreas/scattered")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
