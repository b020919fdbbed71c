/*
 * Holds the rotation, colour and affine-transform arithmetic that is too long to be inline. Angles
 * come in and go out in degrees and are halved in radians for the quaternions. TRS turns a
 * rotation into matrix columns, and products and inverses then work on those columns.
 */
#include "engine/core/Math.h"

#include <cstdlib>

namespace engine {

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts on a vector first, so swapping factors changes the axis order.
    return qy * qx * qz;
}

Quat Quat::AngleZ(float zDeg) {
    float h = zDeg * kDeg2Rad * 0.5f;
    return {0, 0, std::sin(h), std::cos(h)};
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): rotation matrix elements for the y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would give NaN.
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Near x = 90 or -90 degrees, y and z turn about the same axis and only their combination is
    // known, so z becomes 0 and y takes all of it.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::asin(sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {RepeatAngle(ex * kRad2Deg), RepeatAngle(ey * kRad2Deg), RepeatAngle(ez * kRad2Deg)};
}

// Short form of q * v * q^-1, valid only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-8f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Here sin(theta) nears 0 and the divisions below lose precision, so a normalised linear blend
    // takes over.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(cosTheta);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

bool Color::FromHtml(std::string_view text, Color* out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float parts[4] = {1, 1, 1, 1};
    // For "#FF8000" i runs from 0 to 2; 80 becomes 128 / 255, about 0.502, and alpha keeps its 1.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        char buf[3] = {text[1 + i * 2], text[2 + i * 2], 0};
        char* end = nullptr;
        long v = std::strtol(buf, &end, 16);
        if (end != buf + 2) return false;
        parts[i] = static_cast<float>(v) / 255.0f;
    }
    *out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

Mat34 Mat34::TRS(Vec3 pos, Quat rot, Vec3 scale) {
    Mat34 m;
    m.c0 = rot * Vec3{scale.x, 0, 0};
    m.c1 = rot * Vec3{0, scale.y, 0};
    m.c2 = rot * Vec3{0, 0, scale.z};
    m.t = pos;
    return m;
}

Mat34 Mat34::operator*(const Mat34& o) const {
    Mat34 m;
    m.c0 = MultiplyVector(o.c0);
    m.c1 = MultiplyVector(o.c1);
    m.c2 = MultiplyVector(o.c2);
    m.t = MultiplyPoint(o.t);
    return m;
}

Mat34 Mat34::Inverse() const {
    // Rows of the inverse are the cross products of the columns over the determinant.
    Vec3 r0 = Vec3::Cross(c1, c2), r1 = Vec3::Cross(c2, c0), r2 = Vec3::Cross(c0, c1);
    float det = Vec3::Dot(c0, r0);
    // A zero scale on one axis already makes the determinant 0; the result is then the identity.
    if (std::fabs(det) < 1e-12f) return Mat34{};
    float inv = 1.0f / det;
    r0 = r0 * inv;
    r1 = r1 * inv;
    r2 = r2 * inv;
    Mat34 m;
    m.c0 = {r0.x, r1.x, r2.x};
    m.c1 = {r0.y, r1.y, r2.y};
    m.c2 = {r0.z, r1.z, r2.z};
    m.t = -(m.c0 * t.x + m.c1 * t.y + m.c2 * t.z);
    return m;
}

float DeltaAngle(float a, float b) {
    float d = RepeatAngle(b - a);
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    return d > 180.0f ? d - 360.0f : d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    // The result is not wrapped: from 350 towards 10 with maxDelta 30 it is 370.
    if (std::fabs(d) <= maxDelta) return current + d;
    return current + (d > 0 ? maxDelta : -maxDelta);
}

}  // namespace engine
