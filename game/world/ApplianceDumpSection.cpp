// The clickable appliances' part of the state dump: each one's kind, place, health and what
// its detail shows now, in scene order, so a tap can be followed from dump to dump.

#include "game/world/ApplianceDumpSection.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/frame/EnumNames.h"
#include "game/frame/StateDump.h"
#include "game/world/ApplianceBlock.h"

namespace {

nlohmann::ordered_json Appliances() {
    auto list = nlohmann::ordered_json::array();
    engine::Engine* e = engine::Engine::Current();
    if (!e) return list;
    for (const auto& root : e->roots())
        root->ForEachInTree([&](engine::GameObject& g) {
            auto* appliance = g.GetComponent<ApplianceBlock>();
            if (!appliance) return;
            engine::Vec3 at = g.position();
            nlohmann::ordered_json entry = {{"kind", std::string(EnumName(appliance->ID))},
                                            {"at", {Hundredths(at.x), Hundredths(at.y)}},
                                            {"active", g.activeInHierarchy()},
                                            {"health", Hundredths(appliance->health())},
                                            {"off", appliance->IsSwitchedOff()}};
            appliance->DescribeDetail(entry);
            list.push_back(std::move(entry));
        });
    return list;
}

}  // namespace

void AddApplianceDumpSection() {
    StateDump::AddSection("appliances", Appliances);
}
