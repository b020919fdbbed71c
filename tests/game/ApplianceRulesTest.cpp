#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/shell/GameManager.h"
#include "game/world/ApplianceBlock.h"
#include "game/world/BurningObjectManager.h"
#include "tests/game/TemplateWorld.h"

namespace {

using engine::GameObject;
using nlohmann::ordered_json;

// The appliances from their built templates, each alone high above an empty world, with the
// play scene's pool and fire managers.
class ApplianceRulesTest : public TemplateWorld {
protected:
    ApplianceRulesTest() {
        engine::Random::Seed(5);
        BlockBase::ResetRateLimits();
        GameManager::SetEffectIsOn(true);
        engine::Color::FromHtml("#5E5E5E", &GameManager::spriteFewObjectBrockenColor);
        GameObject* manager = GameObject::Create("PoolManager");
        for (const char* holder : {"effectHolder", "skillObjHolder", "breakPartHolder"})
            GameObject::Create(holder, manager);
        pools = manager->AddComponent<PoolManager>();
        GameObject::Create("BurningObjectManager")->AddComponent<BurningObjectManager>();
    }

    ApplianceBlock* Place(const std::string& kind) {
        engine::ObjectTemplate pattern = engine::Resources::Template("Blocks/" + kind);
        GameObject* g = engine::Instantiate(pattern, {x_ += 30, 50, 0}, {});
        auto* block = g ? g->GetComponent<ApplianceBlock>() : nullptr;
        EXPECT_NE(block, nullptr) << kind << " is not an appliance";
        return block;
    }
    static ordered_json Detail(ApplianceBlock* block) {
        ordered_json out = {{"off", block->IsSwitchedOff()}};
        block->DescribeDetail(out);
        return out;
    }
    // The parts of a detail that can still be seen.
    static std::string StillOn(const ordered_json& detail) {
        std::string on;
        for (const char* key :
             {"lit", "screen", "lines", "buttonsLit", "lampsLit", "red", "green", "arcing"})
            if (detail.contains(key) && detail[key].get<int>() != 0) on += std::string(key) + " ";
        return on;
    }
    // Damage that leaves the block at 60 % of its health: cracked, still standing.
    static void Crack(BlockBase* block) { block->Damage(block->maxHealth * 0.4f); }
    static void Kill(BlockBase* block) { block->Damage(block->health()); }
    static GameObject* Part(BlockBase* block, const char* name) {
        return HelperFuction::FindFirstChildWithName(block->gameObject(), name);
    }

