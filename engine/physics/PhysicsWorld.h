#pragma once

namespace engine {

class PhysicsWorld {
public:
    void Step(float dt);
};

}  // namespace engine
