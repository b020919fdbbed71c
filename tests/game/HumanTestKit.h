#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/frame/HelperFuction.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanPart.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/ProjectSettingsFile.h"

#ifndef BORVALE_TEST_ASSET_DIR
#define BORVALE_TEST_ASSET_DIR "assets"
#endif

namespace human_test {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The game's own human template on floors of our making, with the project's layers.
class HumanTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Where the template's feet are, below its root.
    static constexpr float kSoleDrop = 2.30f;

    HumanTest() : previousRoot_(engine::AssetRoot::Get()) {
        const char* dir = std::getenv("BORVALE_ASSETS");
        engine::AssetRoot::Set(dir ? dir : BORVALE_TEST_ASSET_DIR);
        engine::Resources::ClearCache();
        engine::Sprites::Reset();
        engine::LoadProjectSettings(ReadProjectSettings());
        engine::Random::Seed(11);
    }
    ~HumanTest() override {
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
        engine::Resources::ClearCache();
        engine::Sprites::Reset();
        engine::AssetRoot::Set(previousRoot_);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // A static slab on `layer` whose top edge runs through `top` at `angleDeg`.
    GameObject* Floor(Vec2 top, float width, float angleDeg = 0, const char* layer = "building1") {
        GameObject* g = GameObject::Create("floor");
        g->SetLayer(engine::Layers::NameToLayer(layer));
        const float rad = angleDeg * 3.14159265f / 180;
        g->SetPositionAndRotation({top.x + 0.5f * std::sin(rad), top.y - 0.5f * std::cos(rad), 0},
                                  engine::Quat::Euler(0, 0, angleDeg));
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::BodyType::Static);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({width, 1});
        return g;
    }

    // A wall standing on y = floorY with its near face at x.
    GameObject* Wall(float x, float floorY, const char* layer = "building1") {
        GameObject* g = GameObject::Create("wall");
        g->SetLayer(engine::Layers::NameToLayer(layer));
        g->SetPosition({x + 0.32f, floorY + 2, 0});
        g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Static);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.64f, 4});
        return g;
    }

    // A human from the game's template with its feet at `feet`.
    HumanControl* Spawn(Vec2 feet, GameObject* parent = nullptr) {
        GameObject* g =
            engine::Instantiate("Human/Human", Vec3{feet.x, feet.y + kSoleDrop, 0}, {}, parent);
        return g ? g->GetComponent<HumanControl>() : nullptr;
    }

    static GameObject* Limb(HumanControl* h, const char* name) {
        return HelperFuction::FindFirstChildWithName(h->gameObject(), name);
    }
    static HumanPart* Part(HumanControl* h, const char* name) {
        GameObject* g = Limb(h, name);
        return g ? g->GetComponent<HumanPart>() : nullptr;
    }
    static Vec2 HeadAt(HumanControl* h) { return h->gameObject()->position().xy(); }
    static Vec2 HipsAt(HumanControl* h) { return Limb(h, "Low_Body")->position().xy(); }
    // Head above the hips by most of the standing height.
    static bool Upright(HumanControl* h) { return HeadAt(h).y - HipsAt(h).y > 0.8f; }

    // Moves to a scratch asset root holding the game's human template, for tests that add
    // assets of their own.
    const ScratchDir& ScratchRoot() {
        scratch_ = std::make_unique<ScratchDir>();
        std::filesystem::create_directories(scratch_->path() / "assets/Human");
        std::filesystem::copy_file(engine::AssetRoot::Path("Human/Human.json"),
                                   scratch_->path() / "assets/Human/Human.json");
        engine::AssetRoot::Set(*scratch_ / "assets");
        engine::Resources::ClearCache();
        engine::Sprites::Reset();
        return *scratch_;
    }

    std::unique_ptr<ScratchDir> scratch_;  // outlives the engine, whose renderers hold sprites
    engine::Engine engine;

private:
    std::string previousRoot_;
};

}  // namespace human_test
