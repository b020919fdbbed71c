// Stand-in bench main until the shared one lands: runs every benchmark and prints
// "ratio <name>: <value>" for each that reports a "ratio" counter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (auto it = run.counters.find("ratio"); it != run.counters.end())
                ratios_[run.run_name.function_name] = it->second.value;
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (auto& [name, value] : ratios_) std::printf("ratio %s: %.3f\n", name.c_str(), value);
    }

private:
    std::map<std::string, double> ratios_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
