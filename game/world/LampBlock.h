#pragma once

#include "engine/core/Object.h"
#include "game/world/ApplianceBlock.h"

// A glow that a tap switches on and off for as long as the block has health. It goes out
// when the block cracks (a tap lights it again) and for good at 0 health, when the block
// stays where it hangs.
class LampBlock : public ApplianceBlock {
public:
    void GetAllComponents() override;
    void ClickOn() override;
    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
    void ICreateVines() override;
    void DescribeDetail(nlohmann::ordered_json& out) const override;

    engine::GameObject* lightT() const { return lightT_.get(); }

protected:
    // The glow's child name in the template.
    virtual const char* LightName() const = 0;
    // Whether the first vines to reach the lamp put its light out.
    virtual bool IsPutOutByVines() const { return false; }

private:
    engine::Ref<engine::GameObject> lightT_;
};
