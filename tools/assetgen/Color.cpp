/*
 * Blends colours, parses hex colour text and samples colour ramps. A ramp sorts its stops once
 * when built, and sampling relies on that order to find the pair around t by binary search. lerp
 * mixes straight channels while the ramp weights colour by alpha, so the two differ when the
 * alphas do.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Color lerp(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `out` is written only on success, so a caller's default survives a failed parse.
bool parseHexColor(const std::string& text, Color& out) {
    if (text.size() < 2 || text[0] != '#') return false;
    std::string digits = text.substr(1);
    if (digits.size() == 3) {
        // Each digit is doubled: "#f80" reads as "#ff8800".
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    }
    if (digits.size() != 6 && digits.size() != 8) return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < digits.size() / 2; ++i) {
        int hi = hexDigit(digits[2 * i]);
        int lo = hexDigit(digits[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

ColorRamp::ColorRamp(std::vector<Stop> stops) : stops_(std::move(stops)) {
    // Stable, so stops that share a t keep their given order and form a hard step.
    std::stable_sort(stops_.begin(), stops_.end(),
                     [](const Stop& x, const Stop& y) { return x.t < y.t; });
}

Color ColorRamp::sample(float t) const {
    if (stops_.empty()) return {};
    if (t <= stops_.front().t) return stops_.front().color;
    if (t >= stops_.back().t) return stops_.back().color;
    // The two returns above leave t strictly inside the ramp, so `upper` is neither the first stop
    // nor the end. For stops at 0, 0.5, 0.5 and 1, t = 0.5 starts from the second of the equal
    // pair.
    auto upper = std::upper_bound(stops_.begin(), stops_.end(), t,
                                  [](float v, const Stop& s) { return v < s.t; });
    const Stop& hi = *upper;
    const Stop& lo = *(upper - 1);
    float span = hi.t - lo.t;
    float k = span > 0 ? (t - lo.t) / span : 1.0f;
    float a = lo.color.a + (hi.color.a - lo.color.a) * k;
    if (a <= 0) return lerp(lo.color, hi.color, k).withAlpha(0);
    auto channel = [&](float x, float y) {
        // Halfway from opaque red to transparent black, a is 0.5 and red is (1 - 0.5) / 0.5 = 1,
        // so the fade doesn't darken. The return above keeps a zero alpha out of this division.
        return (x * lo.color.a + (y * hi.color.a - x * lo.color.a) * k) / a;
    };
    return {channel(lo.color.r, hi.color.r), channel(lo.color.g, hi.color.g),
            channel(lo.color.b, hi.color.b), a};
}

}  // namespace assetgen
