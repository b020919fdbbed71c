#include "app/ScenarioScript.h"

#include <limits>
#include <sstream>
#include <utility>

#include "app/MapSpot.h"
#include "engine/core/WorldLimits.h"

namespace {

using nlohmann::json;

// A line nests at most three deep ({"drag": [[x, y], ...]}); far deeper text is hostile, and
// copying a JSON value that deep overflows the stack.
constexpr int kMaxDepth = 16;
// An hour of game time is longer than any scenario needs and still ends.
constexpr double kMaxSeconds = 3600;
constexpr long kMaxFrames = 3600 * 60;
constexpr long kMaxIndex = std::numeric_limits<int>::max();

// How deep brackets nest outside strings, without building anything.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Each check answers what the value should have been, or "" when it is fine. Numbers are
// checked as what they become: a float finite and in range, an int a whole number within int.
using Check = std::string (*)(const json&);

bool IntIn(const json& j, long lo, long hi) {
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= uint64_t(hi) && lo <= 0;
    return j.is_number_integer() && j.get<int64_t>() >= lo && j.get<int64_t>() <= hi;
}

bool FloatIn(const json& j, double lo, double hi) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    return d >= lo && d <= hi;  // false for NaN
}

std::string Seconds(const json& j) {
    return FloatIn(j, 0, kMaxSeconds) ? "" : "wants seconds from 0 to 3600";
}

std::string FrameCount(const json& j) {
    return IntIn(j, 0, kMaxFrames) ? "" : "wants a whole number of frames from 0 to 216000";
}

std::string MapIndex(const json& j) {
    return IntIn(j, 0, kMaxIndex) ? "" : "wants a map index >= 0";
}

std::string Name(const json& j) {
    return j.is_string() && !j.get<std::string>().empty() ? "" : "wants a name";
}

std::string FilePath(const json& j) {
    return j.is_string() && !j.get<std::string>().empty() ? "" : "wants a file path";
}

std::string Flag(const json& j) {
    return j.is_boolean() ? "" : "wants true or false";
}

std::string OnlyTrue(const json& j) {
    return j == true ? "" : "wants true";
}

std::string View(const json& j) {
    return j == "start" || j == "town" || j == "picture"
               ? ""
               : "wants \"start\", \"town\" or \"picture\"";
}

// World units or pixels: either way within the world's reach.
bool IsPoint(const json& j) {
    const double reach = engine::WorldLimits::kReach;
    return j.is_array() && j.size() == 2 && FloatIn(j[0], -reach, reach) &&
           FloatIn(j[1], -reach, reach);
}

// Numbers, or a spot of the map, which is looked for when the line runs.
std::string Point(const json& j) {
    if (map_spot::IsSpot(j)) return map_spot::Check(j);
    return IsPoint(j) ? "" : "wants [x, y] within 100000";
}

std::string Points(const json& j) {
    if (!j.is_array() || j.size() < 2) return "wants [[x0, y0], [x1, y1], ...]";
    for (auto& p : j) {
        if (map_spot::IsSpot(p)) {
            if (std::string why = map_spot::Check(p); !why.empty()) return "spot " + why;
        } else if (!IsPoint(p)) {
            return "wants [[x0, y0], [x1, y1], ...] within 100000";
        }
    }
    return "";
}

std::string Settings(const json& j) {
    if (!j.is_object() || j.empty()) return "wants an object of keys and values";
    const double maxFloat = std::numeric_limits<float>::max();
    for (auto& [k, v] : j.items()) {
        if (k.empty()) return "wants keys that are not empty";
        bool ok = v.is_string() ||
                  (v.is_number_integer() ? IntIn(v, std::numeric_limits<int>::min(), kMaxIndex)
                                         : FloatIn(v, -maxFloat, maxFloat));
        if (!ok) return "value of '" + k + "' must be text, an int or a finite float";
    }
    return "";
}

