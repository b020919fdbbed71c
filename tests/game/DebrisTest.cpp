/*
 * Throws debris from templates into the test world and steps time to see what becomes of it: which
 * pieces hide, which trail dust, when gas debris lights blocks and when effects end. Whether a
 * piece is a ghost or trails dust varies from throw to throw, so tests either measure shares over
 * hundreds of pieces or keep throwing until the sort they need turns up. Several timing checks
 * come in pairs, one shortly before the expected moment and one shortly after, so the lengths of
 * the waits matter and add up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/world/BrockenPart.h"
#include "game/world/GasPart.h"
#include "game/world/ParticleSuriken.h"
#include "tests/game/WorldTestKit.h"

namespace world_test {
namespace {

class DebrisTest : public WorldTest {
protected:
    // Starts all n pieces at the same point, as children of the pool's holder. The pointers have
    // the base type: for a GasPart1 template the object behind one is a GasPart, which a later
    // test relies on when it casts.
    std::vector<BrockenPart*> Throw(const char* path, int n, Vec2 at = {0, 30}) {
        std::vector<BrockenPart*> pieces;
        for (int i = 0; i < n; ++i) {
            GameObject* g = engine::Instantiate(path, Vec3(at, 0), {}, pools->breakPartHolder());
            pieces.push_back(g->GetComponent<BrockenPart>());
        }
        return pieces;
    }
};

TEST_F(DebrisTest, ThreeInFourFallThroughAndHideWhileTheRestStayAsRubble) {
    Ground();
    std::vector<BrockenPart*> pieces = Throw("BuildingObject/BrokenParts/BrickPart1", 200);
    std::vector<BrockenPart*> ghosts, solids;
    for (BrockenPart* p : pieces) (p->isGhost() ? ghosts : solids).push_back(p);
    // With 200 pieces the tolerance of 0.07 accepts roughly 136 to 164 ghosts.
    EXPECT_NEAR(ghosts.size() / 200.0, 0.75, 0.07);

    Seconds(4.4f);
    for (BrockenPart* p : ghosts) EXPECT_TRUE(p->gameObject()->activeSelf());
    // The waits add up to 6.1 seconds, so each ghost has to hide between 4.4 and 6.1 seconds after
    // the throw.
    Seconds(1.7f);
    for (BrockenPart* p : ghosts) EXPECT_FALSE(p->gameObject()->activeSelf());
    for (BrockenPart* p : solids) {
        EXPECT_TRUE(p->gameObject()->activeSelf());
        EXPECT_GT(p->gameObject()->position().y, 0) << "solid pieces land on the ground";
    }
    EXPECT_EQ(pools->breakPartHolder()->childCount(), 200u) << "hidden, not destroyed";
}

TEST_F(DebrisTest, OneInThreeTrailsDustForThreeSecondsWhenEffectsAreOn) {
    std::vector<BrockenPart*> pieces = Throw("BuildingObject/BrokenParts/BrickPart1", 300);
    int trailing = 0;
    for (BrockenPart* p : pieces) trailing += p->duskTrail()->emissionEnabled();
    // Of 300 pieces, about 82 to 118 may trail dust.
    EXPECT_NEAR(trailing / 300.0, 1 / 3.0, 0.06);
    Seconds(3.1f);
    for (BrockenPart* p : pieces) {
        if (p->gameObject()->activeSelf()) {
            EXPECT_FALSE(p->duskTrail()->emissionEnabled());
        }
    }

    GameManager::SetEffectIsOn(false);
    for (BrockenPart* p : Throw("BuildingObject/BrokenParts/BrickPart1", 50))
        EXPECT_FALSE(p->duskTrail()->emissionEnabled());
}

TEST_F(DebrisTest, GasDebrisSetsWhatLiesAroundItAlight) {
    BlockBase* a = Place("Blocks/StoneWall", {0, 20});
    BlockBase* b = Place("Blocks/StoneWall", {0.7f, 20});
    Frames(1);
    BrockenPart* gas = nullptr;
    while (!gas) {  // a piece that stays
        BrockenPart* piece = Throw("BuildingObject/BrokenParts/GasPart1", 1, {0.35f, 20})[0];
        // A rejected ghost is destroyed because it is gas debris too and could light one of the
        // blocks itself.
        if (piece->isGhost())
            GameObject::Destroy(piece->gameObject());
        else
            gas = piece;
    }
    // Gravity does not move a kinematic body, so the piece stays midway between the blocks at x 0
    // and 0.7, 0.35 from each.
    gas->gameObject()->GetComponent<engine::Rigidbody2D>()->SetBodyType(
        engine::BodyType::Kinematic);
    // No frame runs while a piece is being picked, so the checks fall about 0.45, 0.55 and 5.65
    // seconds into its life.
    Seconds(0.45f);
    EXPECT_FALSE(a->isBurning || b->isBurning) << "not before half a second";
    Seconds(0.1f);
    EXPECT_EQ(a->isBurning + b->isBurning, 1) << "one object a try";
    Seconds(5.1f);
    EXPECT_TRUE(a->isBurning && b->isBurning);
}

TEST_F(DebrisTest, HiddenGasDebrisStopsLightingFires) {
    GasPart* gas = nullptr;
    while (!gas) {
        auto* piece = static_cast<GasPart*>(Throw("BuildingObject/BrokenParts/GasPart1", 1)[0]);
        piece->gameObject()->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        if (piece->isGhost()) gas = piece;
    }
    Seconds(6.1f);
    ASSERT_FALSE(gas->gameObject()->activeSelf());
    // Placed only once the piece is hidden, and right at its position, so distance cannot be the
    // reason the block stays unlit.
    BlockBase* block = Place("Blocks/StoneWall", gas->gameObject()->position().xy());
    Seconds(25);
    EXPECT_FALSE(block->isBurning);
}

TEST_F(DebrisTest, GasDebrisReadsItsLayersByName) {
    engine::LogCapture log;
    engine::TemplateContext ctx(nullptr, "test");
    GasPart* gas = GameObject::Create("gas")->AddComponent<GasPart>();
    // The unknown name in the middle must be reported and left out without losing the valid names
    // on either side of it.
    gas->Read(Json{{"canBurnLayer", {"building1", "nowhere", "decorate"}}}, ctx);
    EXPECT_EQ(gas->canBurnLayer, engine::Layers::GetMask({"building1", "decorate"}));
    EXPECT_TRUE(log.Contains("\"nowhere\" is not a layer name", engine::LogLevel::Error));
}

TEST_F(DebrisTest, PooledEffectGoesBackToItsPoolOnceItHasPlayedButNotBeforeASecond) {
    const auto& pattern =
        pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtFromBuildingBreak1);
    Pool* pool = PoolManager::Init(pattern);
    GameObject* puff = PoolManager::SpawnPool(pattern);
    puff->SetActive(true);
    // The checks fall at 0.5, 0.95 and 1.05 seconds. The particles are already gone at the first,
    // yet the object must stay active until after the second.
    Seconds(0.5f);
    EXPECT_FALSE(puff->GetComponent<engine::ParticleSystem>()->IsAlive());
    Seconds(0.45f);
    EXPECT_TRUE(puff->activeSelf()) << "the first look is after a second";
    Seconds(0.1f);
    EXPECT_FALSE(puff->activeSelf());
    // An inactive object alone would not prove a return; the pool's own count shows that it was
    // handed back.
    EXPECT_EQ(pool->InUseCount(), 0);
}

TEST_F(DebrisTest, OneShotEffectEndsAfterItsLongestLifetime) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        GameObject* g = GameObject::Create("spark");
        // Kept inactive while it is put together, so that activation finds the lifetime range and
        // isDestroy already set.
        g->SetActive(false);
        g->AddComponent<engine::ParticleSystem>()->main().startLifetime = {0.5f, 1.5f};
        g->AddComponent<ParticleSuriken>()->isDestroy = destroy;
        g->SetActive(true);
        // Lifetimes range from 0.5 to 1.5 seconds and the checks fall at 1.4 and 1.6, so it is the
        // upper end that decides.
        Seconds(1.4f);
        ASSERT_TRUE(g->activeSelf());
        Seconds(0.2f);
        if (destroy) {
            EXPECT_EQ(GameObject::Find("spark"), nullptr);
        } else {
            EXPECT_FALSE(g->activeSelf());
            // The round that only hides leaves its object behind; it is removed, with a frame for
            // that to take effect, before the next round makes another of the same name.
            GameObject::Destroy(g);
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace world_test
