/*
 * Sticks charges to what the player taps and later sets them off one after another. ReleaseSkill
 * turns the tap into a world position, and SetTimeBomb spawns the charge and appends it to
 * bombActiving; the detonate button calls TriggerAll, which starts the ActiveAll routine over that
 * list. setFirstBomb marks that the next charge opens a batch, and inExplodeChain blocks new
 * charges and a second chain until the list has been emptied.
 */
#include "game/skills/military/C4Manager.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/shell/GameManager.h"
#include "game/skills/military/C4Bomb.h"
#include "game/ui/AudioManager.h"
#include "game/ui/TutorialManager.h"
#include "game/world/BlockBase.h"

ENGINE_REGISTER_COMPONENT(C4Manager, "C4Manager")

using engine::GameObject;
using engine::Vec2;

void C4Manager::InitInAwake() {
    layerCanMountBomb = TagAndLayerHolder::GetC4CanSetLayers();
}

void C4Manager::InitInStart() {
    SkillManagerBase::InitInStart();
    if (GameObject* button = FindInterfaceElement("C4SkillButton"))
        c4SkillButton_ = button->GetComponent<engine::Button>();
    if (GameObject* button = FindInterfaceElement("TriggerC4Button")) {
        triggerC4Button_ = button->GetComponent<engine::Button>();
        if (engine::Button* trigger = triggerC4Button_.get())
            trigger->onClick().AddListener([self = engine::Ref<C4Manager>(this)] {
                // The listener holds a Ref and checks it, because the button is a separate object
                // that may outlive this manager.
                if (C4Manager* manager = self.get()) {
                    manager->TriggerAll();
                    manager->ShowTriggerButton(false);
                }
            });
    }
}

void C4Manager::ActiveSkill() {
    // Offered before the base call, so hasActive still shows the state before this activation.
    TutorialManager::OfferFirstUse(kFirstUseKey, hasActive, &TutorialManager::C4BombTutorial);
    SkillManagerBase::ActiveSkill();
}

void C4Manager::ReleaseSkill() {
    if (inExplodeChain) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    Vec2 pointer = engine::Engine::Get().input().PointerPosition();
    SetTimeBomb(camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy());
}

// Switched off with a batch placed: the charges stay and join the next batch.
void C4Manager::OnDisable() {
    ShowTriggerButton(false);
    // The next charge counts as a first one again and brings the button back.
    setFirstBomb = true;
}

void C4Manager::SetTimeBomb(Vec2 pos) {
    std::vector<engine::Collider2D*> found =
        engine::Physics2D::OverlapCircleAll(pos, kMountRadius, layerCanMountBomb);
    // Anything on the mount layers is enough to place a charge, but only an object with a
    // BlockBase becomes its parent; otherwise it stays under the skill holder.
    if (found.empty()) return;
    GameObject* anchor = nullptr;
    for (engine::Collider2D* collider : found)
        if (collider->gameObject()->GetComponent<BlockBase>()) {
            anchor = collider->gameObject();
            break;
        }

    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    GameObject* charge = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::TimeBomb));
    if (!charge) return;
    charge->SetLocalScale({1, 1, 1});
    charge->SetPositionAndRotation({pos.x, pos.y, 0}, {});
    charge->SetActive(true);
    charge->SetParent(pools->skillObjHolder());
    if (anchor) charge->SetParent(anchor);
    bombActiving.emplace_back(charge->GetComponent<C4Bomb>());

    if (!setFirstBomb) return;
    setFirstBomb = false;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::TimeBomb);
    ShowTriggerButton(true);
}

void C4Manager::ShowTriggerButton(bool show) {
    engine::Button* trigger = triggerC4Button_.get();
    if (!trigger) return;
    GameObject* triggerObject = trigger->gameObject();
    if (show) {
        // Laid exactly over the skill's own button, wherever its tab puts it.
        if (engine::Button* skill = c4SkillButton_.get()) {
            auto* from = skill->gameObject()->GetComponent<engine::RectTransform>();
            auto* to = triggerObject->GetComponent<engine::RectTransform>();
            if (from && to) to->SetSizeDelta(from->rect().size());
            triggerObject->SetPosition(skill->gameObject()->position());
        }
    }
    triggerObject->SetActive(show);
}

void C4Manager::TriggerAll() {
    if (inExplodeChain || bombActiving.empty()) return;
    GameManager* host = GameManager::instance();
    if (!host) return;
    // Set only past the guards above: the next charge placed will open a new batch with its own
    // sound and button.
    setFirstBomb = true;
    host->StartRoutine(ActiveAll(this));
    if (AudioManager* audio = AudioManager::instance()) audio->StopSound(audioEnum::TimeBomb);
}

// Three live charges go off at about 0.1, 0.3 and 0.5 s, plus a frame after each blast. The
// manager may be destroyed during a wait, so it is checked again after each one before its list is
// touched.
engine::Routine C4Manager::ActiveAll(engine::Ref<C4Manager> manager) {
    if (!manager) co_return;
    manager->inExplodeChain = true;
    co_await engine::WaitSeconds(kChainStartDelay);
    for (size_t i = 0; manager && i < manager->bombActiving.size(); ++i) {
        C4Bomb* charge = manager->bombActiving[i].get();
        // activeInHierarchy also fails for a charge whose own flag is on but whose block is
        // switched off.
        if (charge && charge->gameObject()->activeInHierarchy()) {
            charge->Trigger();
            co_await engine::WaitSeconds(kChainSpacing);
            co_await engine::NextFrame();
        } else {
            // Its block broke or went with the map: back to the pool, costing only a frame.
            if (charge) charge->disableThis();
            co_await engine::NextFrame();
        }
    }
    if (!manager) co_return;
    manager->bombActiving = {};
    manager->inExplodeChain = false;
}
