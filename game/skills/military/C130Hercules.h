#pragma once

#include "engine/core/Object.h"
#include "game/skills/VehicleBase.h"

// The cargo bomber. It enters from the right of the view, flies fast to beyond the map's left
// border and drops a stick of bombs, one every 0.28 s, while it is inside its drop window over
// the view; then it goes back to its pool.
class C130Hercules : public VehicleBase {
public:
    const char* TypeName() const override { return "C130Hercules"; }

    static inline float moveSpeed = 40;
    static inline int bombCount = 28;
    static constexpr float kDropInterval = 0.28f;
    static constexpr float kFirstDropDelay = 0.5f;
    // Where it enters, past the view's right edge, and below the view's top.
    static constexpr float kEntryPastRight = 15;
    static constexpr engine::Vec2 kEntryBelowTop{2, 13};
    static constexpr float kExitPastBorder = 15;
    // The drop window: from this far inside the right edge to this far inside the left.
    static constexpr float kWindowInsideRight = 10;
    static constexpr float kWindowInsideLeft = 20;
    // Each bomb leaves backwards along the plane at this speed, spinning up to this fast.
    static constexpr float kBombBackSpeed = 9;
    static constexpr float kBombSpin = 180;
    static constexpr float kPropellerTurnSeconds = 0.4f;

    float nextTimeDropBomb = 0;
    int remainBomb = 0;
    float startBombingPosX = 0;
    float endBombingPosX = 0;

    engine::GameObject* bombingDropPos() const { return bombingDropPos_.get(); }

    void GetAllComponents() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void TryDropBomb();
    void DisableThis();

private:
    engine::Ref<engine::GameObject> propeller;
    engine::Ref<engine::GameObject> bombingDropPos_;
};
