#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableBlock.h"

// A small machine in a map (a lamp, a screen, a pump) whose moving detail a tap switches on
// and off or shakes. Damage ends the show; most of them then stay where they stand, dead,
// instead of breaking up. None of them cracks visibly or throws debris unless it says so.
class ApplianceBlock : public BlockBase, public IClickableBlock {
public:
    // Drums shake along x only, hard and briefly, as a running machine does.
    static constexpr float kVibrateSeconds = 0.15f;
    static constexpr int kVibrato = 50;
    static constexpr float kVibrateRandomness = 90;

    void InitBrokenParts() override {}
    void InitCrackSprite() override {}
    void OnCrackedEvent() override {}

    // Whether the detail is off for good. Lamps never are: they look at their health instead.
    virtual bool IsSwitchedOff() const { return false; }
    // What the detail shows now, for the state dump.
    virtual void DescribeDetail(nlohmann::ordered_json& out) const = 0;

protected:
    // The first time only: sets `flag` and stops every timed sequence of the block; true if
    // it did, and the caller then hides its detail.
    bool SwitchOff(bool& flag);
    // Shakes `axis` from its rest place; a shake still running is first finished, so that
    // taps in quick succession never walk the drum away.
    void Vibrate(engine::GameObject* axis, float strength);
    void EndVibration();
    bool isVibrating() const { return vibrate_.IsActive(); }

    static void Show(engine::GameObject* part, bool shown);
    static void Toggle(engine::GameObject* part);
    // Whether the part can be seen: it and everything above it are active.
    static bool IsShown(const engine::GameObject* part);
    static std::vector<engine::Ref<engine::GameObject>> ChildrenOf(engine::GameObject* parent);
    static void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& parts, bool shown);
    static int CountShown(const std::vector<engine::Ref<engine::GameObject>>& parts);
    // A one-shot burst of sparks, when effects are on.
    static void PlaySparks(engine::ParticleSystem* sparks);

private:
    engine::Tween vibrate_;
};
