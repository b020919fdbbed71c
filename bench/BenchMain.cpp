/*
 * Runs the registered benchmarks and then prints, for the registered ratios, one median time over
 * another. The reporter collects the times while the benchmarks run, so the ratios and report
 * lines are read only afterwards.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchRatios.h"

namespace {

// Passes everything to the console and keeps each repetition's time per iteration.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Aggregate rows (mean, median) and failed runs are left out; the accumulated time covers
        // all iterations, so it is divided by their number.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                seconds[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                              static_cast<double>(run.iterations));
    }

    // Zero when the benchmark did not run (filtered out).
    double Median(const std::string& name) const {
        auto it = seconds.find(name);
        if (it == seconds.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        // An odd count takes the middle value, an even one the mean of the middle two: 1, 2, 3, 4
        // gives 2.5.
        return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
    }

    std::map<std::string, std::vector<double>> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");  // the console reporter may leave its colour code open on the last line
    for (const bench::Ratio& r : bench::Ratios()) {
        double value = reporter.Median(r.benchmark);
        double base = reporter.Median(r.baseline);
        // A side that did not run has median 0, so its ratio is left out and nothing is divided by
        // zero.
        if (value <= 0 || base <= 0) continue;
        std::printf("ratio %s: %.3f\n", r.label.c_str(), value / base);
        // Medians are in seconds: a baseline of 0.96 s over 480 steps prints 2000.0 us.
        if (r.baselineSteps > 0)
            std::printf("baseline %s: %.1f us per step\n", r.label.c_str(),
                        base / r.baselineSteps * 1e6);
    }
    for (const std::string& line : bench::ReportLines()) std::printf("%s\n", line.c_str());
    return 0;
}
