#pragma once

#include <string>
#include <vector>

namespace bench {

// A line printed after the benchmarks: the median time of one benchmark over the median time
// of its baseline, both run in the same process. Bench files add theirs with BENCH_RATIO.
struct Ratio {
    std::string label;
    std::string benchmark;
    std::string baseline;
    // How many steps (frames, ...) one baseline iteration runs, to print its time per step;
    // 0 prints none.
    int baselineSteps = 0;
};

inline std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}

inline bool AddRatio(Ratio ratio) {
    Ratios().push_back(std::move(ratio));
    return true;
}

// Lines a benchmark measured and formatted itself (ratios it computes from its own samples),
// printed after the ratios above.
inline std::vector<std::string>& ReportLines() {
    static std::vector<std::string> lines;
    return lines;
}

}  // namespace bench

#define BENCH_RATIO_CONCAT2(a, b) a##b
#define BENCH_RATIO_CONCAT(a, b) BENCH_RATIO_CONCAT2(a, b)
#define BENCH_RATIO(...) \
    static const bool BENCH_RATIO_CONCAT(benchRatio_, __LINE__) = ::bench::AddRatio({__VA_ARGS__})
