#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One line of a scenario script: the command's name, its argument and the line's other keys.
struct ScenarioCommand {
    int line = 0;
    std::string name;
    nlohmann::json argument;
    nlohmann::json modifiers;  // e.g. "screen" for tap, "seconds" for drag
};

// Reads JSON-lines; blank lines are skipped. On the first bad line returns nullopt and sets
// `error` to "line N: ...".
std::optional<std::vector<ScenarioCommand>> ParseScenario(const std::string& text,
                                                          std::string* error);
