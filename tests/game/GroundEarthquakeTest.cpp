/*
 * Records what an earthquake does to blocks, frame by frame, and checks the record against the
 * rules for its phases: shaking, loosening, then damage. Blocks of a test class write each push
 * and hit into a global list stamped with a global frame number, and the fixture adds an entry
 * when it sees a block come off its weld. Since the list is in order of events, the tests can sort
 * out phases and pacing from it afterwards. Others check that a quake isn't restarted, that a map
 * load or the destruction of its manager ends it, and which blocks are collected near the ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/shell/GameManager.h"
#include "game/ui/CameraManager.h"
#include "game/world/BlockBase.h"
#include "game/world/GroundLayer.h"
#include "tests/game/WorldTestKit.h"

namespace {

using engine::BodyType;
using engine::GameObject;
using engine::Vec2;

// What the quake did to a block, and in which frame.
struct QuakeEvent {
    int frame;
    int block;
    std::string what;  // dynamic, velocity, spin, damage, loosened
    // For a velocity this is the larger of its two components without sign; "dynamic" and
    // "loosened" leave it at 0.
    float value = 0;
};

// The frame number and the list are global so that blocks can write to them without knowing the
// fixture. They outlive a test, so the fixture's constructor resets both.
int gFrame = 0;
std::vector<QuakeEvent> gEvents;

// A real block that notes every push and hit it gets.
class QuakeBlock : public BlockBase {
public:
    // The block's number in order of creation. It stays the same when other blocks are removed
    // from the fixture's list, so events can still be matched to their block.
    int index = 0;
    void SetVelocityToDynamic() override {
        // Each override notes the call before passing it on, so an event stands in the list ahead
        // of whatever the real block does in response.
        Note("dynamic");
        BlockBase::SetVelocityToDynamic();
    }
    void ISetVelocity(Vec2 v) override {
        // The larger component is enough to check a limit that holds for each axis: (-3, 2) is
        // noted as 3.
        Note("velocity", std::max(std::fabs(v.x), std::fabs(v.y)));
        BlockBase::ISetVelocity(v);
    }
    void ISetAngularForce(float spin) override {
        Note("spin", spin);
        BlockBase::ISetAngularForce(spin);
    }
    void Damage(float dame) override {
        Note("damage", dame);
        BlockBase::Damage(dame);
    }

private:
    void Note(const char* what, float value = 0) {
        gEvents.push_back({gFrame, index, what, value});
    }
};

class GroundEarthquakeTest : public world_test::WorldTest {
protected:
    GroundEarthquakeTest() {
        gEvents.clear();
        gFrame = 0;
        ground = GameObject::Create("Ground")->AddComponent<GroundLayer>();
        ground->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(BodyType::Static);
        // The ground gets its first frame here, before a test can create a GameManager. Tests that
        // need the two connected therefore have to replace this ground.
        Frames(1);
    }

    // Blocks far apart in the air, so that they never meet whatever the quake does to them.
    void MakeBlocks(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* g = GameObject::Create("block" + std::to_string(i));
            // Kept inactive until the ID, the index and all the parts are set, so that the block
            // doesn't wake half built.
            g->SetActive(false);
            g->SetLayer(engine::Layers::NameToLayer("building1"));
            g->SetPosition({i * 200.0f, 0, 0});
            g->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
            g->AddComponent<engine::BoxCollider2D>()->SetSize({0.64f, 4});
            g->AddComponent<engine::FixedJoint2D>();
            auto* block = g->AddComponent<QuakeBlock>();
            block->ID = NodeID::BrickWall;
            block->index = i;
            g->SetActive(true);
            blocks.push_back(block);
            // Goes straight into the ground's list, past its own search. A block's index is then
            // also its place in that list, which the checks on damage steps depend on.
            ground->buildingsNearGround.push_back(block);
        }
        Frames(1);
    }

    // Runs frames until the quake is over, noting when blocks come off their welds.
    void RunQuake(float seconds) {
        ground->StartEarthquake(seconds);
        NoteLoosened();  // the quake's first steps run at once
        // The guard allows 1800 frames, or 30 s, so a quake that doesn't end fails the assertion
        // below instead of looping forever. That assertion leaves only this helper, not the test
        // that called it.
        for (int guard = 0; guard < 60 * 30 && ground->earthquakeRunning(); ++guard) Frame();
        ASSERT_FALSE(ground->earthquakeRunning());
    }
    void Frame() {
        // Counted up before the engine runs, so what happens during a frame carries that frame's
        // number, and so does a loosening noticed right after it.
        ++gFrame;
        Frames(1);
        NoteLoosened();
    }
    void NoteLoosened() {
        // Loosening is found by polling the flag, and the map makes sure each block is noted once.
        // This reads every pointer in blocks, so a destroyed block has to be taken out of that
        // list before the next frame.
        for (QuakeBlock* b : blocks)
            if (b->isJointBreak && !loosened_.count(b->index)) {
                loosened_[b->index] = gFrame;
                gEvents.push_back({gFrame, b->index, "loosened"});
            }
    }

    std::vector<QuakeEvent> Only(const std::string& what) const {
        std::vector<QuakeEvent> out;
        for (const auto& e : gEvents)
            if (e.what == what) out.push_back(e);
        return out;
    }
    // Spins of the shaking phase: the ones not preceded by the block's damage.
    std::vector<QuakeEvent> Shakes() const {
        std::vector<QuakeEvent> out;
        std::map<int, bool> damaged;
        for (const auto& e : gEvents) {
            // Relies on the order of the list: for a block with spin, damage, spin, only the first
            // spin is a shake, as the second came with the damage. Blocks not hit so far start out
            // as false in the map.
            if (e.what == "damage") damaged[e.block] = true;
            if (e.what == "spin" && !damaged[e.block]) out.push_back(e);
        }
        return out;
    }

    GroundLayer* ground = nullptr;
    std::vector<QuakeBlock*> blocks;

private:
    // Block index to the frame in which it was first seen loose.
    std::map<int, int> loosened_;
};

struct QuakeCase {
    const char* name;
    int blocks;
    float seconds;
    // The bounds on how many blocks one burst may shake; 0 and 0 mean that no shaking is expected
    // at all.
    int fewestShakesPerPause, mostShakesPerPause;
};

class GroundEarthquakePhasesTest : public GroundEarthquakeTest,
                                   public ::testing::WithParamInterface<QuakeCase> {};

TEST_P(GroundEarthquakePhasesTest, ShakesThenLoosensThenDamagesAtThePacesOfTheRules) {
    const QuakeCase& c = GetParam();
    engine::LogCapture quiet;
    MakeBlocks(c.blocks);
    // Taken before the quake starts, as the first pause is measured from here.
    int start = gFrame;
    RunQuake(c.seconds);

    // Shaking: bursts after pauses of 0.3 to 0.5 s, filling the quake's time less 1.3 s.
    std::vector<QuakeEvent> shakes = Shakes();
    std::vector<std::vector<QuakeEvent>> bursts;
    for (const auto& s : shakes) {
        // A gap of more than 5 frames starts a new burst. Shakes in frames 20, 21, 22 and 45 make
        // two: 45 - 22 is 23, while the shakes within a burst follow closely.
        if (bursts.empty() || s.frame - bursts.back().back().frame > 5) bursts.emplace_back();
        bursts.back().push_back(s);
    }
    if (c.mostShakesPerPause == 0) {
        EXPECT_TRUE(shakes.empty()) << c.name;
    }
    float shaking = c.seconds - GroundLayer::kShakeStopsBeforeEnd;
    int pauses = 0;
    for (size_t i = 0; i < bursts.size(); ++i) {
        const auto& burst = bursts[i];
        // Measured from the start of one burst to the start of the next, so it includes the frames
        // the earlier burst took. Nine shakes take 4 frames (1, 3, 3, 2), which is why the upper
        // limit is 30 + 4.
        int since = burst.front().frame - (i == 0 ? start : bursts[i - 1].front().frame);
        EXPECT_GE(since, 18) << c.name;  // 0.3 s at 60 frames a second
        EXPECT_LE(since, 34) << c.name;  // 0.5 s, after the last burst's frames
        EXPECT_GE(int(burst.size()), c.fewestShakesPerPause) << c.name;
        EXPECT_LE(int(burst.size()), c.mostShakesPerPause) << c.name;
        // One block in the burst's first frame, then up to three a frame.
        std::map<int, int> perFrame;
        for (const auto& s : burst) ++perFrame[s.frame];
        EXPECT_EQ(perFrame.begin()->second, 1) << c.name;
        for (auto [frame, count] : perFrame) EXPECT_LE(count, 3) << c.name;
        ++pauses;
    }
    if (c.fewestShakesPerPause > 0) {
        // The longest pauses give the fewest bursts and the shortest the most. A 3.5 s quake
        // shakes for 2.2 s, so between ceil(4.4) = 5 and ceil(7.33) = 8 bursts are allowed.
        EXPECT_GE(pauses, int(std::ceil(shaking / 0.5f))) << c.name;
        EXPECT_LE(pauses, int(std::ceil(shaking / 0.3f))) << c.name;
    }
    for (const auto& e : gEvents) {
        if (e.what == "velocity") {
            EXPECT_LE(e.value, GroundLayer::earthquakeForceOnEachBlock);
        }
        if (e.what == "spin") {
            // Spins are drawn as whole numbers, and this holds for those of the damage phase too.
            EXPECT_EQ(e.value, std::round(e.value));
        }
    }
    // The range is half open: -150 can come up, 150 can't.
    for (const auto& s : shakes) EXPECT_TRUE(s.value >= -150 && s.value < 150) << s.value;

    // Loosening: after the shaking, one block a frame, some of them.
    std::vector<QuakeEvent> loosened = Only("loosened");
    EXPECT_FALSE(loosened.empty()) << c.name;
    // Some blocks must keep their welds: a quake that loosened all of them would break the rule as
    // much as one that loosened none.
    EXPECT_LT(int(loosened.size()), c.blocks) << c.name;
    for (size_t i = 0; i < loosened.size(); ++i) {
        if (!shakes.empty()) {
            // Strictly later, so the two phases don't share a frame. A case without shaking has
            // nothing to compare with.
            EXPECT_GT(loosened[i].frame, shakes.back().frame);
        }
        if (i > 0) {
            EXPECT_EQ(loosened[i].frame, loosened[i - 1].frame + 1) << c.name;
        }
        if (i > 0) {
            // Rising indices show a single pass through the list, in which blocks may be skipped
            // but aren't visited twice.
            EXPECT_GT(loosened[i].block, loosened[i - 1].block);
        }
    }

    // Damage: from the first block in steps of 1 to 3, waiting a frame before each block whose
    // place in the list is a multiple of 3.
    std::vector<QuakeEvent> damage = Only("damage");
    ASSERT_FALSE(damage.empty()) << c.name;
    EXPECT_EQ(damage.front().block, 0);
    EXPECT_GT(damage.front().frame, loosened.back().frame);
    // With steps of at most 3, a walk through the whole list can stop no earlier than the third
    // block from the end: with 12 blocks the last one hit is 9, 10 or 11.
    EXPECT_GE(damage.back().block, c.blocks - 3);
    for (size_t i = 0; i < damage.size(); ++i) {
        EXPECT_EQ(damage[i].value, GroundLayer::earthquakeDamage);
        if (i == 0) continue;
        int step = damage[i].block - damage[i - 1].block;
        EXPECT_TRUE(step >= 1 && step <= 3) << step;
        bool waited = damage[i].frame == damage[i - 1].frame + 1;
        // If blocks 0, 2, 3, 5 and 6 are hit, then 2 falls in the same frame as 0, 3 one frame
        // later, 5 together with 3, and 6 again a frame later.
        EXPECT_EQ(waited, damage[i].block % 3 == 0) << "block " << damage[i].block;
        EXPECT_LE(damage[i].frame, damage[i - 1].frame + 1);
    }
    for (QuakeBlock* b : blocks) {
        bool hit = std::any_of(damage.begin(), damage.end(),
                               [&](const QuakeEvent& e) { return e.block == b->index; });
        // The walk only moves forward, so no block is hit twice: each has lost exactly 30 or
        // nothing at all. Shaking and loosening must cost no health.
        EXPECT_EQ(b->health(), hit ? b->maxHealth - 30 : b->maxHealth);
    }
}

// The first three cases sit around the limits: too short to shake, one block too few, and just
// enough blocks. The tests are named by number because the descriptions hold spaces and colons,
// which a gtest name can't have.
INSTANTIATE_TEST_SUITE_P(
    Quakes, GroundEarthquakePhasesTest,
    ::testing::Values(QuakeCase{"shorter than 1.3 s: no shaking", 12, 1.0f, 0, 0},
                      QuakeCase{"six blocks: none shaken", 6, 3, 0, 0},
                      QuakeCase{"seven blocks: one after each pause", 7, 3, 1, 1},
                      QuakeCase{"forty blocks: five to nine after each pause", 40, 3.5f, 5, 9}),
    [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST_F(GroundEarthquakeTest, ASecondQuakeOnlyShakesTheCameraAgain) {
    GameObject* holder = GameObject::Create("CameraHolder");
    GameObject* cam = GameObject::Create("Main Camera", holder);
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(30);
    auto* camera = holder->AddComponent<CameraManager>();
    // One frame for the camera manager to start, and then its resting place is saved before any
    // quake shakes it.
    Frames(1);
    camera->SaveOriginalCameraPos();
    engine::LogCapture quiet;
    MakeBlocks(7);

    ground->StartEarthquake(3);
    EXPECT_TRUE(camera->isCameraShakingHard);
    // The flag is cleared by hand so that finding it true after the second call can only be the
    // work of that call.
    camera->ResetCamera();
    ASSERT_FALSE(camera->isCameraShakingHard);
    // Half a second in, a quake of 3 s is still running, which is what makes the next call a
    // second quake and not a new one.
    for (int i = 0; i < 30; ++i) Frame();
    int before = int(gEvents.size());
    ground->StartEarthquake(20);
    EXPECT_TRUE(camera->isCameraShakingHard);
    EXPECT_EQ(int(gEvents.size()), before) << "the running quake is not restarted";

    // It ends as a 3 s quake does, not 20 s later.
    for (int i = 0; i < 60 * 4 && ground->earthquakeRunning(); ++i) Frame();
    EXPECT_FALSE(ground->earthquakeRunning());
    EXPECT_FALSE(Only("damage").empty());
}

TEST_F(GroundEarthquakeTest, AMapLoadStopsTheQuakeAtOnce) {
    // The shell has to exist before the new ground's first frame, or the ground would find nothing
    // to subscribe to and the map load couldn't reach it.
    auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The ground subscribes on its first frame; make a new one that sees the game shell.
    GameObject::Destroy(ground->gameObject());
    Frames(1);
    ground = GameObject::Create("Ground")->AddComponent<GroundLayer>();
    Frames(1);
    engine::LogCapture quiet;
    MakeBlocks(7);
    ground->StartEarthquake(3);
    // Ten frames are less than the shortest pause of 0.3 s, or 18 frames, so the map load arrives
    // while the quake is still waiting for its first burst.
    for (int i = 0; i < 10; ++i) Frame();
    ASSERT_TRUE(ground->earthquakeRunning());

    game->LoadMap(0);
    EXPECT_FALSE(ground->earthquakeRunning()) << "stopped by the map load itself, not a frame later";
    size_t after = gEvents.size();
    // 240 frames are 4 s, longer than the whole quake would have lasted, so a late burst or hit
    // would show up in the count.
    for (int i = 0; i < 60 * 4; ++i) Frame();
    EXPECT_EQ(gEvents.size(), after) << "a stopped quake never resumes";

    // A quake can start again afterwards.
    ground->StartEarthquake(1);
    EXPECT_TRUE(ground->earthquakeRunning());
}

TEST_F(GroundEarthquakeTest, DestroyingTheManagerEndsItsQuakeAndItsSubscription) {
    auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject::Destroy(ground->gameObject());
    Frames(1);
    ground = GameObject::Create("Ground")->AddComponent<GroundLayer>();
    Frames(1);
    // The fixture's first ground had its first frame before the shell existed, so the one
    // subscription is that of the new ground.
    EXPECT_EQ(game->onLoadMapEvent.size(), 1u);
    engine::LogCapture quiet;
    MakeBlocks(7);
    ground->StartEarthquake(3);
    Frame();
    // Only the ground goes; the blocks stay alive, so a quake that went on without it would still
    // add events.
    GameObject::Destroy(ground->gameObject());
    Frame();
    size_t after = gEvents.size();
    for (int i = 0; i < 60 * 4; ++i) Frame();
    EXPECT_EQ(gEvents.size(), after);
    EXPECT_EQ(game->onLoadMapEvent.size(), 0u);
    // A subscription left behind would be called here on a ground that no longer exists.
    game->LoadMap(0);  // nothing left to call
}

TEST_F(GroundEarthquakeTest, BlocksNearTheGroundAreTheBlocksInTheBandAboveIt) {
    engine::LogCapture quiet;
    const float y = GroundLayer::GetGroundYPos();
    int building1 = engine::Layers::NameToLayer("building1");
    int building2 = engine::Layers::NameToLayer("building2");
    auto block = [&](const char* name, Vec2 at, int layer, int colliders = 1) {
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        g->SetLayer(layer);
        g->SetPosition({at.x, at.y, 0});
        auto* rb = g->AddComponent<engine::Rigidbody2D>();
        // Static bodies stay where they're put during the frame before the search, so the heights
        // below remain exact.
        rb->SetBodyType(BodyType::Static);
        for (int i = 0; i < colliders; ++i) {
            auto* box = g->AddComponent<engine::BoxCollider2D>();
            box->SetSize({1, 1});
            // The boxes are 1 high and 1.5 apart, leaving a gap of 0.5: the second collider of a
            // block at y + 3 is centred at y + 4.5.
            box->SetOffset({0, i * 1.5f});
        }
        auto* b = g->AddComponent<QuakeBlock>();
        b->ID = NodeID::BrickWall;
        g->SetActive(true);
        return b;
    };
    BlockBase* standing = block("standing", {0, y + 0.5f}, building1);
    BlockBase* twoColliders = block("twoColliders", {5, y + 3}, building2, 2);
    // This box reaches from y + 14.1 to y + 15.1, while tooHigh starts at y + 15.5, so the two
    // mark the top of the band from both sides.
    BlockBase* justUnderTheTop = block("justUnderTheTop", {8, y + 14.6f}, building1);
    block("tooHigh", {3, y + 16}, building1);
    block("pastTheMapsEnd", {30, y + 1}, building1);
    block("notABuildingLayer", {2, y + 1}, engine::Layers::NameToLayer("decorate"));
    // On the right layer and inside the band, but without a block component, so the search has to
    // pass over it.
    GameObject* plain = GameObject::Create("plainCollider");
    plain->SetLayer(building1);
    plain->SetPosition({4, y + 1, 0});
    plain->AddComponent<engine::BoxCollider2D>();
    Frames(1);

    ground->GetBuildingsNearGround(-10, 20);
    // A multiset, as the list holds one entry for each collider: the block with two must be there
    // twice, and a set would hide that.
    std::multiset<BlockBase*> found;
    for (auto& b : ground->buildingsNearGround) found.insert(b.get());
    EXPECT_EQ(found,
              (std::multiset<BlockBase*>{standing, twoColliders, twoColliders, justUnderTheTop}));

    // Collected anew each time, never added to.
    ground->GetBuildingsNearGround(-1, 1);
    ASSERT_EQ(ground->buildingsNearGround.size(), 1u);
    EXPECT_EQ(ground->buildingsNearGround[0].get(), standing);
}

TEST_F(GroundEarthquakeTest, BlocksGoneSinceTheyWereCollectedArePassedOver) {
    engine::LogCapture quiet;
    MakeBlocks(8);
    // The higher place goes first: erasing place 0 before it would shift the rest, and blocks[5]
    // would then be block 6.
    for (int gone : {5, 0}) {
        GameObject::Destroy(blocks[gone]->gameObject());
        // Leaves only the fixture's own list. The ground's list still holds both entries, and the
        // quake has to cope with them.
        blocks.erase(blocks.begin() + gone);
    }
    Frames(1);
    RunQuake(2);
    for (const auto& e : gEvents) EXPECT_TRUE(e.block != 0 && e.block != 5) << e.what;
}

}  // namespace
