/*
 * Turns the JSON fields of a component into engine types. A Read looks its key up with Find and
 * checks the value's shape; an absent key leaves the caller's value alone, and a malformed one
 * goes to Bad, which logs it and lets loading carry on. The caller therefore puts the default in
 * `out` before calling. Gradients and curves are built in a local and moved over whole, so a bad
 * entry can't leave half of one behind.
 */
#include "engine/render/RenderFields.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Static because a RenderFields keeps a reference to its JSON, not a copy: the reader that Child
// returns would dangle on a temporary.
const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// The type test comes first because get<double>() throws on a value that isn't a number, such as a
// string.
bool Finite(const nlohmann::json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

// Both size limits are inclusive, and one element that isn't a finite number fails the whole
// array.
bool Numbers(const nlohmann::json& j, size_t lo, size_t hi) {
    if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
    for (const auto& v : j)
        if (!Finite(v)) return false;
    return true;
}

}  // namespace

// A key holding null still yields a pointer, so it is reported as malformed, not taken as absent.
// The pointer leads into the caller's JSON and lasts only as long as that does.
const nlohmann::json* RenderFields::Find(std::string_view key) const {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

void RenderFields::Bad(std::string_view key, std::string_view expected) const {
    Log::Error(component_ + ": field '" + std::string(key) + "' must be " + std::string(expected));
}

RenderFields RenderFields::Child(std::string_view key) const {
    const nlohmann::json* j = Find(key);
    if (j && !j->is_object()) Bad(key, "an object");
    // A missing or wrong value becomes an empty object, so reads on the child keep their defaults.
    // The component name is passed on for its messages.
    return RenderFields(j && j->is_object() ? *j : EmptyObject(), component_);
}

void RenderFields::Read(std::string_view key, float& out) const {
    if (const auto* j = Find(key)) {
        if (Finite(*j))
            out = j->get<float>();
        else
            Bad(key, "a number");
    }
}

void RenderFields::Read(std::string_view key, int& out) const {
    if (const auto* j = Find(key)) {
        // 3 passes, but 3.0 is stored as a floating-point number and is refused.
        if (j->is_number_integer())
            out = j->get<int>();
        else
            Bad(key, "a whole number");
    }
}

void RenderFields::Read(std::string_view key, bool& out) const {
    if (const auto* j = Find(key)) {
        if (j->is_boolean())
            out = j->get<bool>();
        else
            Bad(key, "true or false");
    }
}

void RenderFields::Read(std::string_view key, std::string& out) const {
    if (const auto* j = Find(key)) {
        if (j->is_string())
            out = j->get<std::string>();
        else
            Bad(key, "a string");
    }
}

void RenderFields::Read(std::string_view key, Vec2& out) const {
    if (const auto* j = Find(key)) {
        if (Numbers(*j, 2, 2))
            out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
        else
            Bad(key, "[x, y]");
    }
}

bool RenderFields::ParseVec3(const nlohmann::json& j, Vec3& out) {
    if (!Numbers(j, 2, 3)) return false;
    // Two numbers set z to 0 and do not keep the caller's z: [1, 2] gives (1, 2, 0).
    out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0};
    return true;
}

void RenderFields::Read(std::string_view key, Vec3& out) const {
    if (const auto* j = Find(key))
        if (!ParseVec3(*j, out)) Bad(key, "[x, y, z]");
}

bool RenderFields::ParseColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return Color::FromHtml(j.get<std::string>(), &out);
    if (!Numbers(j, 3, 4)) return false;
    // Three numbers give an opaque colour. The values are not clamped here.
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
           j.size() > 3 ? j[3].get<float>() : 1};
    return true;
}

void RenderFields::Read(std::string_view key, Color& out) const {
    if (const auto* j = Find(key))
        if (!ParseColor(*j, out)) Bad(key, "\"#RRGGBB[AA]\" or [r, g, b, a]");
}

void RenderFields::Read(std::string_view key, MinMax& out) const {
    if (const auto* j = Find(key)) {
        if (Finite(*j))
            out = MinMax(j->get<float>());
        else if (Numbers(*j, 2, 2))
            out = MinMax((*j)[0].get<float>(), (*j)[1].get<float>());
        else
            Bad(key, "a number or [min, max]");
    }
}

void RenderFields::Read(std::string_view key, MinMaxColor& out) const {
    const auto* j = Find(key);
    if (!j) return;
    Color a, b;
    // A single colour is tried first. The forms can't be confused: a numeric colour has 3 or 4
    // elements, a pair has 2.
    if (ParseColor(*j, a)) {
        out = MinMaxColor(a);
    } else if (j->is_array() && j->size() == 2 && ParseColor((*j)[0], a) &&
               ParseColor((*j)[1], b)) {
        out = MinMaxColor(a, b);
    } else {
        Bad(key, "a colour or [colour, colour]");
    }
}

void RenderFields::Read(std::string_view key, Gradient& out) const {
    const auto* j = Find(key);
    if (!j) return;
    Gradient g;
    // An empty array is refused, so a gradient that was read has at least one key. The first bad
    // key ends the loop and rejects the lot.
    bool ok = j->is_array() && !j->empty();
    for (size_t i = 0; ok && i < j->size(); ++i) {
        const auto& k = (*j)[i];
        Color c;
        // contains() must come before each lookup: operator[] on a const object is undefined for a
        // missing key.
        ok = k.is_object() && k.contains("t") && Finite(k["t"]) && k.contains("color") &&
             ParseColor(k["color"], c);
        if (ok) g.keys.push_back({k["t"].get<float>(), c});
    }
    if (ok)
        out = std::move(g);
    else
        Bad(key, "[{\"t\": 0, \"color\": \"#RRGGBBAA\"}, ...]");
}

void RenderFields::Read(std::string_view key, Curve& out) const {
    const auto* j = Find(key);
    if (!j) return;
    Curve c;
    bool ok = true;
    if (Finite(*j)) {
        // A plain number becomes a single key at time 0: 5 gives {0, 5}.
        c.keys.push_back({0, j->get<float>()});
    } else {
        ok = j->is_array() && !j->empty();
        for (size_t i = 0; ok && i < j->size(); ++i) {
            ok = Numbers((*j)[i], 2, 2);
            if (ok) c.keys.push_back({(*j)[i][0].get<float>(), (*j)[i][1].get<float>()});
        }
    }
    if (ok)
        out = std::move(c);
    else
        Bad(key, "a number or [[t, value], ...]");
}

void RenderFields::ReadChoice(std::string_view key, std::initializer_list<const char*> names,
                              int& out) const {
    const auto* j = Find(key);
    if (!j) return;
    if (j->is_string()) {
        int i = 0;
        for (const char* name : names) {
            // The match is exact, including case. With the names "a", "b", "c", the value "b"
            // writes 1.
            if (j->get<std::string>() == name) {
                out = i;
                return;
            }
            ++i;
        }
    }
    // Reached by an unknown name and by a value that isn't a string; `out` is unchanged in both
    // cases.
    std::string list;
    for (const char* name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    Bad(key, "one of " + list);
}

}  // namespace engine
