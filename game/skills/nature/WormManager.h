#pragma once

#include <vector>

#include "engine/resources/ObjectTemplate.h"
#include "game/skills/SkillManagerBase.h"

// The worm skill: a tap (at most one every 0.5 s) makes a new giant worm that bursts out of the
// ground under the tapped point. Worms are made from their template, not pooled; a map load
// or the end of this manager removes them.
class WormManager : public SkillManagerBase<WormManager> {
public:
    const char* TypeName() const override { return "WormManager"; }

    static constexpr float kTapInterval = 0.5f;

    float lastTimeClick = 0;
    engine::ObjectTemplate wormPrefabs;
    // Every worm made; entries stay when a worm removes itself.
    std::vector<engine::Ref<engine::GameObject>> wormActive;

    void ReleaseSkill() override;
    void CallWorm();
    void OnDestroy() override;

protected:
    void InitInAwake() override;
};
