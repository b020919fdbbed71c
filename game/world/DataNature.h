#pragma once

// Damage of one tick of the slow, spreading forces.
class DataNature {
public:
    static constexpr float fireDame = 20;   // a burning object
    static constexpr float vinesDame = 40;  // a block carrying vines
};
