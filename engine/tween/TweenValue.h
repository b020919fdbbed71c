#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// The arithmetic a tweened value needs: float, Vec2, Vec3 and Color.
// Blend(a, b, t) is written so that t = 0 gives a and t = 1 gives b exactly.
namespace tween_value {

inline float Blend(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline Vec2 Blend(Vec2 a, Vec2 b, float t) {
    return {Blend(a.x, b.x, t), Blend(a.y, b.y, t)};
}
inline Vec3 Blend(Vec3 a, Vec3 b, float t) {
    return {Blend(a.x, b.x, t), Blend(a.y, b.y, t), Blend(a.z, b.z, t)};
}
inline Color Blend(Color a, Color b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

inline float Add(float a, float b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

inline float Sub(float a, float b) {
    return a - b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

inline float Magnitude(float v) {
    return std::fabs(v);
}
inline float Magnitude(Vec2 v) {
    return v.Length();
}
inline float Magnitude(Vec3 v) {
    return v.Length();
}
inline float Magnitude(Color c) {
    return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
}

// The end angle(s) reached from `start` the short way round, never turning more than 180.
inline float ShortestEnd(float start, float end) {
    return start + DeltaAngle(start, end);
}
inline Vec3 ShortestEnd(Vec3 start, Vec3 end) {
    return {ShortestEnd(start.x, end.x), ShortestEnd(start.y, end.y), ShortestEnd(start.z, end.z)};
}

}  // namespace tween_value
}  // namespace engine
