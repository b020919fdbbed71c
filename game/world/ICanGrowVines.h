#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// Something vines can cover.
class ICanGrowVines {
public:
    virtual ~ICanGrowVines() = default;
    // The vine sprite currently shown, if any.
    virtual engine::GameObject* IGetVinesTransform() = 0;
    virtual bool IIsHolderVines() = 0;
    virtual void ICreateVines() = 0;
    virtual void IVinesEffect(engine::Vec2 _pos) = 0;
};
