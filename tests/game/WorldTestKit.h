/*
 * Writes a scratch tree of JSON templates and small pictures, points the engine at it, and gives
 * tests a fixture with a running engine, pools and fire. The tree is built once, the first time
 * the root is asked for, and later tests share it. The fixture holds the asset switch ahead of the
 * engine, so the root is already in place when the engine starts and changes back after the engine
 * is gone. Layers, the collision matrix and the effect and fire switches are process-wide, so the
 * fixture sets them before each test and resets them afterwards. A test then places blocks by
 * template path and moves time on in fixed frames.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Instantiate.h"
#include "engine/store/DataFolder.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/world/BlockBase.h"
#include "game/world/BurningObjectManager.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/ProjectSettingsFile.h"

namespace world_test {

using engine::GameObject;
using engine::Json;
using engine::Vec2;
using engine::Vec3;

// Small stand-ins for the game's templates and sprite sheets, written once per test run into
// a scratch asset root, with a scratch data folder for the settings store. Tuning values here
// are the tests' own.
class WorldAssets {
public:
    // The scratch tree's asset root, written on first use, when the data folder is also set.
    static std::string Root() {
        // Built on the first call and kept until the process ends, so the files are written once.
        // A test that changed a file in this tree would change it for the tests that run after it.
        static WorldAssets assets;
        return assets.dir_ / "assets";
    }

    // A block of `kind` with `positions` debris positions stacked along its height.
    static Json Block(const std::string& kind, float maxHealth, Vec2 size, int positions,
                      float factor = 2, bool joint = true) {
        Json positionsJson = Json::array();
        // Each part sits in the middle of an equal slice of the height, measured from the block's
        // centre. With height 4 and three positions the offsets are about -1.33, 0 and 1.33, with
        // rotations of 0, 30 and 60.
        for (int i = 0; i < positions; ++i)
            positionsJson.push_back(
                {{"name", "part" + std::to_string(i)},
                 {"position", {0, size.y * ((i + 0.5f) / float(positions) - 0.5f)}},
                 {"rotation", 30 * i}});
        // nlohmann reads a braced list as an object when every element is a pair led by a string,
        // and as an array otherwise. The depth of the braces therefore decides the shape of the
        // tree.
        Json components = {{{"type", "BlockBase"},
                            {"ID", kind},
                            {"maxHealth", maxHealth},
                            {"factorCollisionDamager", factor}},
                           {{"type", "Rigidbody2D"}, {"mass", 2}},
                           {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}};
        if (joint) components.push_back({{"type", "FixedJoint2D"}});
        Json children = {{{"name", "mainSprite"},
                          {"components",
                           {{{"type", "SpriteRenderer"}, {"sprite", "Texture/Building/" + kind}}}}},
                         {{"name", "burnEffectPos"}},
                         {{"name", "vinesHolderPos"}}};
        // With no positions the holder child is left out altogether instead of being added empty,
        // as for StoneWall and Glass.
        if (positions > 0)
            children.push_back({{"name", "breakHolderPos"}, {"children", positionsJson}});
        return {{"layer", "building1"}, {"components", components}, {"children", children}};
    }

private:
    WorldAssets() {
        // Unlike the asset root, the data folder is not put back by UseWorldAssets, so it stays on
        // the scratch tree for the rest of the process.
        engine::DataFolder::Set(dir_ / "data");
        // All of these get the same grey picture, so tests can tell sprites apart by name but not
        // by pixels. Brick, stone and the turquoise container have a cracked picture here, and
        // Glass has none.
        for (const char* sprite :
             {"Texture/Building/BrickWall", "Texture/Building/crackedBrickWall",
              "Texture/Building/StoneWall", "Texture/Building/crackedStoneWall",
              "Texture/Building/Glass", "SingleResource/GreenTruck/GreenTruckBody",
              "SingleResource/PurpleTruck/PurpleTruckBody",
              "SingleResource/TurquoiseTruck/crackedTurquoiseContainer",
              "Texture/Building/TurquoiseContainer"})
            Png(sprite);

        // The brick wall has three debris positions, while the three blocks after it have none and
        // so get no breakHolderPos. Glass also passes 1 for the collision factor in place of the
        // default 2.
        Template("Blocks/BrickWall", Block("BrickWall", 100, {0.64f, 4}, 3));
        Template("Blocks/StoneWall", Block("StoneWall", 100, {0.64f, 4}, 0));
        Template("Blocks/Glass", Block("Glass", 25, {0.35f, 4}, 0, 1));
        Template("Blocks/TurquoiseContainer", Block("TurquoiseContainer", 600, {14.6f, 6.8f}, 0));
        // Falls apart on a hard landing.
        Template("Blocks/FragileBrickWall", Block("BrickWall", 6, {0.64f, 4}, 3, 1));

        // The six parts share one tree and differ just in their path.
        for (const char* part : {"BrickPart1", "BrickPart2", "BrickPart3", "BrickFakePart1",
                                 "BrickFakePart2", "BrickFakePart3"})
            Template(std::string("BuildingObject/BrokenParts/") + part, Debris("BrockenPart"));
        Json gas = Debris("GasPart");
        // Index 0 is the GasPart component because Debris puts the component it is given first.
        // Reordering the list in Debris would attach the layers to the wrong component.
        gas["components"][0]["canBurnLayer"] = {"building1", "building2", "decorate"};
        Template("BuildingObject/BrokenParts/GasPart1", gas);

        for (const char* effect : {"DirtFromBuildingBreak1", "DirtFromBuildingBreak2",
                                   "DirtFromBuildingBreak3", "VinesEffect"})
            Template(std::string("Effects/") + effect, OneShotEffect());
        // This effect loops and carries no ParticleDesSpawn, unlike the one-shot effects above, so
        // nothing in the template itself ends it.
        Template("Effects/FireBurnBuilding", {{"components",
                                               {{{"type", "ParticleSystem"},
                                                 {"looping", true},
                                                 {"emission", {{"rateOverTime", 30}}}}}}});
        // The play scene's pool manager and nothing else.
        Template("Scenes/PoolsOnly", {{"roots",
                                       {{{"name", "PoolManager"},
                                         {"components", {{{"type", "PoolManager"}}}},
                                         {"children",
                                          {{{"name", "effectHolder"}},
                                           {{"name", "skillObjHolder"}},
                                           {{"name", "breakPartHolder"}}}}}}}});
        // Borrows the Glass picture, as no picture of its own is written for it.
        Template("Object/Vines", {{"components",
                                   {{{"type", "SpriteRenderer"},
                                     {"sprite", "Texture/Building/Glass"},
                                     {"drawMode", "tiled"}}}}});
    }

    static Json Debris(const char* component) {
        // The given component must stay first, because the gas template reaches it by index. The
        // looping trail is a child, so it is a separate object from the body that carries the
        // collider.
        return {{"layer", "shards1"},
                {"components",
                 {{{"type", component}},
                  {{"type", "Rigidbody2D"}, {"mass", 0.3}},
                  {{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}}}},
                {"children",
                 {{{"name", "duskTrail"},
                   {"components",
                    {{{"type", "ParticleSystem"},
                      {"looping", true},
                      {"emission", {{"rateOverTime", 20}}}}}}}}}};
    }

    static Json OneShotEffect() {
        // The rate is zero, so all five particles come from the burst at time 0. They live 0.3,
        // which is longer than the 0.2 duration, so the effect is still visible after the system
        // has stopped emitting.
        return {{"components",
                 {{{"type", "ParticleSystem"},
                   {"duration", 0.2},
                   {"looping", false},
                   {"startLifetime", 0.3},
                   {"emission", {{"rateOverTime", 0}, {"bursts", {{{"time", 0}, {"count", 5}}}}}}},
                  {{"type", "ParticleDesSpawn"}}}}};
    }

    void Template(const std::string& path, const Json& tree) const {
        // The path is the one a test hands to Instantiate. The assets folder and the extension are
        // added here, so callers must leave both out.
        dir_.Write("assets/" + path + ".json", tree.dump());
    }

    void Png(const std::string& path) const {
        std::filesystem::path file = dir_.path() / ("assets/" + path + ".png");
        // Saving a PNG does not create folders, so the parents have to exist first.
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 32, 32, SDL_PIXELFORMAT_RGBA32);
        // On a little-endian machine this format keeps alpha in the top byte, so the value is an
        // opaque mid grey.
        SDL_FillRect(s, nullptr, 0xFF808080u);
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }

    ScratchDir dir_;
};

// Uses the scratch assets while it lives. The sprite library keys folders by name, so it is
// emptied on the way in and out, and the previous root comes back afterwards.
class UseWorldAssets {
public:
    // The old root is read in the initialiser, before the body replaces it; reading it later would
    // save the scratch root instead. The first object of this class also triggers the writing of
    // the tree.
    UseWorldAssets() : previous_(engine::AssetRoot::Get()) {
        engine::AssetRoot::Set(WorldAssets::Root());
        engine::Sprites::Reset();
    }
    ~UseWorldAssets() {
        engine::Sprites::Reset();
        engine::AssetRoot::Set(previous_);
    }
    // A copy would empty the sprite library and restore the root a second time, possibly while the
    // other object is still in use.
    UseWorldAssets(const UseWorldAssets&) = delete;
    UseWorldAssets& operator=(const UseWorldAssets&) = delete;

private:
    std::string previous_;
};

// A real engine with the project's layers and collision matrix, the pool and fire managers of
// the play scene, effects and fire switched on, and a seeded game random.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    WorldTest() {
        // Layers are loaded before any object is made, because Ground and the templates name their
        // layers by string.
        engine::LoadProjectSettings(ReadProjectSettings());
        // A fixed seed starts each test from the same random sequence, whatever ran before it. The
        // rate limits are static as well and are cleared for the same reason.
        engine::Random::Seed(7);
        BlockBase::ResetRateLimits();
        GameManager::SetEffectIsOn(true);
        GameManager::SetFireIsOn(true);

        // The holders are created first, so they are already children of the manager when the
        // PoolManager component is added.
        GameObject* manager = GameObject::Create("PoolManager");
        for (const char* holder : {"effectHolder", "skillObjHolder", "breakPartHolder"})
            GameObject::Create(holder, manager);
        pools = manager->AddComponent<PoolManager>();
        fire = GameObject::Create("BurningObjectManager")->AddComponent<BurningObjectManager>();
    }
    // The body runs before the members are destroyed, so the engine is still alive here. It goes
    // next, and the assets go last.
    ~WorldTest() override {
        // A test may have turned either switch off, and both outlive the fixture.
        GameManager::SetEffectIsOn(true);
        GameManager::SetFireIsOn(true);
        engine::Layers::Reset();
        engine::LayerCollisionMatrix::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Rounds to the nearest frame, so half a second is 30 frames even if the division lands just
    // under 30. Plain truncation could lose one.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    GameObject* Ground() {
        GameObject* g = GameObject::Create("ground");
        g->SetLayer(engine::Layers::NameToLayer("ground"));
        // The box is 1 high and centred half a unit down, so its top lies at height 0. It reaches
        // from -100 to 100 sideways.
        g->SetPosition({0, -0.5f, 0});
        g->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});
        return g;
    }

    // A block from its template, standing at `at` (its centre).
    BlockBase* Place(const std::string& path, Vec2 at, GameObject* parent = nullptr) {
        GameObject* g = engine::Instantiate(path, Vec3(at, 0), {}, parent);
        // Gives null when the template could not be instantiated or its root has no BlockBase, so
        // a test should check the result before using it.
        return g ? g->GetComponent<BlockBase>() : nullptr;
    }

    // Active children of a holder: what is in use there.
    static int ActiveChildren(GameObject* holder) {
        int n = 0;
        // The flag adds as 0 or 1. Just the direct children are counted, and the holder must not
        // be null.
        for (size_t i = 0; i < holder->childCount(); ++i) n += holder->GetChild(i)->activeSelf();
        return n;
    }

    UseWorldAssets assets;  // outlives the engine, whose renderers hold sprites
    engine::Engine engine;
    // Both pointers are borrowed from components on objects made in the constructor, and the
    // fixture does not delete them.
    PoolManager* pools = nullptr;
    BurningObjectManager* fire = nullptr;
};

}  // namespace world_test
