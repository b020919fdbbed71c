/*
 * Runs two idle animations, a routine that lights the buttons in turn and a pair of endless tweens
 * on the bar. Enabling the block starts them unless isStopButtons is set; disabling it puts the
 * bar back at rest. Cracking and breaking both end in StopButtons, which hides the two parts for
 * good.
 */
#include "game/world/ComputerTreeNode.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(ComputerTreeNode, "ComputerTreeNode")

using engine::GameObject;

void ComputerTreeNode::GetAllComponents() {
    ApplianceBlock::GetAllComponents();
    GameObject* self = gameObject();
    buttonParent_ = HelperFuction::FindFirstChildWithName(self, "buttonParent");
    buttons_ = ChildrenOf(buttonParent_.get());
    engineBar_ = HelperFuction::FindFirstChildWithName(self, "engineBar");
    if (GameObject* bar = engineBar_.get()) {
        // The rest pose has to be read before the first tween moves the bar, as RestEngineBar
        // returns to it.
        barRestPosition_ = bar->localPosition();
        barRestScale_ = bar->localScale();
    }
    if (GameObject* sparks = HelperFuction::FindFirstChildWithName(self, "electricEffect"))
        electricEffect_ = sparks->GetComponent<engine::ParticleSystem>();
}

void ComputerTreeNode::OnEnable() {
    ApplianceBlock::OnEnable();
    if (isStopButtons) return;
    StartRoutine(ButtonLightAuto());
    PumpEngineBar();
}

// The bar's tweens outlive a deactivation; it starts again from rest when the block returns.
void ComputerTreeNode::OnDisable() {
    RestEngineBar();
    ApplianceBlock::OnDisable();
}

void ComputerTreeNode::PumpEngineBar() {
    GameObject* bar = engineBar_.get();
    if (!bar) return;
    // One delay serves both tweens, so that position and scale stay in step; a full cycle down and
    // back takes 2.6 s.
    float delay = engine::Random::Range(0.0f, kBarMaxDelay);
    engine::Tweens::LocalMoveY(bar, kBarLocalY, kBarSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delay);
    engine::Tweens::ScaleY(bar, kBarScaleY, kBarSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delay);
}

void ComputerTreeNode::RestEngineBar() {
    GameObject* bar = engineBar_.get();
    if (!bar) return;
    // Killed first, or a running tween could overwrite the pose set next.
    engine::Tweens::KillAll(bar);
    bar->SetLocalPosition(barRestPosition_);
    bar->SetLocalScale(barRestScale_);
}

engine::Routine ComputerTreeNode::ButtonLightAuto() {
    for (;;) {
        ShowAll(buttons_, false);
        for (const auto& button : buttons_) {
            co_await engine::WaitSeconds(kButtonSeconds);
            Show(button.get(), true);
        }
        // Holds the full row for a moment: five buttons are all lit after 0.65 s and go dark at
        // 0.78 s. It also makes the loop wait when there are no buttons, where it would otherwise
        // spin without end.
        co_await engine::WaitSeconds(kButtonSeconds);
    }
}

void ComputerTreeNode::ClickOn() {
    if (isStopButtons) return;
    Toggle(engineBar_.get());
    Toggle(buttonParent_.get());
}

void ComputerTreeNode::OnCrackedEvent() {
    StopButtons();
}

// Sparks, and the show is over even when one blow took all its health at once.
void ComputerTreeNode::OnBrokenEvent() {
    PlaySparks(electricEffect_.get());
    StopButtons();
}

void ComputerTreeNode::StopButtons() {
    if (!SwitchOff(isStopButtons)) return;
    Show(buttonParent_.get(), false);
    if (GameObject* bar = engineBar_.get()) engine::Tweens::KillAll(bar);
    Show(engineBar_.get(), false);
}

void ComputerTreeNode::DescribeDetail(nlohmann::ordered_json& out) const {
    out["shown"] = IsShown(buttonParent_.get());
    out["buttonsLit"] = CountShown(buttons_);
}
