#pragma once

#include "engine/core/Math.h"

class ObjectBase;

// The blast of a gas bottle or a petrol can. Each bottle and can has its own numbers; the
// rule is the same.

// Damages by a value drawn from `damage`, sets alight and throws `force` units a second away
// from `pos` at most `count` objects, other than `self`, that have colliders on `layers`
// within `radius`, in the order the physics finds them.
void FuelBlastPhysics(const ObjectBase* self, engine::Vec2 pos, float radius, float force,
                      int count, engine::Vec2 damage, int layers);
// What one fire tick does to a bottle or can of `maxHealth`: at least nine tenths of it, so
// the first tick nearly always blows it up.
float FuelFireDamage(float maxHealth);
// The fireball at `pos`, while effects are switched on.
void FuelBlastEffect(engine::Vec2 pos);
