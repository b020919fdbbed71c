/*
 * Exercises the object pools from their first filling to a scene reload. Init gives the Pool of a
 * template, SpawnPool takes a parked copy from it or makes a new one, and Despawn parks the copy
 * again; each copy carries a PoolMember that names its pool. Copies come out inactive, and the
 * active flag is what tells a copy in use from one that is not, so tests turn a copy on before an
 * ordinary despawn. Tests step a frame after a destruction before they look for its result.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "game/frame/PoolMember.h"
#include "tests/game/WorldTestKit.h"

namespace world_test {
namespace {

class PoolManagerTest : public WorldTest {
protected:
    const engine::ObjectTemplate& Dirt(PrefabsBuildingEffectName type) {
        return pools->GetBuildingEffectPrefabs(type);
    }
    // Initialised with the fixture object, which gtest builds anew for each test, after the
    // WorldTest base has been constructed.
    engine::ObjectTemplate vines = engine::Resources::Template("Object/Vines");
};

TEST_F(PoolManagerTest, StartsWithTheDirtPoolsFilledUnderTheEffectHolder) {
    using enum PrefabsBuildingEffectName;
    struct Case {
        PrefabsBuildingEffectName type;
        int copies;
    };
    // The three pools add up to 20 + 20 + 10 = 50 copies, the child count expected of the effect
    // holder below and again after the scene reloads.
    for (Case c : {Case{DirtFromBuildingBreak1, 20}, Case{DirtFromBuildingBreak2, 20},
                   Case{DirtFromBuildingBreak3, 10}}) {
        SCOPED_TRACE(EnumName(c.type));
        Pool* pool = PoolManager::Init(Dirt(c.type));
        EXPECT_EQ(pool->ParkedCount(), c.copies);
        EXPECT_EQ(pool->InUseCount(), 0);
    }
    GameObject* holder = pools->effectHolder();
    ASSERT_EQ(holder->childCount(), 50u);
    EXPECT_EQ(ActiveChildren(holder), 0);
    // The first child must belong to the first pool, and calling Init again for the same template
    // must return that pool, not a second one.
    EXPECT_EQ(holder->GetChild(0)->GetComponent<PoolMember>()->myPool,
              PoolManager::Init(Dirt(DirtFromBuildingBreak1)));
    EXPECT_TRUE(pools->gameObject()->keptAcrossLoads());
}

TEST_F(PoolManagerTest, NamedTemplatesComeFromTheirPaths) {
    EXPECT_EQ(pools->GetBuildingPrefabs(PrefabsBuildingName::BrickPart2).source(),
              "BuildingObject/BrokenParts/BrickPart2");
    EXPECT_EQ(pools->GetSkillPrefabs(PrefabsSkillName::Vines).source(), "Object/Vines");
    EXPECT_FALSE(pools->GetExplodeEffect(PrefabsExplodeEffectName::randomExplode))
        << "names no template";
}

TEST_F(PoolManagerTest, SpawnHandsOutAnInactiveCopyAndDespawnParksItLastInFirstOut) {
    GameObject* first = PoolManager::SpawnPool(vines);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_NE(first->GetComponent<PoolMember>(), nullptr);
    GameObject* second = PoolManager::SpawnPool(vines);
    EXPECT_NE(second, first) << "an empty pool makes a new copy";

    first->SetParent(pools->skillObjHolder());
    first->SetActive(true);
    second->SetActive(true);
    // The parking order decides what follows: first goes in, then second on top of it, so the next
    // spawn returns second and the one after returns first.
    PoolManager::Despawn(first);
    PoolManager::Despawn(second);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), pools->skillObjHolder()) << "parked where it was";
    EXPECT_EQ(PoolManager::SpawnPool(vines), second);
    EXPECT_EQ(PoolManager::SpawnPool(vines), first);
}

TEST_F(PoolManagerTest, OnlyAForcedDespawnParksAnInactiveCopy) {
    Pool* pool = PoolManager::Init(vines);
    GameObject* copy = PoolManager::SpawnPool(vines);
    // The copy was not turned on after its spawn, so the plain despawn leaves it alone and the
    // parked count stays 0. Passing true skips that check and parks it.
    PoolManager::Despawn(copy);
    EXPECT_EQ(pool->ParkedCount(), 0);
    PoolManager::Despawn(copy, true);
    EXPECT_EQ(pool->ParkedCount(), 1);
    EXPECT_EQ(PoolManager::SpawnPool(vines), copy);
}

TEST_F(PoolManagerTest, CopiesDestroyedWhileParkedAreSkipped) {
    Pool* pool = PoolManager::Init(vines);
    GameObject* keeper = PoolManager::SpawnPool(vines);
    GameObject* doomed = PoolManager::SpawnPool(vines);
    PoolManager::Despawn(keeper, true);
    PoolManager::Despawn(doomed, true);
    // The destroyed copy was parked last, so it would be the next one handed out. The pool has to
    // pass over it, count 1 instead of 2 and return keeper.
    GameObject::Destroy(doomed);
    Frames(1);
    EXPECT_EQ(pool->ParkedCount(), 1);
    EXPECT_EQ(PoolManager::SpawnPool(vines), keeper);
}

TEST_F(PoolManagerTest, DespawningWhatNoPoolMadeDestroysIt) {
    GameObject* stray = GameObject::Create("stray");
    PoolManager::Despawn(stray);
    Frames(1);
    EXPECT_EQ(GameObject::Find("stray"), nullptr);
    // An empty template gives a null pointer, so a caller that may hold one has to check the
    // result.
    EXPECT_EQ(PoolManager::SpawnPool(engine::ObjectTemplate{}), nullptr);
}

TEST_F(PoolManagerTest, RefreshParksEveryPooledCopyAndDestroysDebris) {
    GameObject* puff =
        PoolManager::SpawnPool(Dirt(PrefabsBuildingEffectName::DirtFromBuildingBreak1));
    puff->SetActive(true);
    GameObject* skill = PoolManager::SpawnPool(vines);
    skill->SetParent(pools->skillObjHolder());
    skill->SetActive(true);
    GameObject* piece =
        engine::Instantiate("BuildingObject/BrokenParts/BrickPart1", pools->breakPartHolder());
    ASSERT_TRUE(piece);

    // One object of each kind is live here: a puff, a skill object under its holder and a piece of
    // debris. The first two belong to pools and go back to them, while the debris was made by
    // Instantiate and is destroyed.
    pools->RefreshPool();
    // The debris leaves the world at once: the map built in this frame never meets it.
    EXPECT_FALSE(piece->activeInHierarchy());
    // The debris is inactive at once but leaves its holder's child list only when the destruction
    // is carried out, hence the frame before the count.
    Frames(1);
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_FALSE(skill->activeSelf());
    EXPECT_EQ(pools->breakPartHolder()->childCount(), 0u);
    EXPECT_EQ(PoolManager::Init(vines)->ParkedCount(), 1);
}

// A cart on a hinged wheel, pushed along by a constant force, leaving a trail: every kind of
// state that a use leaves on a pooled body.
engine::ObjectTemplate Cart() {
    // Built once and kept, so both spawns in the reuse test work from the same template and can
    // meet in the same pool.
    static const engine::ObjectTemplate cart = engine::ObjectTemplate::FromJson(
        {{"name", "Cart"},
         {"components",
          {{{"type", "Rigidbody2D"}, {"mass", 1}},
           {{"type", "BoxCollider2D"}, {"size", {2, 1}}},
           {{"type", "ConstantForce2D"}, {"force", {4, 0}}},
           {{"type", "HingeJoint2D"}, {"connectedBody", "wheel"}, {"anchor", {1, -0.5}}},
           {{"type", "TrailRenderer"}, {"time", 5}}}},
         {"children",
          {{{"name", "wheel"},
            {"position", {1, -0.5, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"mass", 0.5}},
              {{"type", "CircleCollider2D"}, {"radius", 0.3}}}}}}}},
        "test cart");
    return cart;
}

TEST_F(PoolManagerTest, AReusedCopyStartsAsANewOneWould) {
    // Runs a copy from a fixed pose for half a second and returns where the cart and its wheel end
    // up. The first run of a new copy is the yardstick for the run after reuse.
    auto drive = [this](GameObject* cart) {
        cart->SetPositionAndRotation({0, 100, 0}, {});
        cart->SetActive(true);
        Seconds(0.5f);
        return std::pair{cart->position().xy(), cart->FindInChildren("wheel")->position().xy()};
    };
    GameObject* cart = PoolManager::SpawnPool(Cart());
    auto [firstCart, firstWheel] = drive(cart);
    EXPECT_GT(Vec2::Distance(firstCart, {0, 100}), 0.5f) << "it fell";

    // A rough use: flung, spun, pushed harder, floating, its wheel knocked off.
    auto* body = cart->GetComponent<engine::Rigidbody2D>();
    body->SetVelocity({30, 20});
    body->SetAngularVelocity(400);
    body->SetGravityScale(0);
    cart->GetComponent<engine::ConstantForce2D>()->SetForce({50, 0});
    // The template puts the wheel at (1, -0.5). Moving it to (3, 3) means the second run can match
    // the first only if child poses are restored as well as the root's state.
    cart->FindInChildren("wheel")->SetLocalPosition({3, 3, 0});
    Seconds(0.3f);
    // The trail must hold points before the despawn, or the count of 0 after the respawn would
    // prove nothing.
    ASSERT_GT(cart->GetComponent<engine::TrailRenderer>()->pointCount(), 1u);
    PoolManager::Despawn(cart);

    GameObject* again = PoolManager::SpawnPool(Cart());
    ASSERT_EQ(again, cart);
    // These checks come before the copy is activated or stepped, so the reset has to be complete
    // when SpawnPool returns. The template names no gravity scale, so 1 is the component's
    // default, whereas the force returns to the template's (4, 0).
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(body->angularVelocity(), 0);
    EXPECT_EQ(body->gravityScale(), 1);
    EXPECT_EQ(cart->GetComponent<engine::ConstantForce2D>()->force(), (Vec2{4, 0}));
    EXPECT_EQ(cart->GetComponent<engine::TrailRenderer>()->pointCount(), 0u);
    auto [cartAgain, wheelAgain] = drive(again);
    EXPECT_LT(Vec2::Distance(cartAgain, firstCart), 0.01f);
    EXPECT_LT(Vec2::Distance(wheelAgain, firstWheel), 0.01f);
    // The joint has to be connected again too, since the wheel would otherwise fall on its own.
    EXPECT_TRUE(cart->GetComponent<engine::HingeJoint2D>()->isConnected());
}

TEST_F(PoolManagerTest, ReloadedSceneHandsItsPoolsBackToTheFirstManager) {
    engine::Scenes::Install(engine);
    ASSERT_TRUE(engine.LoadSceneNow("PoolsOnly"));
    Frames(1);
    EXPECT_EQ(PoolManager::instance(), pools) << "the newcomer is gone";
    int managers = 0;
    // Counts over the root objects, adding 1 for each root that has a PoolManager. Comparing
    // instance() alone would not show a duplicate left in the scene.
    for (const auto& root : engine.roots())
        managers += root->GetComponent<PoolManager>() != nullptr;
    EXPECT_EQ(managers, 1);

    GameObject* puff =
        PoolManager::SpawnPool(Dirt(PrefabsBuildingEffectName::DirtFromBuildingBreak2));
    puff->SetActive(true);
    ASSERT_TRUE(engine.LoadSceneNow("PoolsOnly"));
    // Checked before a frame is stepped, so the refresh must happen within the load itself.
    EXPECT_FALSE(puff->activeSelf()) << "the second load refreshed the pools";
    Frames(1);
    EXPECT_EQ(pools->effectHolder()->childCount(), 50u) << "the same parked copies";
}

}  // namespace
}  // namespace world_test
