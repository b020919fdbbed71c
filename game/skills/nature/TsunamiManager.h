#pragma once

#include "game/frame/BaseSingleton.h"

// The tsunami has a skill id but no behaviour yet; choosing it does nothing.
class TsunamiManager : public BaseSingleton<TsunamiManager> {
public:
    const char* TypeName() const override { return "TsunamiManager"; }
};
