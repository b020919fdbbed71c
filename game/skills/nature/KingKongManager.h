#pragma once

#include "engine/core/Math.h"
#include "game/frame/BaseSingleton.h"

// KingKong has a skill id but no skill yet; its manager only follows the pointer.
class KingKongManager : public BaseSingleton<KingKongManager> {
public:
    const char* TypeName() const override { return "KingKongManager"; }

    // The pointer's screen position, read every frame.
    engine::Vec2 lastMousePos;

    void Update() override;
};
