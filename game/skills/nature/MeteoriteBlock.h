#pragma once

#include "engine/physics/Physics2D.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/nature/BurningProjectile.h"

// The large meteorite: it enters the view from a screen edge on the player's line and flies
// along it, bursting shortly before it reaches something, near the ground, or on contact, into
// a large explosion and a cone of small burning meteorites.
class MeteoriteBlock : public BurningProjectile {
public:
    const char* TypeName() const override { return "MeteoriteBlock"; }
    // Fields of BombBase, and "explodeRaycastLayer", a list of layer names.
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    static inline float damageRadius = 6;
    static inline float forceInBlock = 115;
    static inline int blocksAffectedCount = 4;
    static inline engine::Vec2 dameToBlock{78, 90};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::LavaBlockEffect;
    static inline float lifeTime = 10;
    static inline float timeActiveColliderFromEnable = 0.15f;
    static inline float flySpeed = 70;
    // The burst test waits this long after launch, so the rock is well into the view.
    static inline float burstTestDelay = 0.4f;
    // Below the ground line plus this it bursts whatever the ray sees.
    static inline float burstHeightAboveGround = 6.5f;
    static inline int minChildren = 7;
    static inline int maxChildren = 10;  // inclusive
    // How often a line that gives no entry point is nudged before the drag start is used.
    static constexpr int kMaxEntryNudges = 32;

    int explodeRaycastLayer = engine::Layers::kAllLayers;
    float explodeRaycastDistance = 33;
    float timeActive = 0;
    engine::Vec2 flyDirection;
    engine::RaycastHit2D hit;

    // Launches the rock along the line from `pointA` through `pointB` (world points).
    void SpawnMeteorite(engine::Vec2 pointA, engine::Vec2 pointB);
    // Where the line through A and B enters the view at the camera's default zoom; A is nudged
    // while the line gives no finite point.
    static void GetSpawnPosAtEdgeOfScreen(engine::Vec2& spawnPos, engine::Vec2& pointA,
                                          engine::Vec2 pointB);
    // The same against given view edges.
    static engine::Vec2 EntryPoint(engine::Vec2& pointA, engine::Vec2 pointB, float left,
                                   float right, float top);
    void CallMeteoriteBlockChildren();

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    float ColliderOffSeconds() const override { return timeActiveColliderFromEnable; }
    float LifeSeconds() const override { return lifeTime; }

private:
    void Burst(bool withChildren);
};
