#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/Resources.h"
#include "game/maps/MapManager.h"

// What a built-in map's crowd template brings besides its free people, counted from the
// template itself so that tests follow the maps when they are made again.
struct CrowdCounts {
    int cages = 0, caged = 0, seated = 0, drivers = 0;

    // Built-in map `index` (0-based); all zero when it has no crowd.
    static CrowdCounts Of(int index) {
        CrowdCounts counts;
        auto text =
            engine::Resources::Text(MapManager::humanInMapPath + std::to_string(index + 1));
        if (!text) return counts;
        for (const auto& child : nlohmann::json::parse(*text).value("children", nlohmann::json::array())) {
            const std::string base = child.value("base", "");
            counts.cages += base == "Human/HumanCage";
            if (base == "Human/HumanCage")
                for (const auto& holder : child.value("children", nlohmann::json::array()))
                    if (holder.value("name", "") == "HumanHolder")
                        counts.caged += int(holder.value("children", nlohmann::json::array()).size());
            counts.seated += base == "Human/HumanInChair";
            for (const auto& c : child.value("components", nlohmann::json::array()))
                counts.drivers += c.value("type", "") == "VehicleControl" && c.value("isMove", false);
        }
        return counts;
    }
};
