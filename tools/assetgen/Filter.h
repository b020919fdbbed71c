#pragma once

#include "Params.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

// A second-order filter whose cutoff may glide exponentially over a sweep time.
class Filter {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };

    explicit Filter(const Params& params);

    // Filters `count` samples in place. The cutoff glides over "sweepTime" seconds,
    // or over the whole buffer when that is not given.
    void process(float* samples, int count) const;

private:
    Kind kind_;
    float cutoff_, cutoffEnd_, q_, sweep_;
};

}  // namespace assetgen
