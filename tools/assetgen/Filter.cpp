/*
 * Reads a second-order filter from parameters and runs it over samples in place. The history lives
 * in locals of process(), so each call starts from silence and a sound must be passed whole to
 * avoid a break at the joint.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

Filter::Filter(const Params& p) {
    kind_ = p.choice<Kind>(
        "type", "",
        {{"lowpass", Kind::Lowpass}, {"highpass", Kind::Highpass}, {"bandpass", Kind::Bandpass}});
    cutoff_ = p.number("cutoff", 1000, 10, 20000);
    // Defaults to the start cutoff, which makes the ratio in process() 1 and the cutoff constant.
    cutoffEnd_ = p.number("cutoffEnd", cutoff_, 10, 20000);
    q_ = p.number("q", 0.707f, 0.1f, 100);
    sweep_ = p.number("sweepTime", 0, 0, 600);
}

void Filter::process(float* x, int count) const {
    // Coefficients are refreshed every block while sweeping; cheap and smooth enough.
    constexpr int kBlock = 32;
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double sweepSamples = sweep_ > 0 ? sweep_ * kSampleRate : std::max(count, 1);
    for (int i = 0; i < count; ++i) {
        if (i % kBlock == 0) {
            double t = std::min(1.0, i / sweepSamples);
            // Equal times give equal ratios: gliding from 100 to 1600 Hz passes 400 Hz halfway.
            // Once t reaches 1, the end cutoff holds.
            double f = cutoff_ * std::pow(static_cast<double>(cutoffEnd_) / cutoff_, t);
            // Caps the cutoff at 19845 Hz, clear of half the sample rate, where alpha would fall
            // to zero.
            f = std::clamp(f, 10.0, kSampleRate * 0.45);
            double w0 = 2 * std::numbers::pi * f / kSampleRate;
            double cs = std::cos(w0), alpha = std::sin(w0) / (2 * q_);
            double a0 = 1 + alpha;
            switch (kind_) {
                case Kind::Lowpass:
                    b0 = (1 - cs) / 2, b1 = 1 - cs, b2 = (1 - cs) / 2;
                    break;
                case Kind::Highpass:
                    b0 = (1 + cs) / 2, b1 = -(1 + cs), b2 = (1 + cs) / 2;
                    break;
                case Kind::Bandpass:
                    b0 = alpha, b1 = 0, b2 = -alpha;
                    break;
            }
            b0 /= a0, b1 /= a0, b2 /= a0;
            a1 = -2 * cs / a0, a2 = (1 - alpha) / a0;
        }
        double in = x[i];
        double out = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be shifted before the newer ones are overwritten.
        x2 = x1, x1 = in, y2 = y1, y1 = out;
        x[i] = static_cast<float>(out);
    }
}

}  // namespace assetgen
