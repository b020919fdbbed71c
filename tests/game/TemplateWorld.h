/*
 * Gives a test a play world over real assets by changing process-wide state: the asset root, the
 * resource cache, the sorting layers, the physics layers and the collision matrix. The constructor
 * sets these up before the test body runs, and the destructor puts the old root back and resets
 * the rest, so a later test does not inherit them. In between, a test can lay the ground strip and
 * advance the world by whole fixed steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "tests/game/ProjectSettingsFile.h"

#ifndef BORVALE_TEST_ASSET_DIR
#define BORVALE_TEST_ASSET_DIR "assets"
#endif

// A play world over the built assets (generated templates and sprites included), with the
// project's layers and collision matrix.
class TemplateWorld : public ::testing::Test {
protected:
    static constexpr float kGroundY = -27.48f;

    TemplateWorld() {
        const char* dir = std::getenv("BORVALE_ASSETS");
        previousRoot_ = engine::AssetRoot::Get();
        engine::AssetRoot::Set(dir ? dir : BORVALE_TEST_ASSET_DIR);
        // Cleared after the root changes, so that resources cached under the previous root are not
        // handed out for this one.
        engine::Resources::ClearCache();
        const nlohmann::json settings = ReadProjectSettings();
        engine::LoadProjectSettings(settings);
        engine::SortingLayers::Read(settings.value("sortingLayers", nlohmann::json::array()));
    }
    ~TemplateWorld() override {
        engine::Sprites::Reset();
        engine::Resources::ClearCache();
        engine::AssetRoot::Set(previousRoot_);
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
    }

    void Seconds(float s) {
        // Adding 0.5 before the cast rounds to the nearest whole step: with a step of 0.02, 0.045
        // s gives 2.25 + 0.5 = 2.75, so 2 frames. Less than half a step runs none.
        int steps = static_cast<int>(s / engine::Time::fixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) engine.Frame(engine::Time::fixedDeltaTime);
    }

    // A static strip with its top at the ground line, as the play scene's ground.
    engine::GameObject* Ground() {
        engine::GameObject* g = engine::GameObject::Create("ground");
        g->SetLayer(engine::Layers::NameToLayer("ground"));
        g->SetTag("ground");
        // The centre lies 5 below the ground line, half the box's height of 10, which brings the
        // top to kGroundY.
        g->SetPosition({0, kGroundY - 5, 0});
        g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Static);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({700, 10});
        return g;
    }

    // As a member it exists before the constructor body runs and outlives the destructor body, so
    // the resets there still have an engine.
    engine::Engine engine;

private:
    std::string previousRoot_;
};
