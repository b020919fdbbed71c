#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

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
