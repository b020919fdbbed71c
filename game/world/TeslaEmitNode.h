#pragma once

#include "engine/core/Object.h"
#include "game/world/ApplianceBlock.h"

// A tesla coil that arcs now and then on its own and throws an arc or two more when tapped.
// At 0 health its arcs die and it stays where it stands, shrunk and grey.
class TeslaEmitNode : public ApplianceBlock {
public:
    static constexpr float kDeadScale = 0.75f;

    const char* TypeName() const override { return "TeslaEmitNode"; }

    void GetAllComponents() override;
    void ClickOn() override;
    void OnBrokenEvent() override;
    void DescribeDetail(nlohmann::ordered_json& out) const override;

private:
    engine::Ref<engine::ParticleSystem> electricEffect_;
};