    PoolManager* pools = nullptr;

private:
    float x_ = 0;
};

const char* const kMachines[] = {"AirConditioner", "CentrifugalFurnace", "ComputerTree",
                                 "ElectrictTower", "TechnocomCompute",   "Teleprompter",
                                 "TelevisionWall", "VilaEngine",         "WallDashboard"};

// Once cracked, a machine's show is over: its detail is dark, a tap changes nothing and no
// timed sequence brings anything back.
TEST_F(ApplianceRulesTest, ACrackedMachineIsOffForGoodAndIgnoresTaps) {
    for (const char* kind : kMachines) {
        SCOPED_TRACE(kind);
        ApplianceBlock* block = Place(kind);
        ASSERT_NE(block, nullptr);
        Seconds(2);
        EXPECT_FALSE(block->IsSwitchedOff());
        Crack(block);
        EXPECT_TRUE(block->isCracked);
        EXPECT_TRUE(block->IsSwitchedOff());
        ordered_json off = Detail(block);
        EXPECT_EQ(StillOn(off), "");
        block->ClickOn();
        EXPECT_EQ(Detail(block), off) << "a tap on a cracked machine";
        Seconds(12);
        EXPECT_EQ(Detail(block), off) << "nothing comes back on by itself";
        EXPECT_EQ(block->mainSprite()->sprite()->name(), kind)
            << "the machines never change their look when cracked";
    }
}

// A lamp's light goes out when it cracks, and a tap lights it again, until its health is
// gone: then it stays where it hangs, dark, and taps do nothing.
TEST_F(ApplianceRulesTest, ACrackedLampTogglesUntilItsHealthRunsOut) {
    struct Lamp {
        const char* kind;
        const char* crackedSprite;  // or the normal one for a class that never cracks
    };
    for (Lamp lamp : {Lamp{"LEDLight", "crackedLEDLight"}, Lamp{"Light", "crackedLight"},
                      Lamp{"ElectricChargeRemover", "ElectricChargeRemover"}}) {
        SCOPED_TRACE(lamp.kind);
        ApplianceBlock* block = Place(lamp.kind);
        ASSERT_NE(block, nullptr);
        Seconds(0.1f);
        EXPECT_EQ(Detail(block)["lit"], true);
        block->ClickOn();
        EXPECT_EQ(Detail(block)["lit"], false);
        block->ClickOn();
        Crack(block);
        EXPECT_EQ(Detail(block)["lit"], false) << "cracking puts the light out";
        EXPECT_EQ(block->mainSprite()->sprite()->name(), lamp.crackedSprite);
        block->ClickOn();
        EXPECT_EQ(Detail(block)["lit"], true) << "a cracked lamp still lights";
        Kill(block);
        EXPECT_EQ(Detail(block)["lit"], false);
        block->ClickOn();
        EXPECT_EQ(Detail(block)["lit"], false) << "a dead lamp ignores taps";
        EXPECT_TRUE(block->gameObject()->activeSelf()) << "a dead lamp stays";
        EXPECT_FALSE(block->IsSwitchedOff()) << "lamps look at their health, not a switch";
    }
}

// At 0 health most appliances stay where they stand, dead; the air conditioner, the tower
// and the furnace break up like any block. All of them are dark, even after one blow that
// took all their health at once.
TEST_F(ApplianceRulesTest, AtZeroHealthMostStayAndThreeBreakUp) {
    struct Death {
        const char* kind;
        bool stays;
    };
    const Death cases[] = {
        {"AirConditioner", false},
        {"CentrifugalFurnace", false},
        {"ElectrictTower", false},
        {"ComputerTree", true},
        {"TechnocomCompute", true},
        {"Teleprompter", true},
        {"TelevisionWall", true},
        {"VilaEngine", true},
        {"WallDashboard", true},
        {"TeslaEmit", true},
        {"LEDLight", true},
        {"Light", true},
        {"ElectricChargeRemover", true},
    };
    for (const Death& c : cases) {
        SCOPED_TRACE(c.kind);
        ApplianceBlock* block = Place(c.kind);
        ASSERT_NE(block, nullptr);
        Seconds(2);
        Kill(block);
        EXPECT_TRUE(block->isBroken);
        EXPECT_EQ(block->gameObject()->activeSelf(), c.stays);
        ordered_json dead = Detail(block);
        EXPECT_EQ(StillOn(dead), "");
        Seconds(12);
        EXPECT_EQ(Detail(block), dead) << "nothing comes back on by itself";
    }
}

// Only the furnace, of all the appliances, throws scrap when it breaks: casing pieces from
// most of its debris spots, none from the rest.
TEST_F(ApplianceRulesTest, OnlyTheBrokenFurnaceThrowsScrap) {
    for (const char* kind : {"AirConditioner", "ElectrictTower", "CentrifugalFurnace"}) {
        SCOPED_TRACE(kind);
        size_t before = pools->breakPartHolder()->childCount();
        ApplianceBlock* block = Place(kind);
        Seconds(0.1f);
        Kill(block);
        size_t thrown = pools->breakPartHolder()->childCount() - before;
        if (std::string(kind) == "CentrifugalFurnace") {
            EXPECT_GT(thrown, 0u);
            EXPECT_LE(thrown, block->breakPartsPos().size());
            for (size_t i = before; i < pools->breakPartHolder()->childCount(); ++i)
                EXPECT_TRUE(pools->breakPartHolder()->GetChild(i)->name().starts_with(
                    "SenselessFakePart1"));
        } else {
            EXPECT_EQ(thrown, 0u);
        }
    }
}

TEST_F(ApplianceRulesTest, ADeadTeslaCoilStaysSmallerAndGreyAndIgnoresTaps) {
    ApplianceBlock* coil = Place("TeslaEmit");
    Seconds(0.1f);
    auto* arcs = Part(coil, "electricEffect")->GetComponent<engine::ParticleSystem>();
    int before = arcs->particleCount();
    coil->ClickOn();
    EXPECT_GE(arcs->particleCount(), before + 1) << "a tap throws an arc or two";
    EXPECT_LE(arcs->particleCount(), before + 2);
    Crack(coil);
    EXPECT_EQ(Detail(coil)["arcing"], true) << "cracks do not stop a coil";
    Kill(coil);
    EXPECT_TRUE(coil->gameObject()->activeSelf());
    EXPECT_EQ(coil->gameObject()->localScale(), (engine::Vec3{0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(coil->mainSprite()->color(),
              (engine::Color{0x5E / 255.0f, 0x5E / 255.0f, 0x5E / 255.0f}));
    EXPECT_FALSE(arcs->gameObject()->activeSelf());
    int dead = arcs->particleCount();
    coil->ClickOn();
    EXPECT_EQ(arcs->particleCount(), dead);
}

// Red and green take turns of 10 s. A tap that turns the panel green keeps it green for a
// whole turn before red comes back; one that turns it red starts red's turn there.
TEST_F(ApplianceRulesTest, ADashboardTapSwapsTheLampsAndRestartsTheTurn) {
    ApplianceBlock* panel = Place("WallDashboard");
    auto lamps = [&] {
        ordered_json d = Detail(panel);
        return std::string(d["red"].get<bool>() ? "red" : "") +
               (d["green"].get<bool>() ? "green" : "");
    };
    Seconds(0.1f);
    EXPECT_EQ(lamps(), "red");
    Seconds(10);
    EXPECT_EQ(lamps(), "green");
    Seconds(5);
    panel->ClickOn();
    EXPECT_EQ(lamps(), "red");
    Seconds(9.8f);
    EXPECT_EQ(lamps(), "red") << "red's turn started at the tap";
    Seconds(0.4f);
    EXPECT_EQ(lamps(), "green");
    Seconds(3);
    panel->ClickOn();
    EXPECT_EQ(lamps(), "red");
    panel->ClickOn();
    EXPECT_EQ(lamps(), "green");
    Seconds(9.8f);
    EXPECT_EQ(lamps(), "green") << "turned green, it stays green for a whole turn";
    Seconds(0.4f);
    EXPECT_EQ(lamps(), "red");
}

// The tower lights one lamp at a time, left to right, after a first pause of 1.5 s; a screen
// prints its lines top to bottom and clears them before printing again.
TEST_F(ApplianceRulesTest, LampsChaseAndScreensPrintInChildOrder) {
    ApplianceBlock* tower = Place("ElectrictTower");
    ApplianceBlock* screen = Place("Teleprompter");
    auto children = [](GameObject* parent) {
        std::vector<GameObject*> parts;
        for (size_t i = 0; i < parent->childCount(); ++i) parts.push_back(parent->GetChild(i));
        return parts;
    };
    std::vector<GameObject*> lamps = children(Part(tower, "lightParent"));
    std::vector<GameObject*> lines = children(Part(screen, "textOnScreenParent"));
    ASSERT_GE(lamps.size(), 2u);
    ASSERT_GE(lines.size(), 2u);
    auto lit = [](const std::vector<GameObject*>& parts) {
        std::string shown;
        for (GameObject* g : parts) shown += g->activeSelf() ? '1' : '0';
        return shown;
    };
    Seconds(1.4f);
    EXPECT_EQ(lit(lamps).find('1'), std::string::npos) << "dark before the first round";
    std::vector<std::string> towerSeen, screenSeen;
    for (int frame = 0; frame < 500; ++frame) {
        Seconds(0.02f);
        std::string t = lit(lamps), s = lit(lines);
        bool started = !towerSeen.empty() || t.find('1') != std::string::npos;
        if (started && (towerSeen.empty() || towerSeen.back() != t)) towerSeen.push_back(t);
        if (screenSeen.empty() || screenSeen.back() != s) screenSeen.push_back(s);
    }
    for (const std::string& t : towerSeen) EXPECT_LE(std::count(t.begin(), t.end(), '1'), 1) << t;
    std::string first(lamps.size(), '0');
    first[0] = '1';
    EXPECT_EQ(towerSeen[0], first);
    std::string second(lamps.size(), '0');
    second[1] = '1';
    EXPECT_EQ(towerSeen[1], second);
    // Every screen state is a run of lines from the top: nothing printed out of order.
    for (const std::string& s : screenSeen) EXPECT_EQ(s.find("01"), std::string::npos) << s;
    EXPECT_NE(std::find(screenSeen.begin(), screenSeen.end(), std::string(lines.size(), '1')),
              screenSeen.end())
        << "the whole text shows at some point";
}

// The first vines to reach the strip light, the charge remover or the tower put their
// light out; the hanging lamp keeps shining.
TEST_F(ApplianceRulesTest, VinesPutOutSomeLightsAndNotOthers) {
    struct Overgrown {
        const char* kind;
        const char* key;
        bool stillLit;
    };
    for (Overgrown c :
         {Overgrown{"LEDLight", "lit", false}, Overgrown{"ElectricChargeRemover", "lit", false},
          Overgrown{"ElectrictTower", "lampsLit", false}, Overgrown{"Light", "lit", true}}) {
        SCOPED_TRACE(c.kind);
        ApplianceBlock* block = Place(c.kind);
        Seconds(2);
        block->ICreateVines();
        EXPECT_TRUE(block->IIsHolderVines());
        EXPECT_EQ(Detail(block)[c.key].get<int>() > 0, c.stillLit);
        Seconds(3);
        EXPECT_EQ(Detail(block)[c.key].get<int>() > 0, c.stillLit);
    }
}

// However fast the taps come, the drum ends where it rests.
TEST_F(ApplianceRulesTest, AShakenDrumComesBackToRest) {
    for (const char* kind : {"CentrifugalFurnace", "VilaEngine"}) {
        SCOPED_TRACE(kind);
        ApplianceBlock* machine = Place(kind);
        Seconds(0.1f);
        GameObject* drum = Part(machine, "vibrateAxis");
        engine::Vec3 rest = drum->localPosition();
        for (int i = 0; i < 6; ++i) {
            machine->ClickOn();
            EXPECT_EQ(Detail(machine)["shaking"], true);
            Seconds(0.04f);
            EXPECT_EQ(drum->localPosition().y, rest.y) << "the drum shakes along x only";
        }
        Seconds(0.3f);
        EXPECT_EQ(Detail(machine)["shaking"], false);
        EXPECT_EQ(drum->localPosition(), rest);
    }
}

// A tap covers the display; the next one uncovers it with a new number below zero.
TEST_F(ApplianceRulesTest, TheAirConditionerDisplayShowsANewTemperatureWhenUncovered) {
    ApplianceBlock* unit = Place("AirConditioner");
    Seconds(0.1f);
    GameObject* cover = Part(unit, "coverScreen");
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        ordered_json d = Detail(unit);
        EXPECT_EQ(d["screen"], !cover->activeSelf()) << "the cover hides the number";
        if (d["screen"]) shown.push_back(d["text"]);
        unit->ClickOn();
    }
    ASSERT_EQ(shown.size(), 4u);
    for (const std::string& t : shown) {
        ASSERT_EQ(t[0], '-') << t;
        int degrees = std::stoi(t.substr(1));
        EXPECT_GE(degrees, 5);
        EXPECT_LT(degrees, 119);
    }
    EXPECT_FALSE(shown[0] == shown[1] && shown[1] == shown[2] && shown[2] == shown[3])
        << "each uncovering draws a new number";
}

}  // namespace
