#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/BaseSingleton.h"

class ObjectBase;

// Drives every fire of the map at a fixed pace, however much is burning: one burning object
// takes a fire tick every 3/n seconds (so each about every 3 s), and one object that may still
// spread fire is asked to ignite a neighbour every 0.2 s.
class BurningObjectManager : public BaseSingleton<BurningObjectManager> {
public:
    static constexpr float timeDelayBurning = 3.0f;
    static constexpr float delayFireSpearWail1 = 0.2f;
    static constexpr float delayFireSpearWail2 = 0.8f;

    const char* TypeName() const override { return "BurningObjectManager"; }

    void AddObjectBurning(ObjectBase* objectBase);
    void AddObjectSprearFire(ObjectBase* objectBase);
    // Takes the object (one entry) off both lists; an empty burning list stops the ticking.
    void RemoveObjectBurning(ObjectBase* objectBase);

    const std::vector<engine::Ref<ObjectBase>>& objectsBurning() const { return objectsBurning_; }
    const std::vector<engine::Ref<ObjectBase>>& objectsSpearFire() const {
        return objectsSpearFire_;
    }

    int tempObjectSpearFireIndex = 0;
    int tempObjectBurningIndex = 0;

protected:
    void InitOnStartFuction() override;

private:
    engine::Routine FireSpearAuto();
    engine::Routine BurningObjectAuto();

    std::vector<engine::Ref<ObjectBase>> objectsBurning_;
    std::vector<engine::Ref<ObjectBase>> objectsSpearFire_;
    engine::RoutineHandle burningRoutine_;
};
