#pragma once

#include "engine/core/Math.h"
#include "game/frame/BaseSingleton.h"

// Gozilla has a skill id but no skill yet; its manager only follows the pointer.
class GozillaManager : public BaseSingleton<GozillaManager> {
public:
    const char* TypeName() const override { return "GozillaManager"; }

    // The pointer's screen position, read every frame.
    engine::Vec2 lastMousePos;

    void Update() override;
};
