/*
 * Checks that reloading the play scene puts the game's static values back to what they were after
 * the first load. One table lists each value with a way to read it and a way to spoil it. The test
 * loads a map and takes a first reading, fires a volley, spoils every value, reloads the scene
 * with the same map and compares a second reading with the first. The session and runner are the
 * same throughout, so only the reload itself can bring the values back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SceneCommand.h"
#include "app/SkillCommand.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/BombBase.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TagSkillManager.h"
#include "game/skills/military/AH64ApacheManager.h"
#include "game/skills/military/C130HerculesManager.h"
#include "game/skills/military/DroneBombManager.h"
#include "game/skills/military/RPGManager.h"
#include "game/skills/military/TankManager.h"
#include "game/skills/nature/BlackHoleSuck.h"
#include "game/skills/nature/GravityEffect.h"
#include "game/skills/nature/HeadOfWormEating.h"
#include "game/skills/nature/NutOfVinesManager.h"
#include "game/skills/nature/QuakeManager.h"
#include "game/skills/nature/TeleportGate.h"
#include "game/skills/nature/ThunderManager.h"
#include "game/skills/nature/ToiletMotherShipControl.h"
#include "game/skills/nature/ToiletMotherShipManager.h"
#include "game/skills/nature/VinesSpearManager.h"
#include "game/skills/nature/Volcano.h"
#include "game/ui/CameraManager.h"
#include "game/world/BlockBase.h"
#include "game/world/ObjectBase.h"
#include "game/world/Petro.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

// The run's shared values, as a table of names, readings and a way to spoil each one: a value
// that a reload leaves alone keeps what it was spoiled to, whether or not the volley moved it.
struct PerRunRow {
    // Shown in failure messages, so that a mismatch names the value that was not reset.
    const char* name;
    // Gives a double whatever the value's type, so counts, times, switches and masks fit in one
    // list: a switch reads as 0 or 1, a skill as its enum number.
    std::function<double()> read;
    // Has to change what read returns; the test stops at a row where it does not. Switches are
    // flipped, because a fixed value could equal the current one.
    std::function<void()> spoil;
};
// A new static value that should start afresh with the scene needs a row here, or the test will
// not notice when it is carried over.
const std::vector<PerRunRow>& PerRunValues() {
    // Exactly representable in binary, so it survives the change from float to double unaltered.
    constexpr float kOdd = 1234.5f;
    // Bits 1 and 3, a value of 10, used to spoil the layer masks.
    constexpr int kOddMask = 0b1010;
    // Built once, on the first call, but the lambdas look at the statics each time they run, so
    // the table holds no stale readings. For a position, both coordinates are spoiled and one is
    // read. For the explosion kinds the reading is the number of entries, which the extra key
    // raises by one.
    static const std::vector<PerRunRow> values = {
        {"explosions", [] { return BombBase::explosionCount.value(); },
         [] { BombBase::explosionCount = 99; }},
        {"explosion kinds", [] { return BombBase::explosionsByKind->size(); },
         [] { BombBase::explosionsByKind["spoiled"] = 1; }},
        {"explosion depth", [] { return BombBase::explodeLayerByPos.value(); },
         [] { BombBase::explodeLayerByPos = 77; }},
        {"camera depth read", [] { return BombBase::isGetCameraPos.value(); },
         [] { BombBase::isGetCameraPos = !BombBase::isGetCameraPos; }},
        {"camera depth", [] { return BombBase::cameraZPos.value(); },
         [] { BombBase::cameraZPos = kOdd; }},
        {"chosen skill", [] { return static_cast<double>(SkillManager::skillID.value()); },
         [] { SkillManager::skillID = SkillID::C4; }},
        {"tabs closed", [] { return TagSkillManager::isCloseAllTag.value(); },
         [] { TagSkillManager::isCloseAllTag = !TagSkillManager::isCloseAllTag; }},
        {"rpg press time", [] { return RPGManager::timeClickDown.value(); },
         [] { RPGManager::timeClickDown = kOdd; }},
        {"rpg release time", [] { return RPGManager::timeClickUp.value(); },
         [] { RPGManager::timeClickUp = kOdd; }},
        {"rpg press x", [] { return RPGManager::posClickDown->x; },
         [] { RPGManager::posClickDown = engine::Vec2{kOdd, kOdd}; }},
        {"rpg release x", [] { return RPGManager::posClickUp->x; },
         [] { RPGManager::posClickUp = engine::Vec2{kOdd, kOdd}; }},
        {"tanks out", [] { return TankManager::numberOfTank.value(); },
         [] { TankManager::numberOfTank = 9; }},
        {"last drone bomb", [] { return DroneBombManager::lastTimeSpawnDroneBomb.value(); },
         [] { DroneBombManager::lastTimeSpawnDroneBomb = kOdd; }},
        {"last hercules", [] { return C130HerculesManager::lastTimeSpawnC130Hercules.value(); },
         [] { C130HerculesManager::lastTimeSpawnC130Hercules = kOdd; }},
        {"last apache", [] { return AH64ApacheManager::lastTimeSpawnAH64Apache.value(); },
         [] { AH64ApacheManager::lastTimeSpawnAH64Apache = kOdd; }},
        {"last mother ship",
         [] { return ToiletMotherShipManager::lastTimeSpawnToiletMotherShip.value(); },
         [] { ToiletMotherShipManager::lastTimeSpawnToiletMotherShip = kOdd; }},
        {"last thunder", [] { return ThunderManager::lastTimeSpawnThunder.value(); },
         [] { ThunderManager::lastTimeSpawnThunder = kOdd; }},
        {"last quake", [] { return QuakeManager::lastTimeSpawnQuake.value(); },
         [] { QuakeManager::lastTimeSpawnQuake = kOdd; }},
        {"volcano index", [] { return Volcano::volcalnoIndex.value(); },
         [] { Volcano::volcalnoIndex = 5; }},
        {"worm bites", [] { return HeadOfWormEating::bites.value(); },
         [] { HeadOfWormEating::bites = 5; }},
        {"worm damage", [] { return HeadOfWormEating::damageDealt.value(); },
         [] { HeadOfWormEating::damageDealt = kOdd; }},
        {"laser hits", [] { return ToiletMotherShipControl::laserHits.value(); },
         [] { ToiletMotherShipControl::laserHits = 5; }},
        {"laser explosions", [] { return ToiletMotherShipControl::laserExplosions.value(); },
         [] { ToiletMotherShipControl::laserExplosions = 5; }},
        {"ships flown off", [] { return ToiletMotherShipControl::shipsFlownOff.value(); },
         [] { ToiletMotherShipControl::shipsFlownOff = 5; }},
        {"swallowed", [] { return BlackHoleSuck::swallowedCount.value(); },
         [] { BlackHoleSuck::swallowedCount = 5; }},
        {"thrown back", [] { return BlackHoleSuck::thrownBackCount.value(); },
         [] { BlackHoleSuck::thrownBackCount = 5; }},
        {"gravity cycles", [] { return GravityEffect::cyclesRun.value(); },
         [] { GravityEffect::cyclesRun = 5; }},
        {"gravity loosened", [] { return GravityEffect::blocksLoosened.value(); },
         [] { GravityEffect::blocksLoosened = 5; }},
        {"gravity lift", [] { return GravityEffect::highestLift.value(); },
         [] { GravityEffect::highestLift = kOdd; }},
        {"gates passed", [] { return TeleportGate::passedCount.value(); },
         [] { TeleportGate::passedCount = 5; }},
        {"nuts planted", [] { return NutOfVinesManager::nutsPlanted.value(); },
         [] { NutOfVinesManager::nutsPlanted = 5; }},
        {"crushed by vines", [] { return VinesSpearManager::crushedByVines.value(); },
         [] { VinesSpearManager::crushedByVines = 5; }},
        {"last debris time", [] { return BlockBase::lastTimeCreateBreakParts.value(); },
         [] { BlockBase::lastTimeCreateBreakParts = kOdd; }},
        {"debris too fast", [] { return BlockBase::createBreakPartsTooFastCount.value(); },
         [] { BlockBase::createBreakPartsTooFastCount = 5; }},
        {"debris limit till", [] { return BlockBase::limitBreakPartByOneTill.value(); },
         [] { BlockBase::limitBreakPartByOneTill = kOdd; }},
        {"last vines effect", [] { return BlockBase::lastTimeCreateVinesEffect.value(); },
         [] { BlockBase::lastTimeCreateVinesEffect = kOdd; }},
        {"objects numbered", [] { return ObjectBase::objectIndex.value(); },
         [] { ObjectBase::objectIndex = 99999; }},
        {"fire spread layers", [] { return ObjectBase::spearFireLayer.value(); },
         [] { ObjectBase::spearFireLayer = kOddMask; }},
        {"petrol blast layers", [] { return Petro::canApplyForceLayer.value(); },
         [] { Petro::canApplyForceLayer = kOddMask; }},
        {"camera mechanic layer", [] { return CameraManager::mechanicLayer.value(); },
         [] { CameraManager::mechanicLayer = kOddMask; }},
        {"camera half width", [] { return CameraManager::cameraHalfWidth; },
         [] { CameraManager::cameraHalfWidth = kOdd; }},
        {"camera half height", [] { return CameraManager::cameraHalfHeight; },
         [] { CameraManager::cameraHalfHeight = kOdd; }},
        {"left border", [] { return MapManager::leftBorderPos.x; },
         [] { MapManager::leftBorderPos = {kOdd, kOdd}; }},
        {"right border", [] { return MapManager::rightBorderPos.x; },
         [] { MapManager::rightBorderPos = {kOdd, kOdd}; }},
        {"top border", [] { return MapManager::topBorderPos.y; },
         [] { MapManager::topBorderPos = {kOdd, kOdd}; }},
        {"effects switch", [] { return GameManager::effectIsOn(); },
         [] { GameManager::SetEffectIsOn(!GameManager::effectIsOn()); }},
        {"fire switch", [] { return GameManager::fireIsOn(); },
         [] { GameManager::SetFireIsOn(!GameManager::fireIsOn()); }},
    };
    // The same table every time, so row numbers stay valid between calls.
    return values;
}

// Takes all readings in table order, so entry i belongs to row i and two readings can be compared
// by position.
std::vector<double> Read() {
    std::vector<double> now;
    for (const PerRunRow& row : PerRunValues()) now.push_back(row.read());
    return now;
}

class SceneReloadTest : public PlaySceneFixture {
protected:
    // The pointer commands provide drag and the scene command provides the reload; both must be
    // registered before a script uses them.
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterPointerCommands();
        RegisterSkillCommand();
        RegisterSceneCommand();
    }
};

// Spoiling makes the test stricter than the volley alone. A counter the rockets never touch would
// match the first reading even without a reset, but after being set to 5 or 99 it matches only if
// the reload restores it.
TEST_F(SceneReloadTest, AReloadAfterAVolleyStartsFromWhatAFirstStartHas) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    // Used for all three scripts, so each one carries on in the scene the one before it left.
    ScenarioRunner runner(session.engine());
    // The first reading is taken after a map and one frame, not straight after loading, because
    // map and frame may set some of these values themselves.
    Run(runner, "{\"load_map\": 0}\n{\"frames\": 1}\n");
    const std::vector<double> first = Read();

    // Picks the RPG and drags across the first building, then waits four seconds for the rockets
    // to fly and explode.
    nlohmann::ordered_json fought = Run(runner,
                                        "{\"skill\": \"rpg\"}\n"
                                        "{\"drag\": [{\"building\": 0, \"at\": [0, 0], "
                                        "\"plus\": [-15, 7]}, {\"building\": 0, \"at\": "
                                        "[0, 0.5]}], \"seconds\": 0.3}\n"
                                        "{\"wait\": 4}\n");
    // Guards the test's premise: without an explosion the reload would not follow a real fight.
    ASSERT_GT(fought["explosions"].get<int>(), 0) << "the volley must change the run's values";
    // Runs after the volley's last frame, so no game code can overwrite a spoiled value before the
    // reload script starts.
    for (const PerRunRow& row : PerRunValues()) {
        const double before = row.read();
        row.spoil();
        // For instance, the volley leaves the RPG chosen, so spoiling the skill to C4 shows. A row
        // whose spoiling changed nothing would prove nothing later.
        ASSERT_NE(row.read(), before) << row.name << ": its spoiling must show";
    }
    // After the reload come the same two lines as at the start, so both readings are taken at the
    // same point of a run.
    Run(runner, "{\"scene\": \"BorvaleScene\"}\n{\"load_map\": 0}\n{\"frames\": 1}\n");

    // Read while the session is still alive, as the first reading was.
    const std::vector<double> again = Read();
    // The comparison is exact, with no tolerance. The object number shows why it works: spoiled to
    // 99999, it would stay there or count on from it, and only a reset followed by the same number
    // of objects gives the first reading again.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(again[i], first[i]) << PerRunValues()[i].name;
}

}  // namespace
