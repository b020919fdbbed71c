#pragma once

// The attack jet's gun.
class DataBullet {
public:
    static constexpr float a10WarthogBulletDame = 40;
    static constexpr float a10WarthogBulletSpeed = 200;  // world units per second
};
