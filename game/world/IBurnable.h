#pragma once

// Something fire can hurt, blacken, set alight and spread from.
class IBurnable {
public:
    virtual ~IBurnable() = default;
    virtual void IDamageByFire(float _dame) = 0;
    virtual void IStartBurn() = 0;
    virtual void IBurnBlackSprite() = 0;
    virtual void IStartBurnEffect() = 0;
    // Tries to ignite a neighbour; returns the ignitions left.
    virtual int ITryFireSpear() = 0;
};
