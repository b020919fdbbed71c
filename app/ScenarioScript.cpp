#include "app/ScenarioScript.h"

#include <cmath>
#include <map>
#include <sstream>

namespace {

using nlohmann::json;

bool IsPoint(const json& j) {
    return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number() &&
           std::isfinite(j[0].get<double>()) && std::isfinite(j[1].get<double>());
}

bool IsNonNegative(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0;
}

// What each command takes; an empty string means the argument is fine.
std::string CheckArgument(const std::string& name, const json& arg, const json& mods) {
    if (name == "wait") return IsNonNegative(arg) ? "" : "wants seconds >= 0";
    if (name == "frames")
        return arg.is_number_integer() && arg.get<long>() >= 0 ? "" : "wants a frame count >= 0";
    if (name == "load_map")
        return arg.is_number_integer() && arg.get<long>() >= 0 ? "" : "wants a map index >= 0";
    if (name == "skill" || name == "button" || name == "scene" || name == "key")
        return arg.is_string() && !arg.get<std::string>().empty() ? "" : "wants a name";
    if (name == "dump" || name == "screenshot") {
        if (!arg.is_string() || arg.get<std::string>().empty()) return "wants a file path";
        if (mods.contains("interface") && !mods["interface"].is_boolean())
            return "interface must be true or false";
        return "";
    }
    if (name == "pause") return arg.is_boolean() ? "" : "wants true or false";
    if (name == "setting") {
        if (!arg.is_object() || arg.empty()) return "wants an object of keys and values";
        for (auto& [k, v] : arg.items())
            if (!v.is_number() && !v.is_string()) return "value of '" + k + "' must be a number or text";
        return "";
    }
    if (name == "tap") {
        if (!IsPoint(arg)) return "wants [x, y]";
        if (mods.contains("screen") && !mods["screen"].is_boolean()) return "screen must be true or false";
        return "";
    }
    if (name == "drag") {
        if (!arg.is_array() || arg.size() < 2) return "wants [[x0, y0], [x1, y1], ...]";
        for (auto& p : arg)
            if (!IsPoint(p)) return "wants [[x0, y0], [x1, y1], ...]";
        if (mods.contains("seconds") && !IsNonNegative(mods["seconds"])) return "seconds must be >= 0";
        if (mods.contains("screen") && !mods["screen"].is_boolean()) return "screen must be true or false";
        return "";
    }
    // The other keys are checked by the command, which knows the game's names.
    if (name == "explode")
        return arg.is_object() && IsPoint(arg.value("at", json())) ? ""
                                                                   : "wants {\"at\": [x, y], ...}";
    return "";
}

bool IsKnown(const std::string& name) {
    static const char* known[] = {"wait",       "frames", "load_map", "skill", "button", "dump",
                                  "screenshot", "pause",  "setting",  "tap",   "drag",   "explode", "scene", "key"};
    for (const char* k : known)
        if (name == k) return true;
    return false;
}

// Keys that may ride along with a command instead of being commands themselves.
const std::map<std::string, std::vector<std::string>>& Modifiers() {
    static const std::map<std::string, std::vector<std::string>> m = {
        {"tap", {"screen"}}, {"drag", {"seconds", "screen"}}, {"load_map", {"view"}}, {"screenshot", {"interface"}}};
    return m;
}

bool IsModifierOf(const std::string& command, const std::string& key) {
    auto it = Modifiers().find(command);
    if (it == Modifiers().end()) return false;
    for (auto& k : it->second)
        if (k == key) return true;
    return false;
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
        json j = json::parse(lineText, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        std::string name;
        for (auto& [k, v] : j.items()) {
            bool modifier = false;
            for (auto& [cmd, mods] : Modifiers())
                if (j.contains(cmd) && IsModifierOf(cmd, k)) modifier = true;
            if (modifier) continue;
            if (!name.empty()) return fail("more than one command ('" + name + "', '" + k + "')");
            name = k;
        }
        if (name.empty()) return fail("no command");
        if (!IsKnown(name)) return fail("unknown command '" + name + "'");
        ScenarioCommand c;
        c.line = line;
        c.name = name;
        c.argument = j[name];
        c.modifiers = json::object();
        for (auto& [k, v] : j.items())
            if (k != name) c.modifiers[k] = v;
        if (std::string why = CheckArgument(name, c.argument, c.modifiers); !why.empty())
            return fail(name + " " + why);
        commands.push_back(std::move(c));
    }
    return commands;
}
