#pragma once

#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/world/IExplodeObj.h"

// The one explosion of every explosive: a sound, damage to the first few objects found around
// the centre, every one of them thrown away from it, and a pooled effect drawn in front of the
// older ones. Each explosive kind brings only its numbers and the moment it goes off.
class BombBase : public engine::Behaviour, public IExplodeObj {
public:
    const char* TypeName() const override { return "BombBase"; }
    // Field: "canApplyForceLayer", a list of layer names; without it the bomb layers are used.
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    // All layers until creation, when it becomes the bombs' mask unless a template chose one.
    int canApplyForceLayer = engine::Layers::kAllLayers;
    // Set from the start of Explode until the next activation: one explosion per hand-out.
    bool isExplode = false;

    // Shared depth of the newest explosion effect, in tenths below z = 0.
    static inline engine::PerRun<int> explodeLayerByPos{0};
    static inline engine::PerRun<bool> isGetCameraPos{false};
    static inline engine::PerRun<float> cameraZPos{0};

    // Explosions so far in this run, in all and by the exploding class's registered name.
    static inline engine::PerRun<int> explosionCount{0};
    static inline engine::PerRun<std::map<std::string, int>> explosionsByKind;

    // The centre of the area effects of some subclasses; may be absent.
    engine::GameObject* explodePhysicsPos() const { return explodePhysicsPos_.get(); }

    void Awake() override;
    void Start() override {}
    void OnEnable() override;
    virtual void InitComponents();
    virtual void OnActive();
    virtual void SetCanApplyForceLayer();
    virtual void Explode(engine::Vec2 pos, float damageRadius, float force, int blocksAffectedCount,
                         engine::Vec2 dameToBlock, PrefabsExplodeEffectName _effectName,
                         engine::Vec3 _effectScale);
    virtual void PlayExplodeSound();
    void IExplodePhysics(engine::Vec2 pos, float damageRadius, float force, int blocksAffectedCount,
                         engine::Vec2 dameToBlock) override;
    void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName,
                        engine::Vec3 _effectScale) override;
    virtual void disableThis();
    virtual void onDisableEvent();
    void OnDisable() override;

protected:
    // What every trigger of an explosive checks first: it has gone off already, or it met a
    // teleport gate, which moves it instead.
    bool IgnoresContactWith(const engine::GameObject& other) const;
    // Where a teleport gate puts an explosive: `distance` along `axis` from the exit, at z 0.
    void PlaceAfterTeleport(engine::Vec2 exit, engine::Vec3 axis, float distance);

private:
    engine::Ref<engine::GameObject> explodePhysicsPos_;
};
