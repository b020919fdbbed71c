#pragma once

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// The JSON picture of the running game that scenario scripts check. Subsystems add their own
// sections; a section whose subsystem does not exist yet is absent, never faked.
class StateDump {
public:
    using Section = std::function<nlohmann::ordered_json()>;
    static void AddSection(std::string key, Section section);
    static void ClearSections();
    static nlohmann::ordered_json Build();
    // Frame times (update plus physics, no drawing) since start, in milliseconds.
    static void RecordFrameMs(double ms);
    static void ResetFrameTimes();
};

// Positions and speeds in the dump, to the hundredth: enough to check, stable across builds.
inline double Hundredths(double v) {
    return std::round(v * 100.0) / 100.0;
}
