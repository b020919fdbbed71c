#pragma once

#include "engine/core/Object.h"
#include "game/skills/SkillManagerBase.h"

class TeleportGate;

// The teleport gates: the first tap places an entry port, the second the exit, and the pair
// opens. Open pairs stay for the rest of the map; an entry left without its exit when the
// skill is put away shrinks and goes back to its pool.
class TeleportManager : public SkillManagerBase<TeleportManager> {
public:
    const char* TypeName() const override { return "TeleportManager"; }

    static constexpr const char* kFirstUseKey = "TeleportActiveFirstTime";

    void ActiveSkill() override;
    void ReleaseSkill() override;
    void OnDisable() override;
    void OnDestroy() override;

    TeleportGate* currenTeleportGate() const { return currenTeleportGate_.get(); }

private:
    engine::Ref<TeleportGate> currenTeleportGate_;
};
