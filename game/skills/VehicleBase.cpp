/*
 * Sorts a vehicle's main sprite by its objectIndex, once the base InitIndex has run.
 */
#include "game/skills/VehicleBase.h"

#include "engine/render/SpriteRenderer.h"

void VehicleBase::InitIndex() {
    ObjectBase::InitIndex();
    if (engine::SpriteRenderer* sprite = mainSprite()) sprite->SetSortingOrder(objectIndex);
}
