// The people's part of the state dump.

#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanPart.h"

namespace {

nlohmann::ordered_json People() {
    // "walking" counts the living humans whose stride is running; "limbsLost" the limbs that
    // came off, whether they still lie about or vanished.
    int total = 0, alive = 0, dead = 0, walking = 0, limbsLost = 0;
    engine::Engine* e = engine::Engine::Current();
    if (e)
        for (const auto& root : e->roots())
            root->ForEachInTree([&](engine::GameObject& g) {
                if (auto* human = g.GetComponent<HumanControl>()) {
                    ++total;
                    (human->isDead ? dead : alive) += 1;
                    walking += !human->isDead && human->isWalking();
                }
                for (HumanPart* part : g.GetComponents<HumanPart>()) limbsLost += part->isLoose();
            });
    return {{"total", total},
            {"alive", alive},
            {"dead", dead},
            {"walking", walking},
            {"limbsLost", limbsLost}};
}

const bool registered = [] {
    StateDump::AddSection("people", People);
    return true;
}();

}  // namespace
