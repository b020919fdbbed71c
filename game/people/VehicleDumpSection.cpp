/*
 * Reports the state of the scene's vehicles as JSON. AddVehicleDumpSection registers Vehicles as a
 * section; when called, it walks the scene's root objects and has Vehicle summarise each one
 * found. The code only reads the vehicles and keeps nothing between calls.
 */
#include "game/people/VehicleDumpSection.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/EnumNames.h"
#include "game/frame/StateDump.h"
#include "game/people/CarPart.h"
#include "game/people/GasTank.h"
#include "game/people/PoliceLight.h"
#include "game/people/VehicleControl.h"

namespace {

nlohmann::ordered_json Vehicle(VehicleControl& v) {
    int parts = 0, burning = 0, dead = 0, lampsOn = 0;
    auto loose = nlohmann::ordered_json::array();
    bool tankExploded = false;
    // The tallies overlap: a burning part whose joint broke is in both partsBurning and loose.
    // Empty links are skipped, so "parts" can be lower than the number of entries in childsPart.
    for (const auto& ref : v.childsPart()) {
        CarPart* part = ref.get();
        if (!part) continue;
        ++parts;
        if (part->isJointBreak) loose.push_back(part->gameObject()->name());
        burning += part->isBurning;
        dead += part->isBroken;
        if (dynamic_cast<GasTank*>(part) && part->isBroken) tankExploded = true;
    }
    for (PoliceLight* light : v.gameObject()->GetComponentsInChildren<PoliceLight>(true))
        lampsOn += light->LampsOn();
    engine::Rigidbody2D* body = v.bodyRb2();
    // A vehicle without a body reports zeros for place and speed.
    engine::Vec2 at = body ? body->gameObject()->position().xy() : engine::Vec2{};
    engine::Vec2 velocity = body ? body->velocity() : engine::Vec2{};
    // nlohmann turns a list of pairs that each start with a string into an object, while the two
    // numbers of "at" stay an array.
    return {{"kind", EnumName(v.ID)},
            {"active", v.gameObject()->activeInHierarchy()},
            {"moving", v.isMove},
            {"driving", v.isDriving()},
            {"broken", v.getDamageFirstTime},
            {"at", {Hundredths(at.x), Hundredths(at.y)}},
            {"vx", Hundredths(velocity.x)},
            {"wheelContacts", v.wheelActiveCount},
            {"parts", parts},
            {"loose", std::move(loose)},
            {"partsBurning", burning},
            {"partsDead", dead},
            {"tankExploded", tankExploded},
            {"lampsOn", lampsOn}};
}

// Every vehicle in scene order, so one can be followed from dump to dump.
nlohmann::ordered_json Vehicles() {
    auto list = nlohmann::ordered_json::array();
    int broken = 0;
    if (engine::Engine* e = engine::Engine::Current())
        for (const auto& root : e->roots())
            for (VehicleControl* v : root->GetComponentsInChildren<VehicleControl>(true)) {
                broken += v->getDamageFirstTime;
                list.push_back(Vehicle(*v));
            }
    // Braces evaluate left to right, so size() is read before the list is moved away. Without an
    // engine the result is 0, 0 and an empty list.
    return {{"total", list.size()}, {"broken", broken}, {"list", std::move(list)}};
}

}  // namespace

void AddVehicleDumpSection() {
    StateDump::AddSection("vehicles", Vehicles);
}
