/*
 * Evaluates colour and value curves through one shared lookup, EvaluateKeys; the callers supply
 * the fallback, the field to read and the way to blend. Keys must be in ascending t, because the
 * scan stops at the first key not before t.
 */
#include "engine/render/Curves.h"

namespace engine {
namespace {

template <class K, class V, class Get, class Mix>
V EvaluateKeys(const std::vector<K>& keys, float t, V fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].t) continue;
        float span = keys[i].t - keys[i - 1].t;
        // Between keys at 0 and 0.5, a t of 0.2 gives 0.4.
        float f = span > 0 ? (t - keys[i - 1].t) / span : 1;
        return mix(get(keys[i - 1]), get(keys[i]), f);
    }
    // Past the last key its value holds.
    return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    return EvaluateKeys(
        keys, t, Color::White(), [](const Key& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

float Curve::Evaluate(float t) const {
    return EvaluateKeys(
        keys, t, 1.0f, [](const Key& k) { return k.value; },
        [](float a, float b, float f) { return Lerp(a, b, f); });
}

}  // namespace engine
