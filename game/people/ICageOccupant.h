#pragma once

#include "game/frame/CallbackList.h"

// What a cage holds, a human or a vehicle: it leaves its cage by itself when hurt or broken,
// raising its out-of-cage callbacks, and its cage lets it out when the cage opens.
class ICageOccupant {
public:
    virtual ~ICageOccupant() = default;
    virtual void OutCage() = 0;
    virtual bool IsInCage() const = 0;
    virtual CallbackList& OutCageAction() = 0;
};
