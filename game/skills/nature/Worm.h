#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "game/frame/CallbackList.h"

class GameManager;

// A giant worm's root. It rises from deep under the tapped point, bursts out of the ground,
// whips from side to side, leans, strikes down six times at the point and dives back, then
// removes itself. The game moves only the root and the point its head chases, "prey"; the tail
// animation makes the head and body follow.
class Worm : public engine::Behaviour {
public:
    const char* TypeName() const override { return "Worm"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    static constexpr float kDeepY = -120;
    static constexpr float kRiseMinY = -65;
    static constexpr float kRiseMaxY = -55;
    static constexpr float kRiseSeconds = 3;
    static constexpr float kPreyHeight = 60;
    static constexpr float kWhipReach = 30;
    static constexpr float kWhipSeconds = 0.8f;
    static constexpr float kLeanReach = 20;
    static constexpr float kLeanSeconds = 1;
    static constexpr float kStrikeAside = 20;
    static constexpr float kStrikeAbove = 40;
    static constexpr float kStrikeDepth = 70;
    static constexpr float kStrikeSeconds = 0.5f;
    static constexpr int kStrikeLoops = 12;
    static constexpr engine::Vec2 kDiveLean{20, 70};
    static constexpr float kDiveLeanSeconds = 4;
    static constexpr float kDiveSeconds = 0.85f;
    static constexpr float kHoleAboveGround = 1.5f;
    static constexpr float kHoleMinSize = 8;
    static constexpr float kHoleMaxSize = 10;

    engine::GameObject* prey() const { return prey_.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AttackThis(engine::Vec2 attackPos);
    void CreateDirtOnHole();
    void DestroyThis();

private:
    engine::Routine Attack(engine::Vec2 attackPos);
    // Dirt thrown up where the diving body meets the ground, now and then.
    void DirtWhileDiving();

    engine::Ref<engine::GameObject> prey_;
    engine::Ref<GameManager> subscribedTo_;
    CallbackList::Token loadMapToken_ = 0;
    float nextDiveDirtTime_ = 0;
};
