/*
 * Runs a vehicle as a root over separate parts. Awake gathers the children's bodies and parts,
 * makes the bodies kinematic or dynamic depending on a cage above, and gives each part a link back
 * to the vehicle. Update then pushes a moving vehicle along, gated by the count its wheels keep
 * through that link, until GetDamage ends the driving and frees the bodies.
 */
#include "game/people/VehicleControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldReader.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/maps/MapManager.h"
#include "game/people/CarPart.h"
#include "game/people/VehicleCage.h"

using engine::GameObject;
using engine::Time;

ENGINE_REGISTER_COMPONENT(VehicleControl, "VehicleControl")

void VehicleControl::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    ObjectBase::Read(fields, ctx);
    r.Read("isMove", isMove);
}

void VehicleControl::Awake() {
    GameObject* self = gameObject();
    childsRb2_.clear();
    // Must be filled before CheckCage, which sets the type of the bodies listed here. A child
    // without a body still gets an empty entry, while childsPart_ skips children that are no part,
    // so indices in the two lists need not match.
    for (size_t i = 0; i < self->childCount(); ++i)
        childsRb2_.emplace_back(self->GetChild(i)->GetComponent<engine::Rigidbody2D>());
    CheckCage();
    childsPart_.clear();
    for (size_t i = 0; i < self->childCount(); ++i) {
        auto* part = self->GetChild(i)->GetComponent<CarPart>();
        if (!part) {
            engine::Log::Error(self->name() + ": child \"" + self->GetChild(i)->name() +
                               "\" is not a vehicle part");
            continue;
        }
        part->parentScript = this;
        childsPart_.emplace_back(part);
    }
    GameObject* body = HelperFuction::FindFirstChildWithName(self, "Body");
    bodyRb2_ = body ? body->GetComponent<engine::Rigidbody2D>() : nullptr;
}

void VehicleControl::OnDestroy() {
    engine::Tweens::KillAll(gameObject());
}

void VehicleControl::CheckCage() {
    GameObject* above = gameObject()->parent();
    if (above && above->GetComponentInParent<VehicleCage>())
        InCage();
    else
        OutCage();
}

void VehicleControl::InCage() {
    isInCage_ = true;
    SetBodiesType(true);
}

void VehicleControl::OutCage() {
    isInCage_ = false;
    SetBodiesType(false);
}

void VehicleControl::SetBodiesType(bool held) {
    for (const auto& rb : childsRb2_)
        if (rb) rb->SetBodyType(held ? engine::BodyType::Kinematic : engine::BodyType::Dynamic);
}

void VehicleControl::Move() {
    driving_ = false;
    if (!isMove) return;
    engine::Rigidbody2D* body = bodyRb2();
    if (!getDamageFirstTime && wheelActiveCount > 1 && Time::time >= startUpTime && body) {
        body->AddForce({moveForce, 0});
        engine::Vec2 v = body->velocity();
        // Caps the sideways speed both ways and leaves falling alone: 18 becomes 15, -18 becomes
        // -15.
        body->SetVelocity({std::clamp(v.x, -limitMoveSpeed, limitMoveSpeed), v.y});
        driving_ = true;
    }
    // At most one contact on the last frame and more than one now is a landing: at time 10 it sets
    // startUpTime to 10.5, and the frames after this one add no force until then.
    if (wheelActiveInLastFrame <= 1 && wheelActiveCount > 1)
        startUpTime = Time::time + kStartUpDelay;
    wheelActiveInLastFrame = wheelActiveCount;
    if (OutsideMapBorders()) gameObject()->SetActive(false);
}

// While a map is being built its borders are hidden and still stand where the last map's
// were; a vehicle is only measured against the borders of its own map.
bool VehicleControl::OutsideMapBorders() const {
    MapManager* map = MapManager::instance();
    GameObject* border = map ? map->rightBorder.get() : nullptr;
    if (!border || !border->activeInHierarchy() || childsPart_.empty() || !childsPart_.front())
        return false;
    // The root has no body to move it, so the first part is measured. With the right border at x =
    // 100, the vehicle is out beyond 120 and still in at exactly 120.
    float x = childsPart_.front()->gameObject()->position().x;
    return x < MapManager::leftBorderPos.x - kBorderMargin ||
           x > MapManager::rightBorderPos.x + kBorderMargin;
}

void VehicleControl::GetDamage() {
    if (getDamageFirstTime) return;
    // Set before the parts burn, so a call that comes back here from a burning part returns at
    // once.
    getDamageFirstTime = true;
    for (const auto& part : childsPart_)
        if (part) part->IStartBurn();
    // Bodies are freed and isInCage_ cleared before the callbacks run, so a listener finds the
    // vehicle already out.
    OutCage();
    outCageAction.Raise();
}
