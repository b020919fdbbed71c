#pragma once

namespace engine {

class TweenManager {
public:
    void Update(float dt);
};

}  // namespace engine
