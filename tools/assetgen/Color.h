#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) RGBA, each channel 0..1, in sRGB as authored.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    Color scaled(float k) const { return {r * k, g * k, b * k, a}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

Color lerp(const Color& x, const Color& y, float t);

// Parses "#rgb", "#rrggbb" or "#rrggbbaa"; returns false on anything else.
bool parseHexColor(const std::string& text, Color& out);

// Piecewise linear colour map over 0..1, interpolated premultiplied so fades to
// transparent keep their colour.
class ColorRamp {
public:
    struct Stop {
        float t;
        Color color;
    };

    ColorRamp() = default;
    explicit ColorRamp(std::vector<Stop> stops);

    Color sample(float t) const;
    bool empty() const { return stops_.empty(); }

private:
    std::vector<Stop> stops_;
};

}  // namespace assetgen
