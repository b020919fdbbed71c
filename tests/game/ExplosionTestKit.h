#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/BombBase.h"
#include "game/world/ObjectBase.h"
#include "tests/game/TemplateWorld.h"

namespace explosion_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// An object that remembers every hit it took.
class Target : public ObjectBase {
public:
    void Damage(float _dame) override {
        hits.push_back(_dame);
        ObjectBase::Damage(_dame);
    }
    std::vector<float> hits;
};

// The built assets, the play scene's pool manager, effects on, a seeded random and the
// explosion's shared counters as at the start of a run.
class ExplosionWorld : public TemplateWorld {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ExplosionWorld() {
        engine::Random::Seed(11);
        GameManager::SetEffectIsOn(true);
        GameObject* manager = GameObject::Create("PoolManager");
        for (const char* holder : {"effectHolder", "skillObjHolder", "breakPartHolder"})
            GameObject::Create(holder, manager);
        pools = manager->AddComponent<PoolManager>();
    }
    ~ExplosionWorld() override { GameManager::SetEffectIsOn(true); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    // A weightless small box on a damageable layer; a Target unless `damageable` is false.
    GameObject* Box(Vec2 at, bool damageable = true, const char* layer = "building1") {
        GameObject* g = GameObject::Create(damageable ? "target" : "plain");
        g->SetActive(false);  // wakes once its parts are all there
        g->SetLayer(engine::Layers::NameToLayer(layer));
        g->SetPosition({at, 0});
        g->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
        if (damageable) g->AddComponent<Target>()->maxHealth = 1000;
        g->SetActive(true);
        return g;
    }

    // A bomb not taken from a pool: exploding destroys it.
    BombBase* Bomb(Vec2 at = {}) {
        GameObject* g = GameObject::Create("bomb");
        g->SetPosition({at, 0});
        return g->AddComponent<BombBase>();
    }

    PoolManager* pools = nullptr;
};

}  // namespace explosion_test
