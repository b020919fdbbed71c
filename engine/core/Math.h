/*
 * Supplies the small value types and scalar helpers for geometry and colour: vectors, quaternions,
 * colours and affine transforms. By default vectors are zero, rotations and transforms are the
 * identity, and colours are opaque white. A rotation either turns a vector directly or goes
 * through Mat34::TRS into matrix columns, which then map points and directions. Angle parameters
 * are in degrees, and equality compares floats exactly, so results that differ by rounding are
 * unequal.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 57.29578f;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor gives infinity or NaN; Normalized tests the length before it divides.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where lengths are only compared; compare it with a squared limit.
    constexpr float LengthSquared() const { return x * x + y * y; }
    // A (near-)zero vector normalises to zero, never to NaN.
    Vec2 Normalized() const {
        float len = Length();
        return len > 1e-5f ? Vec2{x / len, y / len} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// Component 0 (x) or 1 (y) of a vector, for code written once for either axis.
inline float& AxisOf(Vec2& v, int axis) {
    // Any axis other than 0 selects y. The reference lets the caller write the component in place.
    return axis == 0 ? v.x : v.y;
}
inline float AxisOf(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float len = Length();
        // Lengths up to 1e-5 give the zero vector, so a caller that needs a direction must handle
        // zero.
        return len > 1e-5f ? *this / len : Vec3{};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: x axis by y axis gives (0, 0, 1), and swapping the two negates the
    // result.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// A rotation with w as the real part. Turning vectors and Inverse rely on unit length, which Euler
// and AngleZ produce; long chains of products drift from it through rounding, and Normalized
// restores it.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Euler angles in degrees, applied z first, then x, then y (the convention sprites and
    // propellers are authored in).
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    static Quat AngleZ(float zDeg);
    static Quat AngleAxis(float deg, Vec3 axis);
    // Each angle in [0, 360).
    Vec3 EulerAngles() const;

    // The product turns by q first and then by this rotation, so a * b and b * a differ in
    // general.
    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    Vec3 operator*(Vec3 v) const;
    // This is the conjugate, which equals the inverse only at unit length; it avoids a division.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // q and -q turn a vector the same way, yet compare unequal here.
    constexpr bool operator==(const Quat&) const = default;
    static Quat Slerp(Quat a, Quat b, float t);
    static constexpr Quat Identity() { return {}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Multiplies channel by channel, alpha included, so opaque white leaves the other colour as it
    // is. Nothing is clamped.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
    // Parses "#RRGGBB" or "#RRGGBBAA"; false (and *out unchanged) on anything else.
    static bool FromHtml(std::string_view text, Color* out);

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Affine 3D transform: a 3x3 linear part (columns) and a translation.
struct Mat34 {
    // c0, c1 and c2 are where the unit x, y and z axes land, and t is where the origin lands.
    Vec3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t{};

    static Mat34 TRS(Vec3 pos, Quat rot, Vec3 scale);
    // Positions take the translation; directions and offsets go through MultiplyVector, which
    // leaves it out.
    Vec3 MultiplyPoint(Vec3 p) const { return c0 * p.x + c1 * p.y + c2 * p.z + t; }
    Vec3 MultiplyVector(Vec3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    // The right-hand matrix acts first: (a * b).MultiplyPoint(p) is
    // a.MultiplyPoint(b.MultiplyPoint(p)), up to rounding.
    Mat34 operator*(const Mat34& o) const;
    // A near-singular matrix yields the identity with no signal to the caller.
    Mat34 Inverse() const;
};

// The upper bound is applied last, so hi wins when lo is greater than hi. A NaN in v comes through
// as NaN.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// fmod keeps the sign of its input, hence the added turn: 750 gives 30, and -30 stays -30 and
// becomes 330.
inline float RepeatAngle(float deg) {
    float r = std::fmod(deg, 360.0f);
    return r < 0 ? r + 360.0f : r;
}
// Signed shortest difference b - a in (-180, 180].
float DeltaAngle(float a, float b);
// Moves angle `current` towards `target` by at most `maxDelta` degrees.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Tests for infinities and NaN only; very large finite values pass.
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine
