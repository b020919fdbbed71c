#include "game/skills/nature/TeleportManager.h"

#include "game/frame/PoolManager.h"
#include "game/skills/nature/TeleportGate.h"
#include "game/ui/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(TeleportManager, "TeleportManager")

void TeleportManager::ActiveSkill() {
    TutorialManager::OfferFirstUse(kFirstUseKey, hasActive, &TutorialManager::TeleportGateTutorial);
    SkillManagerBase::ActiveSkill();
}

void TeleportManager::ReleaseSkill() {
    SkillManagerBase::ReleaseSkill();
    engine::Vec2 point = PointerWorldPoint();
    // A waiting entry that a map reset parked is gone; the tap starts a new pair.
    TeleportGate* waiting = currenTeleportGate_.get();
    if (waiting && waiting->gameObject()->activeInHierarchy()) {
        waiting->SetPortOut(point);
        waiting->OpenGate();
        currenTeleportGate_.reset();
        return;
    }
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    engine::GameObject* gate =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::TeleportGate));
    auto* teleportGate = gate ? gate->GetComponent<TeleportGate>() : nullptr;
    if (!teleportGate) return;
    currenTeleportGate_ = teleportGate;
    gate->SetParent(pools->skillObjHolder());
    gate->SetActive(true);
    teleportGate->SetStart();
    teleportGate->SetPortIn(point);
}

// Put away between the two taps: the lone entry shrinks and goes back. The slot is free at
// once, so that a tap while it shrinks starts a new pair instead of opening a dying one.
void TeleportManager::OnDisable() {
    SkillManagerBase::OnDisable();
    TeleportGate* waiting = currenTeleportGate_.get();
    if (!waiting) return;
    currenTeleportGate_.reset();
    waiting->ClosePortIn([gate = engine::Ref<engine::GameObject>(waiting->gameObject())] {
        if (engine::GameObject* g = gate.get()) PoolManager::Despawn(g);
    });
}

void TeleportManager::OnDestroy() {
    SkillManagerBase::OnDestroy();
    if (TeleportGate* waiting = currenTeleportGate_.get()) waiting->CleanPortIn();
}
