/*
 * Flies a small meteorite from a burst point and ends its flight in an explosion, with an even
 * chance of fire. SpawnChildrenMeteorite sets size, place, heading and speed; after that the
 * physics body carries it until OnCollisionEnter2D fires. The contact handler turns the rock,
 * explodes it and may then call BurnAround, which lights objects found on buildingLayer. That mask
 * has to be settled in InitComponents before the first contact.
 */
#include "game/skills/nature/MeteoriteBlockChidren.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/ui/CameraManager.h"
#include "game/world/ObjectBase.h"

ENGINE_REGISTER_COMPONENT(MeteoriteBlockChidren, "MeteoriteBlockChidren")

using engine::Random;
using engine::Vec2;

void MeteoriteBlockChidren::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    BombBase::Read(fields, ctx);
    r.ReadMask("buildingLayer", buildingLayer);
}

void MeteoriteBlockChidren::InitComponents() {
    BurningProjectile::InitComponents();
    // The all-layers value doubles as "not set", so a template that asks for every layer also ends
    // up with the building blocks.
    if (buildingLayer == engine::Layers::kAllLayers)
        buildingLayer = TagAndLayerHolder::GetBuildingBlockLayer();
}

void MeteoriteBlockChidren::SpawnChildrenMeteorite(Vec2 spawnPos, Vec2 direction) {
    float scale = Random::Range(0.85f, 1.5f);
    gameObject()->SetLocalScale({scale, scale, scale});
    StartFlight();
    gameObject()->SetPosition({spawnPos.x, spawnPos.y, 0});
    // The rotation points back along the flight: a rock falling straight down, direction (0, -1),
    // is turned to 90 degrees.
    Vec2 back = -direction;
    gameObject()->SetEulerAngles({0, 0, std::atan2(back.y, back.x) * engine::kRad2Deg});
    if (engine::Rigidbody2D* body = rb2())
        body->SetVelocity(direction.Normalized() * Random::Range(25.0f, 55.0f));
}

void MeteoriteBlockChidren::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || IgnoresContactWith(*collision.gameObject)) return;
    FaceAwayFrom(collision);
    Explode(gameObject()->position().xy(), damageRadius, forceInBlock, blocksAffectedCount,
            dameToBlock, effectName, {1, 1, 1});
    // The integer range gives 0 or 1, hence one burst in two.
    if (Random::Range(0, 2) == 0) BurnAround();
    if (CameraManager* camera = CameraManager::instance()) camera->ShakeByBombingB29();
}

int MeteoriteBlockChidren::BurnAround() {
    engine::GameObject* centre = explodePhysicsPos() ? explodePhysicsPos() : gameObject();
    std::vector<engine::Collider2D*> hits =
        engine::Physics2D::OverlapCircleAll(centre->position().xy(), burnRadius, buildingLayer);
    // With 7 hits and limits of 4 and 5 the walk covers 4 colliders. One without an ObjectBase
    // still uses up its place, so the result can be lower than the walk.
    size_t walk = std::min({hits.size(), size_t(kMostLitAtOnce), size_t(blockAffectedByFire)});
    int lit = 0;
    for (size_t i = 0; i < walk; ++i)
        if (auto* target = hits[i]->gameObject()->GetComponent<ObjectBase>()) {
            target->IStartBurn();
            ++lit;
        }
    return lit;
}
