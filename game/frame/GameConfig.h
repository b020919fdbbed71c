#pragma once

#include "engine/core/Math.h"

class GameConfig {
public:
    static constexpr const char* playGameSceneName = "BorvaleScene";
    static constexpr const char* createMapSceneName = "CreateMap";
    // The interface is laid out for this resolution and scaled from it.
    static constexpr engine::Vec2 OriginScreenResolution{1820, 1080};
};
