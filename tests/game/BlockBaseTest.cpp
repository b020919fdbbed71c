/*
 * Places real block templates in a test world and checks how a block cracks, breaks, throws debris
 * and dust, loses its joint and carries vines. Damage is the usual way in: it lowers health, marks
 * the block cracked and then broken, switches it off, and leaves pieces under the debris holder
 * and puffs under the effect holder, where the tests count them. Many tests run one frame after
 * placing a block, because it completes its set-up then, such as finding its cracked sprite.
 * Random choices are checked by their share over many breaks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/world/BrockenPart.h"
#include "tests/game/WorldTestKit.h"

namespace world_test {
namespace {

using engine::LogLevel;

std::string SpriteName(BlockBase* b) {
    const engine::Sprite* s = b->mainSprite() ? b->mainSprite()->sprite() : nullptr;
    return s ? s->name() : "<none>";
}

// Copies thrown into the debris holder since `before` of its children.
std::vector<GameObject*> DebrisSince(PoolManager* pools, size_t before) {
    // Relies on new pieces being appended to the holder's children, so everything from index
    // `before` on is newer. Pass 0 when nothing has broken yet in the test.
    std::vector<GameObject*> out;
    GameObject* holder = pools->breakPartHolder();
    for (size_t i = before; i < holder->childCount(); ++i) out.push_back(holder->GetChild(i));
    return out;
}

class BlockBaseTest : public WorldTest {};

TEST_F(BlockBaseTest, TemplateFieldsAndDefaults) {
    BlockBase* brick = Place("Blocks/BrickWall", {0, 2});
    BlockBase* glass = Place("Blocks/Glass", {3, 2});
    ASSERT_TRUE(brick && glass);
    EXPECT_EQ(brick->ID, NodeID::BrickWall);
    EXPECT_EQ(brick->health(), 100);
    EXPECT_EQ(glass->maxHealth, 25);
    EXPECT_EQ(glass->factorCollisionDamager, 1);
    EXPECT_EQ(brick->breakPartsPos().size(), 3u);
    EXPECT_NE(brick->fj2(), nullptr);
    EXPECT_NE(brick->vinesHolderPos(), nullptr);
    EXPECT_FALSE(brick->dontCreateJointBreakEffect) << "brick throws dirt where its joint breaks";
    EXPECT_TRUE(glass->dontCreateJointBreakEffect);

    engine::LogCapture log;
    engine::TemplateContext ctx(nullptr, "test");
    BlockBase* block = GameObject::Create("b")->AddComponent<BlockBase>();
    // Of the three fields, the first names no known kind and the second is text where a number
    // belongs. Both are left at their defaults and reading goes on, as the 3 in the last field
    // shows.
    block->Read(Json{{"ID", "Brick"}, {"maxHealth", "lots"}, {"factorCollisionDamager", 3}}, ctx);
    EXPECT_EQ(block->ID, NodeID::None);
    EXPECT_EQ(block->maxHealth, 100) << "a bad value keeps the default";
    EXPECT_EQ(block->factorCollisionDamager, 3);
    EXPECT_TRUE(log.Contains("field 'ID' should be one of None, ", LogLevel::Error));
    EXPECT_TRUE(log.Contains(", not \"Brick\"", LogLevel::Error));
}

TEST_F(BlockBaseTest, DebrisListsComeFromTheCatalogue) {
    BlockBase* brick = Place("Blocks/BrickWall", {0, 2});
    Frames(1);
    using enum PrefabsBuildingName;
    EXPECT_EQ(brick->partsPref, (std::vector{BrickPart1, BrickPart2, BrickPart3}));
    EXPECT_EQ(brick->fakePartsPref, (std::vector{BrickFakePart1, BrickFakePart2, BrickFakePart3}));
}

// One hit and the look it should leave. `cracks` and `sprite` are separate because a kind may
// crack without having a cracked picture.
struct CrackCase {
    const char* block;
    float damage;
    bool cracks;
    const char* sprite;  // shown afterwards
};

class BlockCrackTest : public BlockBaseTest, public ::testing::WithParamInterface<CrackCase> {};

TEST_P(BlockCrackTest, CracksOnceHealthIsAtMostSeventyPercent) {
    const CrackCase& c = GetParam();
    BlockBase* block = Place(c.block, {0, 20});
    Frames(1);  // finds its cracked sprite on its first frame
    block->Damage(c.damage);
    EXPECT_EQ(block->isCracked, c.cracks);
    EXPECT_FALSE(block->isBroken);
    EXPECT_EQ(SpriteName(block), c.sprite);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BlockCrackTest,
    ::testing::Values(CrackCase{"Blocks/BrickWall", 30, true, "crackedBrickWall"},
                      CrackCase{"Blocks/BrickWall", 29.9f, false, "BrickWall"},
                      // Its sheet is the truck's, searched after the two block sheets.
                      CrackCase{"Blocks/TurquoiseContainer", 180, true,
                                "crackedTurquoiseContainer"},
                      // No cracked sprite for glass: it cracks but keeps its look.
                      CrackCase{"Blocks/Glass", 7.5f, true, "Glass"}));

TEST_F(BlockBaseTest, KindWithoutACrackedSpriteSaysSoWhenItStarts) {
    engine::LogCapture log;
    Place("Blocks/BrickWall", {0, 20});
    GameObject* glass = Place("Blocks/Glass", {3, 20})->gameObject();
    Frames(1);
    EXPECT_TRUE(log.Contains("not have sprite " + glass->name(), LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(BlockBaseTest, DestroyedFromFullHealthPassesThroughCrackedWithoutTheCrackLook) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    Frames(1);
    // The 50 points beyond its health are dropped, so health stops at 0. This one call sets all
    // three flags, yet the sprite stays the whole one and the block is switched off.
    block->Damage(150);
    EXPECT_EQ(block->health(), 0);
    EXPECT_TRUE(block->isDead);
    EXPECT_TRUE(block->isCracked);
    EXPECT_TRUE(block->isBroken);
    EXPECT_EQ(SpriteName(block), "BrickWall");
    EXPECT_FALSE(block->gameObject()->activeSelf());

    size_t debris = pools->breakPartHolder()->childCount();
    block->Damage(10);
    EXPECT_EQ(pools->breakPartHolder()->childCount(), debris)
        << "a broken block never breaks again";
}

TEST_F(BlockBaseTest, BreakThrowsOnePieceFromEachDebrisPosition) {
    BlockBase* block = Place("Blocks/BrickWall", {4, 20});
    // The tilt lets the test tell a debris position's world placement and rotation from its local
    // ones.
    block->gameObject()->SetEulerAngles({0, 0, 15});
    Frames(1);
    std::vector<GameObject*> positions;
    for (const auto& p : block->breakPartsPos()) positions.push_back(p.get());
    std::vector<Vec3> expected;
    for (GameObject* p : positions) expected.push_back(p->position());

    // Damage equal to the remaining health is enough to break it. The block is switched off rather
    // than destroyed, so its debris positions can still be read below.
    block->Damage(block->health());
    std::vector<GameObject*> pieces = DebrisSince(pools, 0);
    ASSERT_EQ(pieces.size(), 3u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        GameObject* piece = pieces[i];
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_NE(piece->GetComponent<BrockenPart>(), nullptr);
        // Element i of whichever list was drawn.
        std::string n = std::to_string(i + 1);
        EXPECT_TRUE(piece->name() == "BrickPart" + n || piece->name() == "BrickFakePart" + n)
            << piece->name();
        EXPECT_NEAR(piece->position().x, expected[i].x, 1e-4f);
        EXPECT_NEAR(piece->position().y, expected[i].y, 1e-4f);
        EXPECT_NEAR(piece->eulerAngles().z, positions[i]->eulerAngles().z, 1e-3f);
        // A block at rest lets its debris simply drop.
        EXPECT_EQ(piece->GetComponent<engine::Rigidbody2D>()->velocity(), Vec2{});
    }
}

TEST_F(BlockBaseTest, DebrisPositionsCycleThroughAShorterList) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    Frames(1);
    using enum PrefabsBuildingName;
    // Both lists get the same two parts, so the random choice between them cannot change the
    // result. With three positions the third wraps round: 2 mod 2 = 0 gives BrickPart1 again.
    block->partsPref = block->fakePartsPref = {BrickPart1, BrickPart2};
    block->Damage(block->health());
    std::vector<std::string> names;
    for (GameObject* piece : DebrisSince(pools, 0)) names.push_back(piece->name());
    EXPECT_EQ(names, (std::vector<std::string>{"BrickPart1", "BrickPart2", "BrickPart1"}));
}

TEST_F(BlockBaseTest, FourPiecesInFiveComeFromTheSecondList) {
    std::vector<BlockBase*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(Place("Blocks/BrickWall", {float(i), 20}));
    Frames(1);
    for (BlockBase* block : blocks) {
        block->Damage(block->health());
        Frames(1);  // apart in time, so the debris limiter stays out of it
    }
    int fake = 0, total = 0;
    for (GameObject* piece : DebrisSince(pools, 0)) {
        ++total;
        fake += piece->name().starts_with("BrickFakePart");
    }
    ASSERT_EQ(total, 300);
    // With 300 pieces the allowance accepts 222 to 258 from the second list, around the expected
    // 240.
    EXPECT_NEAR(fake / 300.0, 0.8, 0.06);
}

TEST_F(BlockBaseTest, MovingBlockThrowsItsDebrisOutwards) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    Frames(1);
    block->ISetVelocity({10, 0});
    block->Damage(block->health());
    std::vector<GameObject*> pieces = DebrisSince(pools, 0);
    ASSERT_EQ(pieces.size(), 3u);
    for (GameObject* piece : pieces) {
        auto* rb = piece->GetComponent<engine::Rigidbody2D>();
        // At most 0.9 of the block's speed, or the few units a second a slow piece gets.
        EXPECT_LE(rb->velocity().Length(), 9.0f + 1e-3f);
        EXPECT_LE(std::fabs(rb->angularVelocity()), 80.0f + 1e-3f);
    }
}

TEST_F(BlockBaseTest, DustPuffShowsOnHalfOfTheBreaks) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    using enum PrefabsBuildingEffectName;
    Pool* big = PoolManager::Init(pools->GetBuildingEffectPrefabs(DirtFromBuildingBreak1));
    Pool* small = PoolManager::Init(pools->GetBuildingEffectPrefabs(DirtFromBuildingBreak2));
    constexpr int kCalls = 2000;
    // No frame runs between the calls, so no puff ends and goes back to its pool, and the number
    // in use equals the number shown. About 400 calls should give the big puff and 600 the small
    // one, each within 60.
    for (int i = 0; i < kCalls; ++i) block->CreateBreakEffect({1, 2});
    EXPECT_NEAR(big->InUseCount() / double(kCalls), 0.2, 0.03);
    EXPECT_NEAR(small->InUseCount() / double(kCalls), 0.3, 0.03);
    GameObject* puff = pools->effectHolder()->GetChild(pools->effectHolder()->childCount() - 1);
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_EQ(puff->position(), (Vec3{1, 2, 0}));

    // With effects off, neither pool may hand out another puff.
    GameManager::SetEffectIsOn(false);
    int inUse = big->InUseCount() + small->InUseCount();
    for (int i = 0; i < 100; ++i) block->CreateBreakEffect({1, 2});
    EXPECT_EQ(big->InUseCount() + small->InUseCount(), inUse);
}

TEST_F(BlockBaseTest, BreakDustRisesWithinAFewTenthsOfTheBlock) {
    std::vector<BlockBase*> blocks;
    // Blocks stand 10 apart and dust strays at most 0.3, so rounding to the nearest ten finds the
    // block a puff belongs to: 40.2 gives 40, an offset of 0.2.
    for (int i = 0; i < 30; ++i) blocks.push_back(Place("Blocks/BrickWall", {10.0f * i, 20}));
    Frames(1);
    // All thirty break in one frame. That many quick breaks cut down the debris, but dust is still
    // expected at its usual rate, about 15 puffs.
    for (BlockBase* b : blocks) b->Damage(1000);
    GameObject* holder = pools->effectHolder();
    int puffs = 0;
    for (size_t i = 0; i < holder->childCount(); ++i) {
        GameObject* puff = holder->GetChild(i);
        if (!puff->activeSelf()) continue;
        ++puffs;
        Vec3 p = puff->position();
        float nearestX = 10.0f * std::round(p.x / 10);
        EXPECT_LE(std::fabs(p.x - nearestX), 0.3f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 20), 0.3f + 1e-4f);
        EXPECT_EQ(p.z, 0);
    }
    EXPECT_NEAR(puffs, 15, 7) << "about half of the breaks show dust";
}

TEST_F(BlockBaseTest, ElevenTooFastBreaksLimitTheNextHalfSecondToOnePieceEach) {
    std::vector<BlockBase*> blocks;
    // Twelve go in the first burst, then one per frame during the half second after it, which is
    // at most thirty, and one at the end, so sixty is enough.
    for (int i = 0; i < 60; ++i) blocks.push_back(Place("Blocks/BrickWall", {float(i), 20}));
    Frames(1);
    // The first break, then eleven each within 0.01 s of the one before: all in one frame.
    size_t next = 0;
    // The first break has no predecessor to be too close to, so it takes twelve to make eleven
    // fast ones. The one that sets off the limit still throws its three pieces: 12 x 3 = 36.
    for (; next < 12; ++next) blocks[next]->Damage(1000);
    EXPECT_EQ(pools->breakPartHolder()->childCount(), 36u) << "all of these throw every piece";

    size_t before = pools->breakPartHolder()->childCount();
    float limitedUntil = engine::Time::time + BlockBase::kLimitedDebrisSeconds;
    int limitedBreaks = 0;
    // Stops about a frame before the limit ends, so float rounding cannot put the last break
    // outside it.
    while (engine::Time::time + kFrame < limitedUntil) {
        size_t start = pools->breakPartHolder()->childCount();
        blocks[next++]->Damage(1000);
        ++limitedBreaks;
        EXPECT_LE(pools->breakPartHolder()->childCount() - start, 1u);
        Frames(1);
    }
    EXPECT_GE(limitedBreaks, 20);
    size_t limited = pools->breakPartHolder()->childCount() - before;
    EXPECT_GT(limited, 0u) << "half of them throw their one piece";
    EXPECT_LT(limited, size_t(limitedBreaks));

    Frames(2);
    size_t start = pools->breakPartHolder()->childCount();
    blocks[next]->Damage(1000);
    EXPECT_EQ(pools->breakPartHolder()->childCount() - start, 3u) << "back to every piece";
}

// Says where the block would show dust, without showing any.
class DustWitness : public BlockBase {
public:
    // The real effect shows a puff on only about half of its calls; recording each call instead
    // makes the number exact.
    void CreateBreakEffect(Vec2 pos) override { dust.push_back(pos); }
    std::vector<Vec2> dust;
};

TEST_F(BlockBaseTest, JointBrokenByLoadShowsDustAtBothEndsForKindsThatThrowDirt) {
    struct Case {
        NodeID kind;
        size_t puffs;
    };
    for (Case c : {Case{NodeID::BrickWall, 2}, Case{NodeID::Glass, 0}}) {
        SCOPED_TRACE(EnumName(c.kind));
        GameObject* anchor = GameObject::Create("anchor");
        anchor->SetPosition({0, 10, 0});
        anchor->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Static);

        GameObject* hanging = GameObject::Create("hanging");
        // Stays inactive until the joint and the kind are set, so the block starts up with both in
        // place.
        hanging->SetActive(false);
        hanging->SetPosition({0, 8, 0});
        hanging->AddComponent<engine::Rigidbody2D>()->SetMass(10);
        hanging->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        auto* joint = hanging->AddComponent<engine::FixedJoint2D>();
        joint->SetConnectedBody(anchor->GetComponent<engine::Rigidbody2D>());
        // A mass of 10 hanging from a joint that bears a force of 1 gives way in the first physics
        // step, which is the single frame run below.
        joint->SetBreakForce(1);
        auto* block = hanging->AddComponent<DustWitness>();
        block->ID = c.kind;
        hanging->SetActive(true);

        engine.Frame(engine::Time::fixedDeltaTime);
        EXPECT_TRUE(block->isJointBreak);
        ASSERT_EQ(block->dust.size(), c.puffs);
        if (c.puffs) {
            // The block may have moved a little in that step, so its end is compared loosely. The
            // anchor is static at y = 10, and its end of the joint, 2 below it, is exactly 8.
            EXPECT_NEAR(block->dust[0].y, 8, 0.05f) << "where the block is";
            EXPECT_EQ(block->dust[1], (Vec2{0, 8})) << "where the joint held on to the anchor";
        }
        GameObject::Destroy(anchor);
        GameObject::Destroy(hanging);
        Frames(1);
    }
}

class BlockColumnTest : public BlockBaseTest {
protected:
    // Three bricks welded one on the other, the bottom one to the world, built the way the map
    // loader builds them: wired while their container is inactive.
    void SetUp() override {
        Ground();
        map = GameObject::Create("map");
        map->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            // Centres at y = 2, 6 and 10 for bricks 4 high, so their ends meet.
            column.push_back(Place("Blocks/BrickWall", {0, 2 + 4.0f * i}, map));
            // The bottom brick keeps its joint without a connected body, which ties it to the
            // world.
            if (i > 0)
                column[i]->gameObject()->GetComponent<engine::FixedJoint2D>()->SetConnectedBody(
                    column[i - 1]->gameObject()->GetComponent<engine::Rigidbody2D>());
        }
        map->SetActive(true);
    }
    GameObject* map = nullptr;
    std::vector<BlockBase*> column;
};

TEST_F(BlockColumnTest, BlocksKnowWhoHangsOnThem) {
    // Only direct neighbours are listed: the bottom brick knows the middle one but not the top.
    EXPECT_EQ(column[0]->allBlockAttachToThis(), (std::vector<BlockBase*>{column[1]}));
    EXPECT_EQ(column[1]->allBlockAttachToThis(), (std::vector<BlockBase*>{column[2]}));
    EXPECT_TRUE(column[2]->allBlockAttachToThis().empty());
}

TEST_F(BlockColumnTest, CuttingLooseSwitchesTheJointsOffWithoutDust) {
    Frames(5);
    // Cuts the joint of the brick above, not the brick's own, which BreakThisFixedJoint cuts
    // below. The cut joint is switched off rather than removed.
    column[1]->BreakFixedJointAttachToThis();
    EXPECT_TRUE(column[2]->isJointBreak);
    EXPECT_FALSE(column[2]->fj2()->enabled());
    EXPECT_FALSE(column[1]->isJointBreak) << "its own joint still holds";
    EXPECT_TRUE(column[1]->fj2()->isConnected());

    column[1]->BreakThisFixedJoint();
    EXPECT_TRUE(column[1]->isJointBreak);
    EXPECT_EQ(ActiveChildren(pools->effectHolder()), 0);

    GameObject* loose = GameObject::Create("loose");
    auto* unjointed = loose->AddComponent<BlockBase>();
    unjointed->BreakThisFixedJoint();
    EXPECT_FALSE(unjointed->isJointBreak);
}

TEST_F(BlockBaseTest, BreakCallsItsSubscribersOnceAndForgetsThem) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    int calls = 0;
    block->onDeadEvent_CallAndResetThisEvent.Add([&] { ++calls; });
    block->Damage(1000);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(block->onDeadEvent_CallAndResetThisEvent.empty());
}

TEST_F(BlockBaseTest, BlockTakesAtMostItsOwnVinesAndGivesThemBackWhenItGoes) {
    BlockBase* block = Place("Blocks/BrickWall", {0, 20});
    BlockBase* other = Place("Blocks/BrickWall", {3, 20});
    Frames(12);  // past the vine burst's own pause
    Pool* bursts =
        PoolManager::Init(pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::VinesEffect));

    block->ICreateVines();
    GameObject* vines = block->IGetVinesTransform();
    ASSERT_NE(vines, nullptr);
    EXPECT_TRUE(block->IIsHolderVines());
    EXPECT_TRUE(vines->activeSelf());
    EXPECT_EQ(vines->parent(), block->vinesHolderPos());
    EXPECT_EQ(vines->GetComponent<engine::SpriteRenderer>()->size(), (Vec2{0.64f, 4}));
    EXPECT_EQ(bursts->InUseCount(), 1);

    // Asking again keeps the vines the block already has. The other block asks at the same
    // instant, so it adds no second burst.
    block->ICreateVines();
    EXPECT_EQ(block->IGetVinesTransform(), vines);
    other->ICreateVines();
    EXPECT_EQ(bursts->InUseCount(), 1) << "one burst per tenth of a second";

    // Switching the block off hands its vines back to the effect holder, inactive, rather than
    // leaving them under the hidden block.
    block->gameObject()->SetActive(false);
    EXPECT_EQ(block->IGetVinesTransform(), nullptr);
    EXPECT_EQ(vines->parent(), pools->effectHolder());
    EXPECT_FALSE(vines->activeSelf());
    block->gameObject()->SetActive(true);
    EXPECT_FALSE(block->IIsHolderVines()) << "a block shown again can carry vines again";
}

}  // namespace
}  // namespace world_test
