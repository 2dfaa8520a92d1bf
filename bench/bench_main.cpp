// The benchmarks' main: Google Benchmark's, but the run ends with status 1, after every figure it could measure and
// a line for each it could not, when a figure could not be measured (a genuine Access file or a generated country
// that is not there, a program that failed): a figure left out is not a run that went well.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class ReportingMissedFigures final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) mMissed.push_back(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(runs);
    }
    const std::vector<std::string>& Missed() const { return mMissed; }

private:
    std::vector<std::string> mMissed;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ReportingMissedFigures reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    for (const std::string& missed : reporter.Missed()) std::fprintf(stderr, "not measured: %s\n", missed.c_str());
    return reporter.Missed().empty() ? 0 : 1;
}
