#pragma once

namespace engine {

class Input {
public:
    void EndFrame();
};

}  // namespace engine
