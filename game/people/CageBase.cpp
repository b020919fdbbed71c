#include "game/people/CageBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/people/ICageOccupant.h"

using engine::GameObject;

std::vector<ICageOccupant*> CageBase::occupants() const {
    std::vector<ICageOccupant*> out;
    for (const auto& o : occupants_)
        if (ICageOccupant* occupant = o.get()) out.push_back(occupant);
    return out;
}

void CageBase::Start() {
    InitComponent();
    if (!supports_.empty()) StartRoutine(CheckBuildingBlockAwake());
}

void CageBase::InitComponent() {
    GameObject* self = gameObject();
    if (GameObject* holder = HelperFuction::FindFirstChildWithName(self, holderName()))
        for (ICageOccupant* occupant : FindOccupants(*holder))
            occupants_.emplace_back(occupant, dynamic_cast<engine::Object*>(occupant));
    wallOfCage_ = HelperFuction::FindFirstChildWithName(self, "wallOfCage");

    std::vector<engine::Collider2D*> under;
    if (GameObject* wall = wallOfCage_.get())
        if (auto* collider = wall->GetComponent<engine::Collider2D>())
            under = engine::Physics2D::OverlapCollider(*collider,
                                                       TagAndLayerHolder::GetBuildingBlockLayer());
    if (under.empty()) {
        // Standing on nothing, the cage holds nobody.
        HideCage();
        return;
    }
    // The first occupant to leave on its own takes the wall away for everyone.
    for (const auto& o : occupants_)
        o->OutCageAction().Add([cage = engine::Ref<CageBase>(this)] {
            if (CageBase* c = cage.get()) c->HideCage();
        });
    for (engine::Collider2D* c : under)
        if (engine::Rigidbody2D* body = c->attachedRigidbody()) supports_.emplace_back(body);
}

// Caged occupants stand on the wall's floor and pass through blocks, so with the wall gone
// nobody may stay caged: they would fall through the building.
void CageBase::HideCage() {
    if (isHideCage) return;
    isHideCage = true;
    if (GameObject* wall = wallOfCage_.get()) wall->SetActive(false);
    for (ICageOccupant* occupant : occupants()) occupant->OutCage();
}

engine::Routine CageBase::CheckBuildingBlockAwake() {
    if (supports_.empty()) co_return;
    co_await engine::WaitSeconds(engine::Random::Range(0.0f, kMaxFirstLookDelay));
    for (size_t k = 1; !isHideCage; ++k) {
        engine::Rigidbody2D* body = supports_[k % supports_.size()].get();
        // A support destroyed before it moved leaves its cage closed.
        if (!body) co_return;
        if (body->IsAwake()) {
            HideCage();
            co_return;
        }
        co_await engine::WaitSeconds(kSupportLookInterval);
    }
}
