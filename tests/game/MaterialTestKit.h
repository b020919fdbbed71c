#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/world/BlockBase.h"
#include "game/world/BurningObjectManager.h"
#include "tests/game/TemplateWorld.h"

namespace material_test {

using engine::GameObject;
using engine::Json;
using engine::Vec2;
using engine::Vec3;

// What a block would have played, in order.
class SoundLog {
public:
    virtual ~SoundLog() = default;
    std::vector<audioEnum> heard;
};

// A block class that keeps its sounds instead of playing them.
template <class T>
class Heard : public T, public SoundLog {
public:
    void PlayBlockSound(audioEnum sound) override { heard.push_back(sound); }
};

// The play world over the built assets, with the pool and fire managers of the play scene,
// effects and fire switched on and a seeded game random. Blocks are built from their real
// templates with their class swapped for its listening twin ("Heard" + class, registered by
// the test files).
class MaterialWorld : public TemplateWorld {
protected:
    MaterialWorld() {
        engine::Random::Seed(11);
        BlockBase::ResetRateLimits();
        GameManager::SetEffectIsOn(true);
        GameManager::SetFireIsOn(true);
        GameObject* manager = GameObject::Create("PoolManager");
        for (const char* holder : {"effectHolder", "skillObjHolder", "breakPartHolder"})
            GameObject::Create(holder, manager);
        pools = manager->AddComponent<PoolManager>();
        fire = GameObject::Create("BurningObjectManager")->AddComponent<BurningObjectManager>();
    }
    ~MaterialWorld() override {
        GameManager::SetEffectIsOn(true);
        GameManager::SetFireIsOn(true);
    }

    // The block of `kind` at `at`, of its template's class or of `asClass`.
    BlockBase* Place(const std::string& kind, Vec2 at, const std::string& asClass = {}) {
        const std::string path = "Blocks/" + kind;
        auto text = engine::Resources::Text(path);
        if (!text) {
            ADD_FAILURE() << "no template " << path;
            return nullptr;
        }
        Json tree = Json::parse(*text);
        Json& block = tree["components"][0];
        block["type"] = "Heard" + (asClass.empty() ? block["type"].get<std::string>() : asClass);
        templates_.push_back(engine::ObjectTemplate::FromJson(tree, path));
        GameObject* g = engine::Instantiate(templates_.back(), Vec3(at, 0), {});
        return g ? g->GetComponent<BlockBase>() : nullptr;
    }

    // The block's sounds so far, by name, the two steel rings both as "SteelHit".
    static std::string Sounds(BlockBase* block) {
        auto* log = dynamic_cast<SoundLog*>(block);
        if (!log) return "<not listening>";
        std::string names;
        for (audioEnum sound : log->heard) {
            if (!names.empty()) names += ' ';
            names += SoundName(sound);
        }
        return names;
    }
    static std::string SoundName(audioEnum sound) {
        static const std::map<audioEnum, std::string> names = {
            {audioEnum::BricksBrokenHit, "BricksBrokenHit"},
            {audioEnum::GlassBrokenHit, "GlassBrokenHit"},
            {audioEnum::WoodFalling, "WoodFalling"},
            {audioEnum::SteelHit1, "SteelHit"},
            {audioEnum::SteelHit2, "SteelHit"},
            {audioEnum::OilExplode, "OilExplode"}};
        auto it = names.find(sound);
        return it != names.end() ? it->second : "sound" + std::to_string(int(sound));
    }

    static std::string SpriteName(BlockBase* block) {
        auto* renderer = block->mainSprite();
        const engine::Sprite* s = renderer ? renderer->sprite() : nullptr;
        return s ? s->name() : "<none>";
    }

    // Active copies of the fuel fireball under the effect holder.
    int Fireballs() const {
        int n = 0;
        GameObject* holder = pools->effectHolder();
        for (size_t i = 0; i < holder->childCount(); ++i) {
            GameObject* effect = holder->GetChild(i);
            n += effect->activeSelf() && effect->name().starts_with("PetroDetructionEffect");
        }
        return n;
    }

    PoolManager* pools = nullptr;
    BurningObjectManager* fire = nullptr;

private:
    std::vector<engine::ObjectTemplate> templates_;
};

}  // namespace material_test