// The blast's own keys; the effect's name is checked by the command, which knows the game's.
std::string Blast(const json& j) {
    const char* wants = "wants {\"at\": [x, y], ...}";
    if (!j.is_object() || !j.contains("at")) return wants;
    if (map_spot::IsSpot(j["at"])) {
        if (std::string why = map_spot::Check(j["at"]); !why.empty()) return "at " + why;
    } else if (!IsPoint(j["at"])) {
        return wants;
    }
    const double reach = engine::WorldLimits::kReach, most = engine::WorldLimits::kMaxMagnitude;
    for (auto& [k, v] : j.items()) {
        std::string bad;
        if (k == "radius" && !FloatIn(v, 0, reach)) bad = "radius wants a number from 0 to 100000";
        if (k == "force" && !FloatIn(v, -most, most)) bad = "force wants a finite number";
        if (k == "count" && !IntIn(v, 0, 10000)) bad = "count wants a whole number from 0 to 10000";
        if (k == "scale" && !(FloatIn(v, 0, 1000) && v.get<double>() > 0))
            bad = "scale wants a number above 0 and up to 1000";
        if (k == "damage" && !(v.is_array() && v.size() == 2 && FloatIn(v[0], -most, most) &&
                               FloatIn(v[1], v[0].get<double>(), most)))
            bad = "damage wants [min, max]";
        if (k == "effect" && !v.is_string()) bad = "effect wants an explosion effect's name";
        if (k != "at" && k != "radius" && k != "force" && k != "count" && k != "scale" &&
            k != "damage" && k != "effect")
            bad = "has no key '" + k + "'";
        if (!bad.empty()) return bad;
    }
    return "";
}

struct Rule {
    const char* name;
    Check argument;
    // Keys that may ride along with the command instead of being commands themselves.
    std::vector<std::pair<const char*, Check>> modifiers;
};

const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"wait", Seconds, {}},
        {"frames", FrameCount, {}},
        {"load_map", MapIndex, {{"view", View}}},
        {"skill", Name, {}},
        {"button", Name, {}},
        {"scene", Name, {}},
        {"key", Name, {}},
        {"dump", FilePath, {}},
        {"screenshot", FilePath, {{"interface", Flag}}},
        {"pause", Flag, {}},
        {"setting", Settings, {}},
        {"tap", Point, {{"screen", Flag}}},
        {"drag", Points, {{"seconds", Seconds}, {"screen", Flag}, {"hold", Flag}}},
        {"release", OnlyTrue, {}},
        {"explode", Blast, {}},
    };
    return rules;
}

const Rule* FindRule(const std::string& name) {
    for (const Rule& r : Rules())
        if (name == r.name) return &r;
    return nullptr;
}

Check ModifierCheck(const Rule& rule, const std::string& key) {
    for (auto& [k, check] : rule.modifiers)
        if (key == k) return check;
    return nullptr;
}

// The line's command and its checked parts, or the reason it is not one.
std::string ReadLine(const json& j, ScenarioCommand* c) {
    if (!j.is_object()) return "not a JSON object";
    // The command is the one key that is not a modifier of another key on the line.
    for (auto& [k, v] : j.items()) {
        bool modifier = false;
        for (auto& [other, _] : j.items())
            if (const Rule* r = FindRule(other); r && other != k && ModifierCheck(*r, k))
                modifier = true;
        if (modifier) continue;
        if (!c->name.empty()) return "more than one command ('" + c->name + "', '" + k + "')";
        c->name = k;
    }
    if (c->name.empty()) return "no command";
    const Rule* rule = FindRule(c->name);
    if (!rule) return "unknown command '" + c->name + "'";
    c->argument = j[c->name];
    if (std::string why = rule->argument(c->argument); !why.empty()) return c->name + " " + why;
    c->modifiers = json::object();
    for (auto& [k, v] : j.items()) {
        if (k == c->name) continue;
        Check check = ModifierCheck(*rule, k);
        if (!check) return c->name + " has no modifier '" + k + "'";
        if (std::string why = check(v); !why.empty()) return c->name + " " + k + " " + why;
        c->modifiers[k] = v;
    }
    return "";
}

}  // namespace

std::optional<std::vector<ScenarioCommand>> ParseScenario(const std::string& text,
                                                          std::string* error) {
    std::vector<ScenarioCommand> commands;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, lineText)) {
        ++line;
        if (lineText.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (NestingDepth(lineText) > kMaxDepth)
            return fail("nested deeper than " + std::to_string(kMaxDepth));
        ScenarioCommand c;
        c.line = line;
        try {
            json j = json::parse(lineText, nullptr, false);
            if (j.is_discarded()) return fail("not a JSON object");
            if (std::string why = ReadLine(j, &c); !why.empty()) return fail(why);
        } catch (const json::exception& e) {
            return fail(std::string("cannot be read (") + e.what() + ")");
        }
        commands.push_back(std::move(c));
    }
    if (commands.empty()) {
        *error = "no commands";
        return std::nullopt;
    }
    return commands;
}
