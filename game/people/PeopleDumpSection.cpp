// The people's part of the state dump.
#include "game/people/PeopleDumpSection.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/frame/StateDump.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanPart.h"

namespace {

// Centimetres are plenty to tell a body at rest from one still moving.
nlohmann::ordered_json People() {
    // "walking" counts the living humans whose stride is running; "limbsLost" the limbs that
    // came off, whether they still lie about or vanished. "humans" lists each one's state and
    // head position, in scene order, so a dead body can be followed from dump to dump.
    auto humans = nlohmann::ordered_json::array();
    int total = 0, alive = 0, dead = 0, walking = 0, limbsLost = 0;
    engine::Engine* e = engine::Engine::Current();
    if (e)
        for (const auto& root : e->roots())
            root->ForEachInTree([&](engine::GameObject& g) {
                if (auto* human = g.GetComponent<HumanControl>()) {
                    ++total;
                    (human->isDead ? dead : alive) += 1;
                    walking += !human->isDead && human->isWalking();
                    engine::Vec3 head = g.position();
                    humans.push_back({{"alive", !human->isDead},
                                      {"head", {Hundredths(head.x), Hundredths(head.y)}}});
                }
                for (HumanPart* part : g.GetComponents<HumanPart>()) limbsLost += part->isLoose();
            });
    return {{"total", total},     {"alive", alive},         {"dead", dead},
            {"walking", walking}, {"limbsLost", limbsLost}, {"humans", std::move(humans)}};
}

}  // namespace

void AddPeopleDumpSection() {
    StateDump::AddSection("people", People);
}
