/*
 * Plays the drone, cruise missile, C4 and fire skills on a built-in map by feeding scripted taps,
 * drags and button presses to the game, then watching the result frame by frame. Script runs JSON
 * lines and returns a dump of counters, while Frames only steps time, so a test can look at live
 * objects between steps. Targets are picked from what the map holds through BlocksInView and
 * InScene. Skill objects come from a pool: an inactive one has ended its run, and the tests expect
 * the in-use count to return to zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ExplodeCommand.h"
#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SkillCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenWidthLine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/EnumNames.h"
#include "game/frame/PoolManager.h"
#include "game/skills/BombBase.h"
#include "game/skills/military/C4Bomb.h"
#include "game/skills/military/C4Manager.h"
#include "game/skills/military/CruiseMissile.h"
#include "game/skills/military/CruiseMissileManager.h"
#include "game/skills/military/DroneBomb.h"
#include "game/skills/military/DroneBombManager.h"
#include "game/skills/nature/FireManager.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CameraMove.h"
#include "game/world/BlockBase.h"
#include "game/world/ObjectBase.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using nlohmann::ordered_json;

// A mid-size built-in map; the checks aim at what the map holds, not at fixed blocks.
constexpr int kMidSizeMap = 9;
constexpr float kGroundY = -27.48f;

// Gives a point as JSON text, ready to be joined into a script line.
std::string P(Vec2 p) {
    return nlohmann::json::array({p.x, p.y}).dump();
}

// Joins points into a JSON array of pairs: (1, 2) and (3, 4) become [[1.0,2.0], [3.0,4.0]]. An
// empty list gives [].
std::string Path(const std::vector<Vec2>& points) {
    std::string s = "[";
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) s.append(", ");
        s.append(P(points[i]));
    }
    s.append("]");
    return s;
}

class GuidedSkillsScenarioTest : public SkillScenarioTest {
protected:
    // The base fixture is set up first, and the explode command is registered before the map is
    // opened and any script runs.
    void SetUp() override {
        SkillScenarioTest::SetUp();
        RegisterExplodeCommand();
        OpenMap(kMidSizeMap);
    }

    // Zoomed all the way out, as a player aiming into the sky over the town would: the roofs
    // of the tall districts reach into the top of the start view.
    void ZoomAllTheWayOut() {
        // One key press a step, with a cap of 100 so that a zoom that stops responding fails the
        // check below instead of looping forever.
        for (int i = 0; i < 100 && ViewHalfHeight() < CameraMove::MAX_CAMERA_SIZE; ++i)
            Script("{\"key\": \"Minus\"}");
        ASSERT_EQ(ViewHalfHeight(), CameraMove::MAX_CAMERA_SIZE);
    }

    ordered_json Script(const std::string& lines) { return Run(lines); }
    void Frames(long n) { runner->RunFrames(n); }

    static Vec2 ViewCenter() { return engine::Camera::main()->ViewCenter(); }
    static float ViewHalfHeight() { return engine::Camera::main()->orthographicSize(); }

    // Pooled copies stay under the holder after use, so the search takes in inactive ones and the
    // object's own active flag decides which are in play.
    template <class T>
    static std::vector<T*> SkillObjects() {
        std::vector<T*> out;
        for (T* t : PoolManager::instance()->skillObjHolder()->GetComponentsInChildren<T>(true))
            if (t->gameObject()->activeSelf()) out.push_back(t);
        return out;
    }
    // Active blocks a tap can reach: inside the view and clear of the skill panels, lowest first.
    static std::vector<BlockBase*> BlocksInView() {
        std::vector<BlockBase*> out;
        engine::Camera* camera = engine::Camera::main();
        engine::ScreenRect screen = camera->pixelRect();
        for (BlockBase* b : InScene<BlockBase>()) {
            // The test is made on the block's centre in screen pixels, with a margin of 60 at the
            // sides and 40 at the top and bottom.
            Vec3 s = camera->WorldToScreenPoint(b->gameObject()->position());
            bool onScreen =
                s.x > 60 && s.x < screen.width - 60 && s.y > 40 && s.y < screen.height - 40;
            // Clear of the buttons, the tab strip and an open tab's panel, with a finger's
            // width to spare.
            bool underInterface = false;
            // Five probes, at the point itself and 30 pixels to either side, above and below. A
            // single one that meets an interface element rules the block out.
            for (Vec2 d : {Vec2{0, 0}, Vec2{-30, 0}, Vec2{30, 0}, Vec2{0, -30}, Vec2{0, 30}})
                underInterface |= engine::UiSystem::Get().Raycast(Vec2{s.x, s.y} + d) != nullptr;
            if (onScreen && !underInterface) out.push_back(b);
        }
        // Callers rely on this order: front() is the lowest block, an index of size() / 2 is one
        // of middling height, and a search from the back starts at the highest.
        std::sort(out.begin(), out.end(), [](BlockBase* a, BlockBase* b) {
            return a->gameObject()->position().y < b->gameObject()->position().y;
        });
        return out;
    }
    // Every live component of a kind in the scene.
    template <class T>
    static std::vector<T*> InScene(bool activeOnly = true) {
        std::vector<T*> out;
        for (const auto& root : engine::Engine::Current()->roots())
            root->ForEachInTree([&](GameObject& g) {
                // Leaves only this visit; the walk over the tree goes on.
                if (activeOnly && !g.activeInHierarchy()) return;
                for (T* c : g.GetComponents<T>()) out.push_back(c);
            });
        return out;
    }
    // Collects the pointers before returning, so a caller can switch objects off without changing
    // the tree in the middle of the walk. Nothing is filtered by active state here.
    static std::vector<GameObject*> InSceneObjects() {
        std::vector<GameObject*> out;
        for (const auto& root : engine::Engine::Current()->roots())
            root->ForEachInTree([&](GameObject& g) { out.push_back(&g); });
        return out;
    }
};

TEST_F(GuidedSkillsScenarioTest, TenDronesReachTheirScatteredPointsAndTheTownBreaks) {
    ZoomAllTheWayOut();
    // Above the roofs: the town reaches past the middle of the view.
    Vec2 sky = ViewCenter() + Vec2{0, ViewHalfHeight() * 0.6f};
    Script("{\"skill\": \"DroneBomb\"}\n{\"tap\": " + P(sky) + "}");
    // Followed frame by frame: each launch, where its drone was last seen, and how it ended.
    struct Flight {
        // Not unique to a flight: a pooled drone can be launched again, so a record is found by
        // this pointer together with over being false.
        DroneBomb* drone;
        Vec2 end;
        // Taken before each step, so for a finished flight it is the place one step before the
        // drone went off.
        Vec2 lastSeen;
        bool clear = false;  // nothing of the town along its path as it set off
        bool over = false;
    };
    // Tests the two straight legs joining the three path points, start to middle and middle to
    // end, against the building block layer. The answer holds for the moment of the call, as later
    // blasts may open or block the way.
    auto clearPath = [](const std::array<Vec3, 3>& path) {
        for (size_t i = 1; i < path.size(); ++i) {
            Vec2 from = path[i - 1].xy(), to = path[i].xy();
            if (engine::Physics2D::Raycast(from, (to - from).Normalized(), Vec2::Distance(from, to),
                                           TagAndLayerHolder::GetBuildingBlockLayer()))
                return false;
        }
        return true;
    };
    std::vector<Flight> flights;
    // Finds the unfinished record of a drone. Null means a new launch, even if the same pooled
    // object has flown before.
    auto current = [&](DroneBomb* d) -> Flight* {
        for (Flight& f : flights)
            if (f.drone == d && !f.over) return &f;
        return nullptr;
    };
    // 360 frames, or six seconds at 60 a second. Within a frame, live drones are recorded first,
    // then time moves one step, and drones that have become inactive are marked as over.
    for (int f = 0; f < 60 * 6; ++f) {
        for (DroneBomb* d : SkillObjects<DroneBomb>()) {
            Flight* flight = current(d);
            if (!flight) {
                Vec2 end = d->flightPath()[2].xy();
                // The earlier drones' blasts shake the view, moving the point under the finger.
                EXPECT_LE(Vec2::Distance(end, sky), DroneBomb::kScatterRadius + 0.5f);
                Vec3 mid = d->flightPath()[1];
                Vec2 halfway = (d->flightPath()[0].xy() + end) * 0.5f;
                // The middle point sits halfway across and kCurveBow above or below the straight
                // line's midpoint; the absolute value accepts a bow either way.
                EXPECT_NEAR(std::abs(mid.y - halfway.y), DroneBomb::kCurveBow, 1e-3);
                EXPECT_NEAR(mid.x, halfway.x, 1e-3);
                flights.push_back({d, end, {}, clearPath(d->flightPath())});
                // Taken afresh after push_back, which may move the vector's elements and leave
                // older pointers dangling.
                flight = &flights.back();
            }
            flight->lastSeen = d->gameObject()->position().xy();
        }
        Frames(1);
        for (Flight& flight : flights)
            if (!flight.drone->gameObject()->activeSelf()) flight.over = true;
    }
    // A drone launched from the side of the view into a tower that reaches it goes off on its
    // first step, before it is seen flying.
    EXPECT_EQ(Run("")["pools"]["Object/DroneBomb"]["handedOut"], 10);
    // Over the town's roofs a drone may still clip a tall building on its way; every one with
    // a clear way reaches its point, and most have one.
    int clear = 0;
    // Each recorded flight must have ended, but only those with a clear way at launch are held to
    // their end point. The 0.6 allowance covers the last step, which lastSeen does not include.
    for (const Flight& flight : flights) {
        EXPECT_TRUE(flight.over);
        if (!flight.clear) continue;
        ++clear;
        EXPECT_LT(Vec2::Distance(flight.lastSeen, flight.end), 0.6f) << "from its way's start";
    }
    EXPECT_GE(clear, 5);
    EXPECT_EQ(BombBase::explosionsByKind["DroneBomb"], 10);

    std::vector<BlockBase*> reachable = BlocksInView();
    ASSERT_FALSE(reachable.empty());
    BlockBase* target = reachable.front();
    // Two taps half a second apart on the lowest reachable block. Only the first calls a flight of
    // ten, so the totals go from 10 to 20, not 30.
    auto dump = Script("{\"tap\": " + P(target->gameObject()->position().xy()) +
                       "}\n{\"wait\": 0.5}\n{\"tap\": " + P(target->gameObject()->position().xy()) +
                       "}\n{\"wait\": 7}");
    EXPECT_EQ(dump["explosionsByKind"]["DroneBomb"], 20) << "the second tap fell in the cool-down";
    EXPECT_GT(dump["blocks"]["broken"].get<int>(), 0);
    EXPECT_EQ(dump["sounds"]["started"]["DroneBombFly"], 20);
    // Zero in use means that the drones and whatever else the skill took from the pool have been
    // handed back.
    EXPECT_EQ(SkillObjectsInUse(dump), 0);
}

TEST_F(GuidedSkillsScenarioTest, AMissileFliesAnSPathTurningAtItsRateAndHitsTheFirstBlock) {
    ZoomAllTheWayOut();
    std::vector<BlockBase*> reachable = BlocksInView();
    ASSERT_FALSE(reachable.empty());
    BlockBase* target = reachable.front();
    Vec2 end = target->gameObject()->position().xy();
    Vec2 c = ViewCenter();
    float h = ViewHalfHeight();
    // Above the roofs, then down to the lowest block.
    std::vector<Vec2> corners = {{c.x - 30, c.y + 0.65f * h},
                                 {c.x - 20, c.y + 0.4f * h},
                                 {c.x - 10, c.y + 0.65f * h},
                                 {c.x, c.y + 0.4f * h},
                                 {c.x + 10, c.y + 0.65f * h}};
    std::vector<Vec2> path = corners;
    path.push_back(end);
    // The finger stays down at the end of the drag, so the path and its line can be examined
    // before the release launches the missile.
    auto dump = Script("{\"skill\": \"CruiseMissile\"}\n{\"drag\": " + Path(path) +
                       ", \"seconds\": 4, \"hold\": true}");
    auto* manager = CruiseMissileManager::instance();
    EXPECT_GT(manager->pathIndex, 20);
    EXPECT_GE(manager->pathLine()->shownPoints().size() + 1, size_t(manager->pathIndex))
        << "the line shows the path as it grows, the newest point a moment later";
    // Copied before the release, which starts the missile and resets the manager's path.
    std::vector<Vec3> recorded = manager->pathPoints;
    Script("{\"release\": true}");
    EXPECT_TRUE(manager->pathLine()->shownPoints().empty()) << "released: the line goes";

    std::vector<CruiseMissile*> missiles = SkillObjects<CruiseMissile>();
    ASSERT_EQ(missiles.size(), 1u);
    CruiseMissile* missile = missiles[0];
    // Closest approach to each corner so far; the huge start value lets the first frame's distance
    // replace it.
    std::vector<float> nearest(corners.size(), 1e9f);
    float lastAngle = missile->gameObject()->eulerAngles().z;
    bool freeFlightSeen = false;
    int frames = 0;
    // The cap of 600 frames ends the loop if the missile never goes off.
    while (missile->gameObject()->activeSelf() && frames++ < 60 * 10) {
        Frames(1);
        // Stops before measuring, since after the missile has ended its position and angle no
        // longer belong to the flight.
        if (!missile->gameObject()->activeSelf()) break;
        Vec2 at = missile->gameObject()->position().xy();
        for (size_t i = 0; i < corners.size(); ++i)
            nearest[i] = std::min(nearest[i], Vec2::Distance(at, corners[i]));
        float angle = missile->gameObject()->eulerAngles().z;
        // The turn allowed in one frame is the rate times that frame's own time, with 0.01 degrees
        // for rounding.
        EXPECT_LE(std::abs(engine::DeltaAngle(lastAngle, angle)),
                  CruiseMissile::rotationSpeed * engine::Time::deltaTime + 0.01f);
        lastAngle = angle;
        freeFlightSeen |= missile->inFreeFlight();
    }
    for (size_t i = 0; i < corners.size(); ++i) EXPECT_LT(nearest[i], 1) << "corner " << i;
    // The last path point lies on a block, so the missile should strike something before it runs
    // out of path and goes over to free flight.
    EXPECT_FALSE(freeFlightSeen) << "it met the town before the path's end";
    // Leaves time for the blast and its effects to finish, as the pool count below must come down
    // to zero.
    dump = Script("{\"wait\": 3}");
    EXPECT_EQ(dump["explosionsByKind"]["CruiseMissile"], 1);
    EXPECT_GT(dump["blocks"]["broken"].get<int>() + dump["blocks"]["cracked"].get<int>(), 0);
    EXPECT_EQ(SkillObjectsInUse(dump), 0);
    EXPECT_GE(recorded.size(), 2u);
}

TEST_F(GuidedSkillsScenarioTest, AMissilePastItsPathFliesOnStraightAndExplodesLater) {
    ZoomAllTheWayOut();
    // No map is 150 units across: without its borders the whole straight run shows.
    for (GameObject* g : InSceneObjects())
        if (g->layer() == engine::Layers::NameToLayer("limitCollider")) g->SetActive(false);
    Vec2 c = ViewCenter();
    float h = ViewHalfHeight();
    // Without a hold the finger lifts at the end of the drag, so the missile is already launched
    // when this returns.
    Script("{\"skill\": \"CruiseMissile\"}\n{\"drag\": " +
           Path({{c.x - 20, c.y + 0.4f * h}, {c.x, c.y + 0.62f * h}}) + ", \"seconds\": 0.6}");
    std::vector<CruiseMissile*> missiles = SkillObjects<CruiseMissile>();
    ASSERT_EQ(missiles.size(), 1u);
    CruiseMissile* missile = missiles[0];
    // Shared by both loops below: up to 120 frames to reach free flight, and the second loop stops
    // once the total passes 480.
    int frames = 0;
    while (!missile->inFreeFlight() && frames++ < 120) Frames(1);
    ASSERT_TRUE(missile->inFreeFlight());
    // Place and heading at the first frame seen in free flight; the straightness and the distance
    // are both measured from here.
    Vec2 start = missile->gameObject()->position().xy();
    Vec3 heading = missile->gameObject()->right();
    float travelled = 0;
    while (missile->gameObject()->activeSelf() && frames++ < 60 * 8) {
        Vec2 at = missile->gameObject()->position().xy();
        Vec2 off = at - start;
        // The cross product of the offset with a unit heading is the distance from the straight
        // line. With heading (1, 0) and offset (10, 0.03) it is 0.03, which passes.
        EXPECT_LT(std::abs(off.x * heading.y - off.y * heading.x), 0.05f) << "straight on";
        // Updated before each step, so it ends up as the distance one step before the explosion;
        // the tolerance of 1 below covers that step.
        travelled = off.Length();
        Frames(1);
    }
    EXPECT_NEAR(travelled, CruiseMissile::kFreeFlightDistance, 1);
    EXPECT_EQ(BombBase::explosionsByKind["CruiseMissile"], 1);

    // Slow fingers add no points and launch nothing.
    auto dump = Script("{\"drag\": " + Path({{c.x, c.y}, {c.x + 0.2f, c.y}}) +
                       ", \"seconds\": 1}\n{\"wait\": 1}");
    // The count stays at the one explosion from the first half, so the short drag of 0.2 units
    // launched no missile.
    EXPECT_EQ(SkillObjectsInUse(dump), 0);
    EXPECT_EQ(BombBase::explosionsByKind["CruiseMissile"], 1);
}

TEST_F(GuidedSkillsScenarioTest, APathStopsGrowingAtItsPointLimit) {
    Vec2 c = ViewCenter();
    float h = ViewHalfHeight();
    Script("{\"skill\": \"CruiseMissile\"}");
    auto* manager = CruiseMissileManager::instance();
    // Lowered before the drag starts, so that the limit is met well within one zigzag.
    manager->maxPoints = 12;
    // Twelve corners 5 units apart, from 30 left of the centre to 25 right of it, swinging between
    // 0.2 and 0.6 of the half height. The long legs offer more points than the limit lets in.
    std::vector<Vec2> zigzag;
    for (int i = 0; i < 12; ++i)
        zigzag.push_back({c.x - 30 + 5.0f * i, c.y + h * (i % 2 ? 0.6f : 0.2f)});
    Script("{\"drag\": " + Path(zigzag) + ", \"seconds\": 3, \"hold\": true}");
    // pathIndex counts the points taken, so it must match the size of pathPoints at the limit and
    // drop to 0 on release.
    EXPECT_EQ(manager->pathIndex, 12);
    EXPECT_EQ(manager->pathPoints.size(), 12u);
    Script("{\"release\": true}");
    EXPECT_EQ(manager->pathIndex, 0);
}

TEST_F(GuidedSkillsScenarioTest, ThreeChargesGoOffInPlacementOrderAndOneRidesAFallingBlock) {
    ZoomAllTheWayOut();
    Vec2 c = ViewCenter();
    float h = ViewHalfHeight();
    // Open sky, clear of the buttons along the top.
    Script("{\"skill\": \"C4\"}\n{\"tap\": " + P({c.x + 20, c.y + 0.6f * h}) + "}");
    auto* manager = C4Manager::instance();
    EXPECT_TRUE(manager->bombActiving.empty()) << "sky: nothing to stick to";
    EXPECT_FALSE(manager->TriggerC4Button()->gameObject()->activeSelf());

    std::vector<BlockBase*> blocks = BlocksInView();
    // With twelve blocks the first three picks below are indices 0, 4 and 6, so they are different
    // blocks at different places in the height order.
    ASSERT_GE(blocks.size(), 12u);
    // The last one high up with open sky over it and nothing else under a tap on it, so that
    // its charge rides it and a throw can carry it away.
    auto open = std::find_if(blocks.rbegin(), blocks.rend(), [](BlockBase* b) {
        // Two conditions: a box 2 wide, from 2.5 to 6 above the centre, holds no collider, and a
        // circle of radius 1 round the centre finds exactly one. The search runs from the top
        // down, so the highest such block is taken.
        Vec2 at = b->gameObject()->position().xy();
        return !engine::Physics2D::OverlapArea(at + Vec2{-1, 2.5f}, at + Vec2{1, 6}) &&
               engine::Physics2D::OverlapCircleAll(at, 1).size() == 1;
    });
    ASSERT_NE(open, blocks.rend()) << "a block with open sky over it";
    std::vector<BlockBase*> chosen = {blocks[0], blocks[blocks.size() / 3],
                                      blocks[blocks.size() / 2], *open};
    // The open block is tapped last, which puts its charge at the back of bombActiving, where the
    // throw below looks for it.
    for (BlockBase* b : chosen) Script("{\"tap\": " + P(b->gameObject()->position().xy()) + "}");
    ASSERT_EQ(manager->bombActiving.size(), 4u);
    GameObject* trigger = manager->TriggerC4Button()->gameObject();
    EXPECT_TRUE(trigger->activeSelf());
    EXPECT_EQ(trigger->position(), manager->C4SkillButton()->gameObject()->position())
        << "laid over the skill's own button";
    // Each rides on the first block its tap found, which may be a neighbour of the one aimed at.
    for (auto& ref : manager->bombActiving) {
        GameObject* block = ref->gameObject()->parent();
        ASSERT_NE(block, nullptr);
        EXPECT_NE(block->GetComponent<BlockBase>(), nullptr);
    }
    // The top charge's block cut loose and thrown: the charge goes with it.
    C4Bomb* rider = manager->bombActiving.back().get();
    BlockBase* thrown = rider->gameObject()->parent()->GetComponent<BlockBase>();
    // Measured before the throw, as the reference for whether the charge kept its place on the
    // block.
    Vec3 offset = rider->gameObject()->position() - thrown->gameObject()->position();
    Vec3 from = thrown->gameObject()->position();
    // The order matters: the block is freed from its joints and made dynamic before it gets its
    // upward speed, so that nothing holds it back.
    thrown->BreakThisFixedJoint();
    thrown->BreakFixedJointAttachToThis();
    thrown->SetVelocityToDynamic();
    thrown->ISetVelocity({0, 10});
    Script("{\"wait\": 1.2}");
    EXPECT_GT(Vec3::Distance(thrown->gameObject()->position(), from), 1.5f);
    // Compares lengths, not vectors: a tumbling block turns the offset round with it but leaves
    // the distance unchanged.
    EXPECT_NEAR(Vec3::Distance(rider->gameObject()->position(), thrown->gameObject()->position()),
                offset.Length(), 0.05f);
    EXPECT_EQ(rider->gameObject()->parent(), thrown->gameObject());

    Script("{\"button\": \"TriggerC4Button\"}");
    // Read once the button script has returned; the times below are counted from this moment.
    float pressed = engine::Time::time;
    EXPECT_FALSE(trigger->activeSelf());
    EXPECT_TRUE(manager->inExplodeChain);
    // A tap during the chain places nothing.
    Script("{\"tap\": " + P(blocks[1]->gameObject()->position().xy()) + "}");
    EXPECT_EQ(manager->bombActiving.size(), 4u);

    // The manager empties bombActiving when the chain ends, so the charges are kept here to be
    // checked afterwards. Their order is that of placement.
    std::vector<C4Bomb*> charges;
    for (auto& ref : manager->bombActiving) charges.push_back(ref.get());
    // A value of -1 marks a charge that has not gone off, so only the first frame in which it is
    // found inactive is recorded.
    std::vector<float> wentOff(charges.size(), -1);
    // 90 frames are 1.5 seconds, about twice what four charges need.
    for (int f = 0; f < 90; ++f) {
        for (size_t i = 0; i < charges.size(); ++i)
            if (wentOff[i] < 0 && !charges[i]->gameObject()->activeSelf())
                wentOff[i] = engine::Time::time - pressed;
        Frames(1);
    }
    // 0.1 s, then 0.2 s and a frame between charges; the tap above cost two frames.
    const float frame = 1 / 60.0f;
    for (size_t i = 0; i < charges.size(); ++i) {
        // The first charge is due at 0.1 - 0.033 = 0.067 s and the fourth at 0.1 + 3 * 0.217 -
        // 0.033 = 0.717 s. The tolerance of 2.5 frames, about 0.042 s, is far smaller than the gap
        // between charges, so a wrong order would fail.
        float expected = 0.1f + i * (0.2f + frame) - 2 * frame;
        EXPECT_NEAR(wentOff[i], expected, 2.5f * frame) << "charge " << i;
        // A spent charge must leave the block it was stuck to and return under the holder, or it
        // would share the fate of that block.
        EXPECT_EQ(charges[i]->gameObject()->parent(), PoolManager::instance()->skillObjHolder());
    }
    EXPECT_FALSE(manager->inExplodeChain);
    EXPECT_TRUE(manager->bombActiving.empty());
    auto dump = Script("{\"wait\": 2}");
    EXPECT_EQ(dump["explosionsByKind"]["C4Bomb"], 4);
    EXPECT_GT(dump["blocks"]["broken"].get<int>(), 0);
    EXPECT_EQ(SkillObjectsInUse(dump), 0);
    EXPECT_EQ(dump["sounds"]["started"]["TimeBomb"], 1) << "one ticking loop per batch";
    EXPECT_FALSE(dump["sounds"]["playing"].contains("TimeBomb"));
}

TEST_F(GuidedSkillsScenarioTest, TheDetonateButtonHidesWithTheSkillAndReturnsWithTheNextCharge) {
    std::vector<BlockBase*> blocks = BlocksInView();
    ASSERT_GE(blocks.size(), 2u);
    Script("{\"skill\": \"C4\"}\n{\"tap\": " + P(blocks[0]->gameObject()->position().xy()) + "}");
    auto* manager = C4Manager::instance();
    GameObject* trigger = manager->TriggerC4Button()->gameObject();
    EXPECT_TRUE(trigger->activeSelf());
    // Choosing the skill that is already chosen puts it away; the same line further down takes it
    // up again.
    Script("{\"skill\": \"C4\"}");
    EXPECT_FALSE(trigger->activeSelf()) << "put away: the button goes, the charge stays";
    EXPECT_EQ(manager->bombActiving.size(), 1u);
    Script("{\"skill\": \"C4\"}\n{\"tap\": " + P(blocks[1]->gameObject()->position().xy()) + "}");
    EXPECT_TRUE(trigger->activeSelf());
    auto dump = Script("{\"button\": \"TriggerC4Button\"}\n{\"wait\": 2}");
    EXPECT_EQ(dump["explosionsByKind"]["C4Bomb"], 2) << "old and new charges together";
    EXPECT_EQ(SkillObjectsInUse(dump), 0);
}

TEST_F(GuidedSkillsScenarioTest, AFlameDraggedAlongAWoodenHouseSetsItBurningAndTheFireSpreads) {
    // The wooden piece in view with the most wooden pieces around it.
    auto wooden = [](ObjectBase* o) {
        // Wood is recognised by the name of the piece's ID, so a new wooden type counts only if
        // its enum name contains "Wooden".
        return EnumName(o->ID).find("Wooden") != std::string_view::npos;
    };
    std::vector<BlockBase*> blocks = InScene<BlockBase>();
    BlockBase* heart = nullptr;
    int best = -1;
    for (BlockBase* b : blocks) {
        if (!wooden(b)) continue;
        // Counts wooden pieces less than 5 units away, the piece itself included, so a wooden
        // piece scores at least 1 and beats the starting best of -1. On a tie the first one found
        // stays.
        int around = 0;
        for (BlockBase* o : blocks)
            around += wooden(o) &&
                      Vec3::Distance(o->gameObject()->position(), b->gameObject()->position()) < 5;
        if (around > best) best = around, heart = b;
    }
    ASSERT_NE(heart, nullptr) << "the map has no wooden house";
    Vec2 at = heart->gameObject()->position().xy();
    // The house to one side of the view, clear of the skill panels at the bottom centre.
    GameObject* holder = CameraMove::instance()->gameObject();
    for (float side : {25.0f, -25.0f}) {
        // Tries the camera 25 units to the right of the house, then to the left. Clamping may pull
        // it back at the map's edge, so the house's real screen position is checked afterwards:
        // its x must be below 460 or above 1360.
        holder->SetPosition({at.x + side, holder->position().y, holder->position().z});
        CameraMove::instance()->ClampCameraPosition();
        if (std::abs(engine::Camera::main()->WorldToScreenPoint({at.x, at.y, 0}).x - 910) > 450)
            break;
    }
    // Collects the pieces whose burning flag is set at the moment of the call, inactive ones
    // included, so a piece switched off with its flag still set is counted.
    auto everBurned = [] {
        std::set<ObjectBase*> out;
        for (ObjectBase* o : InScene<ObjectBase>(false))
            if (o->isBurning) out.insert(o);
        return out;
    };
    auto dump =
        Script("{\"skill\": \"Fire\"}\n{\"drag\": " +
               Path({at + Vec2{-5, 0}, at + Vec2{5, 0}, at + Vec2{-5, 1}}) + ", \"seconds\": 1.5}");
    std::set<ObjectBase*> lit = everBurned();
    EXPECT_GE(lit.size(), 5u);
    EXPECT_GE(dump["burning"].get<int>(), 5);
    EXPECT_EQ(dump["sounds"]["started"]["FireBurn"], 1) << "once per drag";
    EXPECT_FALSE(FireManager::instance()->fireEffect()->isEmitting())
        << "released: the flame stops";

    // Starts from the pieces lit by the drag and gathers new ones from a sample every 60 frames.
    // The finger is up by now, so any growth comes from the fire itself.
    std::set<ObjectBase*> seen = lit;
    for (int s = 0; s < 12; ++s) {
        Frames(60);
        for (ObjectBase* o : everBurned()) seen.insert(o);
    }
    EXPECT_GT(seen.size(), lit.size()) << "the fire spread on by itself";
}

TEST_F(GuidedSkillsScenarioTest, DronesStartOnTheViewsEdgesThreeInFiveFromTheTop) {
    CameraManager* camera = CameraManager::instance();
    Vec2 left = camera->GetLeftPosButOriginalSize(), right = camera->GetRightPosButOriginalSize();
    float top = camera->GetTopPosButOriginalSize().y;
    int fromTop = 0, fromLeft = 0, fromRight = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        Vec2 p = DroneBombManager::GetRandomSpawnPos();
        // Exact comparison is intended, as a spawn point takes its edge's coordinate unchanged. A
        // point in a top corner counts as top, so no draw is counted twice.
        if (p.y == top && p.x >= left.x && p.x <= right.x) {
            ++fromTop;
        } else {
            EXPECT_GE(p.y, top - DroneBombManager::kSideDrop);
            EXPECT_LE(p.y, top);
            // Each comparison adds 0 or 1, so a point on neither side adds nothing and the sum
            // after the loop falls short of draws.
            fromLeft += p.x == left.x;
            fromRight += p.x == right.x;
        }
    }
    EXPECT_EQ(fromTop + fromLeft + fromRight, draws) << "always on an edge";
    // Of 2000 draws about 1200 should be from the top, and 0.04 allows 80 either way. Chance alone
    // spreads that count by about 22, so a fair draw seldom fails.
    EXPECT_NEAR(fromTop / float(draws), 0.6f, 0.04f);
    EXPECT_NEAR(fromLeft / float(draws), 0.2f, 0.03f);
}

}  // namespace
