/*
 * Drives a screen's text on two levels: a routine shows the lines one after another, while taps
 * and damage show or hide their parent. The two don't disturb each other, so a tap hides the text
 * without losing its place in the printing. The flag isTurnOffScreen bars both taps and a new
 * routine on enabling.
 */
#include "game/world/TextScreenBlock.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/HelperFuction.h"

using engine::GameObject;
using engine::Random;

void TextScreenBlock::GetAllComponents() {
    ApplianceBlock::GetAllComponents();
    GameObject* self = gameObject();
    textOnScreenParent_ = HelperFuction::FindFirstChildWithName(self, "textOnScreenParent");
    textOnScreen_ = ChildrenOf(textOnScreenParent_.get());
    ShowAll(textOnScreen_, false);
    if (GameObject* sparks = HelperFuction::FindFirstChildWithName(self, "electricEffect"))
        electricEffect_ = sparks->GetComponent<engine::ParticleSystem>();
}

void TextScreenBlock::OnEnable() {
    ApplianceBlock::OnEnable();
    if (!isTurnOffScreen) StartRoutine(TextEffectAuto());
}

// The random first wait keeps screens enabled together from printing in step. The pauses stand
// outside the loop over the lines, so a screen with no lines still yields each round. Ten lines
// take 10 * 0.15 = 1.5 seconds to print.
engine::Routine TextScreenBlock::TextEffectAuto() {
    Show(textOnScreenParent_.get(), true);
    co_await engine::WaitSeconds(Random::Range(kMinPause, kMaxPause));
    for (;;) {
        ShowAll(textOnScreen_, false);
        co_await engine::WaitSeconds(Random::Range(kMinPause, kMaxPause));
        for (const auto& line : textOnScreen_) {
            co_await engine::WaitSeconds(kLineSeconds);
            Show(line.get(), true);
        }
        co_await engine::WaitSeconds(Random::Range(kMinReadSeconds, kMaxReadSeconds));
    }
}

void TextScreenBlock::ClickOn() {
    if (!isTurnOffScreen) Toggle(textOnScreenParent_.get());
}

void TextScreenBlock::OnCrackedEvent() {
    TurnOffScreen();
}

void TextScreenBlock::OnBrokenEvent() {
    PlaySparks(electricEffect_.get());
    TurnOffScreen();
}

void TextScreenBlock::TurnOffScreen() {
    if (SwitchOff(isTurnOffScreen)) Show(textOnScreenParent_.get(), false);
}

void TextScreenBlock::DescribeDetail(nlohmann::ordered_json& out) const {
    out["shown"] = IsShown(textOnScreenParent_.get());
    out["lines"] = CountShown(textOnScreen_);
}
