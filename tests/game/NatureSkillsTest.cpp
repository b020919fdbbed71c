/*
 * Exercises the nature skills in a running play scene that has no map. The tests choose a skill
 * through SkillManager, place the pointer or inject a stroke, call the skill's manager and let
 * simulated time pass. Results are read mainly from two counters: pool objects in use, which show
 * what was spawned or handed back, and accepted sound starts, which show whether a call was
 * honoured. Collisions are mostly handed straight to a block instead of being simulated. Active
 * skills, pools and pointer position are shared state, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/skills/nature/LavaBlock.h"
#include "game/skills/nature/MeteoriteBlock.h"
#include "game/skills/nature/MeteoriteManager.h"
#include "game/skills/nature/QuakeManager.h"
#include "game/skills/nature/ThunderManager.h"
#include "game/skills/nature/TornadoManager.h"
#include "game/skills/nature/Volcano.h"
#include "game/skills/nature/VolcanoManager.h"
#include "game/ui/AudioManager.h"
#include "game/world/GroundLayer.h"
#include "game/world/ObjectBase.h"
#include "tests/game/RPGTestRig.h"

namespace skill_test {
namespace {

using engine::GameObject;
using engine::Vec2;

// The play scene with no map, as the RPG's tests use it, and the nature skills' pools.
class NatureSkillsTest : public ::testing::Test, protected RPGRig {
protected:
    // Counts objects currently taken from the pool of the given prefab, so a spawn raises the
    // number and a hand-back lowers it. A missing pool counts as zero.
    static int InUse(PrefabsSkillName name) {
        Pool* pool = PoolManager::Init(PoolManager::instance()->GetSkillPrefabs(name));
        return pool ? pool->InUseCount() : 0;
    }
    // Reads how many starts of a clip the audio manager has accepted so far. A clip that was never
    // started has no entry and counts as zero.
    static int Started(audioEnum clip) {
        const auto& starts = AudioManager::instance()->acceptedStarts();
        auto it = starts.find(clip);
        return it == starts.end() ? 0 : it->second;
    }
    // Converts the world point to screen coordinates, because the injected pointer works in those,
    // then runs frames so the move is taken in before the skill is called.
    void PointAt(Vec2 world) {
        Vec2 screen = ScreenOf(world);
        input().InjectPointerMove(screen.x, screen.y);
        Frames();
    }
    template <class T>
    static std::vector<T*> Spawned() {
        return PoolManager::instance()->skillObjHolder()->GetComponentsInChildren<T>();
    }
    // Something the rock can hit, tagged as given.
    static engine::Collision2D ContactWith(GameObject* other) {
        // Fills in just the other object and a downward relative velocity of 30, then the caller
        // passes it to OnCollisionEnter2D itself. A test that depends on the tag sets it on the
        // object first.
        engine::Collision2D c;
        c.gameObject = other;
        c.relativeVelocity = {0, -30};
        return c;
    }
};

TEST_F(NatureSkillsTest, AVolcanoTapWithinFourSecondsOfTheLastDoesNothingNotEvenTheSound) {
    SkillManager::ActiveSkill(SkillID::Volcano);
    VolcanoManager* volcanoes = VolcanoManager::instance();
    PointAt({-10, 0});
    volcanoes->CallAVolcano();
    // The second tap comes 3.9 seconds after the first and is refused. The third, at about 4.1
    // seconds, is accepted, which also shows that a refused tap does not restart the wait.
    Seconds(3.9f);
    volcanoes->CallAVolcano();
    EXPECT_EQ(InUse(PrefabsSkillName::Volcano), 1);
    EXPECT_EQ(Started(audioEnum::QuakeVocalo), 1);
    Seconds(0.2f);
    volcanoes->CallAVolcano();
    EXPECT_EQ(InUse(PrefabsSkillName::Volcano), 2);
    EXPECT_EQ(Started(audioEnum::QuakeVocalo), 2);
}

TEST_F(NatureSkillsTest, AVolcanoThrowsEighteenBlocksAndSinksBackEvenWithTheSkillPutAway) {
    SkillManager::ActiveSkill(SkillID::Volcano);
    PointAt({20, 0});
    VolcanoManager::instance()->CallAVolcano();
    // Guards the index on the next line, which would be out of range if nothing had spawned.
    ASSERT_EQ(Spawned<Volcano>().size(), 1u);
    engine::Ref<Volcano> volcano = Spawned<Volcano>()[0];
    EXPECT_NEAR(volcano->gameObject()->position().x, 20, 0.01);
    EXPECT_NEAR(volcano->axis()->localPosition().y, Volcano::kSunkY, 0.01) << "rises from below";
    // Puts the skill away while the volcano is still rising; the rest of the test shows that the
    // eruption runs on without it.
    SkillManager::ActiveSkill(SkillID::Volcano);  // chosen again: put away
    Seconds(5.6f);
    float risen = volcano->axis()->localPosition().y;
    EXPECT_GE(risen, -1.01f);
    EXPECT_LE(risen, 6.01f);
    // About 13.6 seconds after the call all 18 blocks are out but the volcano still occupies its
    // pool slot. It is handed back by about 21.1 seconds.
    Seconds(8);
    EXPECT_EQ(volcano->lavaThrown(), 18);
    EXPECT_EQ(InUse(PrefabsSkillName::Volcano), 1);
    Seconds(7.5f);
    EXPECT_EQ(InUse(PrefabsSkillName::Volcano), 0) << "sunk and handed back";
}

TEST_F(NatureSkillsTest, ALavaBlockCannotTouchAnythingForTwoSecondsAndWithEffectsOffGoesBackAtOnce) {
    GameObject* g = PoolManager::SpawnPool(
        PoolManager::instance()->GetSkillPrefabs(PrefabsSkillName::LavaBlock));
    g->SetPosition({0, 20, 0});
    g->SetActive(true);
    auto* lava = g->GetComponent<LavaBlock>();
    ASSERT_NE(lava, nullptr);
    // Without gravity the block stays where it was placed, so it cannot fall into something while
    // the two seconds pass.
    lava->rb2()->SetGravityScale(0);
    // Samples on both sides of the two second limit, at 1.9 and about 2.1 seconds.
    Seconds(1.9f);
    EXPECT_FALSE(lava->cl2()->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(lava->cl2()->enabled());

    GameManager::SetEffectIsOn(false);
    GameObject* wall = GameObject::Create("wall");
    lava->OnCollisionEnter2D(ContactWith(wall));
    EXPECT_TRUE(lava->isExplode);
    // No frame runs between the contact and this check, so the block must be back in its pool by
    // the time OnCollisionEnter2D returns.
    EXPECT_EQ(InUse(PrefabsSkillName::LavaBlock), 0) << "no trail to wait for";
    EXPECT_EQ(Started(audioEnum::MeteorExplode), 1);
}

TEST_F(NatureSkillsTest, AStrikeHurtsAndThrowsEveryObjectInItsRadiusHoweverMany) {
    std::vector<ObjectBase*> near;
    // Places 12 targets at x from -2.2 to 2.2 and y = 1. Their spacing of 0.4 against a width of
    // 0.3 leaves gaps, so they do not push each other, and the outermost is about 2.42 units from
    // the strike at the origin.
    for (int i = 0; i < 12; ++i) {
        GameObject* g = GameObject::Create("target");
        g->SetLayer(engine::Layers::NameToLayer(TagAndLayerHolder::building1LayerMask));
        g->SetPosition({-2.2f + 0.4f * float(i), 1, 0});
        // Gravity is off so that the velocity compared later comes from the strike alone.
        g->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
        near.push_back(g->AddComponent<ObjectBase>());
    }
    GameObject* far = GameObject::Create("far");
    far->SetLayer(engine::Layers::NameToLayer(TagAndLayerHolder::building1LayerMask));
    far->SetPosition({5, 0, 0});
    far->AddComponent<engine::Rigidbody2D>();
    far->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    auto* untouched = far->AddComponent<ObjectBase>();
    // Lets the new objects and their colliders settle into the scene before the strike looks for
    // them.
    Frames(3);

    SkillManager::ActiveSkill(SkillID::Thunder);
    ThunderManager* thunder = ThunderManager::instance();
    EXPECT_EQ(thunder->Strike({0, 0}), 12);
    for (ObjectBase* o : near) {
        float lost = o->maxHealth - o->health();
        EXPECT_GE(lost, 40);
        EXPECT_LE(lost, 51);
        // The strike is at the origin, so a target's own position is also its direction away from
        // it. The expected speed is the same force for each target, whatever its distance.
        Vec2 away = (o->gameObject()->position().xy()).Normalized() * ThunderManager::force;
        EXPECT_NEAR(Vec2::Distance(o->rb2()->velocity(), away), 0, 0.01);
    }
    EXPECT_EQ(untouched->health(), untouched->maxHealth);
}

TEST_F(NatureSkillsTest, ThunderTapsCloserThanTheIntervalAreIgnoredAndEffectsOffStillStrikes) {
    SkillManager::ActiveSkill(SkillID::Thunder);
    ThunderManager* thunder = ThunderManager::instance();
    PointAt({0, 0});
    thunder->CallAThunder();
    // A tap after 1.1 seconds is ignored, and one about 0.2 seconds later is accepted. The ignored
    // tap therefore does not restart the interval.
    Seconds(1.1f);
    thunder->CallAThunder();
    EXPECT_EQ(Started(audioEnum::Thunder), 1);
    EXPECT_EQ(InUse(PrefabsSkillName::ThunderEffect), 1);

    GameManager::SetEffectIsOn(false);
    Seconds(0.2f);
    int shakes = Started(audioEnum::Thunder);
    thunder->CallAThunder();
    EXPECT_EQ(Started(audioEnum::Thunder), shakes + 1) << "the sound does not depend on effects";
    Frames();
    // An upper bound rather than an exact count, since the first lightning may or may not have
    // been handed back by now.
    EXPECT_LE(InUse(PrefabsSkillName::ThunderEffect), 1) << "no second lightning drawn";
}

TEST_F(NatureSkillsTest, AQuakeIsRefusedUntilTwoSecondsAfterTheLastOneEnded) {
    SkillManager::ActiveSkill(SkillID::Quake);
    QuakeManager* quake = QuakeManager::instance();
    quake->CallQuake();
    EXPECT_TRUE(GroundLayer::instance()->earthquakeRunning());
    EXPECT_EQ(Started(audioEnum::QuakeVocalo), 1);
    // The quake lasts 7 seconds and the pause after it 2, so a call is refused until 9 seconds
    // after the last accepted one. The calls at 8.9 and about 9.1 seconds fall on either side of
    // that.
    Seconds(8.9f);
    EXPECT_FALSE(GroundLayer::instance()->earthquakeRunning()) << "a 7 s quake is over";
    quake->CallQuake();
    EXPECT_EQ(Started(audioEnum::QuakeVocalo), 1) << "refused within 9 s";
    Seconds(0.2f);
    quake->CallQuake();
    EXPECT_EQ(Started(audioEnum::QuakeVocalo), 2);
    EXPECT_TRUE(GroundLayer::instance()->earthquakeRunning());
}

class MeteoriteManagerTest : public NatureSkillsTest {
protected:
    const Vec2 kPress{500, 700};
    // Plays a whole drag: press, a first move of 8 pixels, the move to the full offset, release.
    // Frames run after each step, so the scene meets them as separate events instead of a single
    // jump.
    void Stroke(Vec2 by) {
        input().InjectPointerDown(kPress.x, kPress.y);
        Frames();
        input().InjectPointerMove(kPress.x + 8, kPress.y);
        Frames();
        input().InjectPointerMove(kPress.x + by.x, kPress.y + by.y);
        Frames(2);
        input().InjectPointerUp(kPress.x + by.x, kPress.y + by.y);
        Frames();
    }
};

TEST_F(MeteoriteManagerTest, TheFirstChoiceEverStoresTheFirstUseFlagOnce) {
    engine::SettingsStore& store = engine::SettingsStore::Main();
    // Removes the key so that the next choice counts as the first one, whatever was stored before.
    store.DeleteKey(MeteoriteManager::kFirstTimeKey);
    SkillManager::ActiveSkill(SkillID::Meteorite);
    EXPECT_EQ(store.GetInt(MeteoriteManager::kFirstTimeKey), 1);
    // A marker value of 5 would be overwritten if the flag were stored again. The first call below
    // puts the skill away and the second chooses it anew.
    store.SetInt(MeteoriteManager::kFirstTimeKey, 5);
    SkillManager::ActiveSkill(SkillID::Meteorite);
    SkillManager::ActiveSkill(SkillID::Meteorite);
    EXPECT_EQ(store.GetInt(MeteoriteManager::kFirstTimeKey), 5) << "set only the first time";
}

TEST_F(MeteoriteManagerTest, AStrokeShorterThanFiftyPixelsLaunchesNothing) {
    SkillManager::ActiveSkill(SkillID::Meteorite);
    // The offset {40, -20} is about 44.7 pixels long, just under the limit of 50.
    Stroke({40, -20});
    EXPECT_EQ(InUse(PrefabsSkillName::MeteoriteBlock), 0);
}

TEST_F(MeteoriteManagerTest, ALongStrokeHoldsTheArrowAtItsReachAndLaunchesAlongTheMarkers) {
    MeteoriteManager* meteors = nullptr;
    SkillManager::ActiveSkill(SkillID::Meteorite);
    meteors = MeteoriteManager::instance();
    input().InjectPointerDown(kPress.x, kPress.y);
    Frames();
    input().InjectPointerMove(kPress.x + 8, kPress.y);
    Frames();
    // A drag of 750 pixels, since 600 and 450 are the legs of a 3-4-5 triangle. The arrow is
    // expected to stop at kMaxArrowDistance instead of following the finger.
    const Vec2 finger = kPress + Vec2{600, -450};
    input().InjectPointerMove(finger.x, finger.y);
    Frames(2);
    // The markers are read before the release, while the arrow is still shown. Index 0 is its
    // start, 1 its middle and 2 its end.
    Vec2 start = meteors->directionImages()[0]->position().xy();
    Vec2 end = meteors->directionImages()[2]->position().xy();
    EXPECT_NEAR(Vec2::Distance(start, end), MeteoriteManager::kMaxArrowDistance, 0.01);
    EXPECT_NEAR(Vec2::Distance(meteors->directionImages()[1]->position().xy(),
                               Vec2::Lerp(start, end, 0.5f)),
                0, 0.01);
    input().InjectPointerUp(finger.x, finger.y);
    Frames();
    for (const auto& marker : meteors->directionImages()) EXPECT_FALSE(marker->activeSelf());
    ASSERT_EQ(InUse(PrefabsSkillName::MeteoriteBlock), 1);
    MeteoriteBlock* rock = Spawned<MeteoriteBlock>()[0];

    // The rock flies from its entry point along the line through the markers' world points.
    engine::Camera* camera = engine::Camera::main();
    // Marker positions are in screen pixels while the rock's velocity is in world units, so both
    // ends are converted before the directions are compared.
    Vec2 a = camera->ScreenToWorldPoint({start.x, start.y, 0}).xy();
    Vec2 b = camera->ScreenToWorldPoint({end.x, end.y, 0}).xy();
    Vec2 course = rock->rb2()->velocity().Normalized();
    // The dot product of two unit vectors is 1 when they point the same way, so this checks
    // direction only; the speed is checked separately below.
    EXPECT_NEAR(Vec2::Dot(course, (b - a).Normalized()), 1, 1e-3);
    EXPECT_NEAR(rock->rb2()->velocity().Length(), MeteoriteBlock::flySpeed, 0.01);
}

TEST_F(NatureSkillsTest, AMeteoriteBurstsIntoFragmentsExceptAgainstTheGroundOrTheEdge) {
    const struct {
        const char* tag;
        bool fragments;
    } cases[] = {{TagAndLayerHolder::groundTag, false},
                 {TagAndLayerHolder::limitTag, false},
                 {"Untagged", true}};
    for (const auto& c : cases) {
        // Refreshes the pools so that the fragment count belongs to this case and not to the one
        // before.
        PoolManager::instance()->RefreshPool();
        GameObject* g = PoolManager::SpawnPool(
            PoolManager::instance()->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlock));
        g->SetActive(true);
        auto* rock = g->GetComponent<MeteoriteBlock>();
        rock->SpawnMeteorite({0, 20}, {5, 0});
        GameObject* other = GameObject::Create("other");
        other->SetTag(c.tag);
        rock->OnCollisionEnter2D(ContactWith(other));
        EXPECT_TRUE(rock->isExplode) << c.tag;
        int fragments = InUse(PrefabsSkillName::MeteoriteBlockChildren);
        if (c.fragments) {
            EXPECT_GE(fragments, MeteoriteBlock::minChildren) << c.tag;
            EXPECT_LE(fragments, MeteoriteBlock::maxChildren) << c.tag;
        } else {
            EXPECT_EQ(fragments, 0) << c.tag;
        }
    }
}

TEST_F(NatureSkillsTest, AMeteoriteNearTheGroundBurstsThoughItsRayMeetsNothing) {
    GameObject* g = PoolManager::SpawnPool(
        PoolManager::instance()->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlock));
    g->SetActive(true);
    auto* rock = g->GetComponent<MeteoriteBlock>();
    rock->SpawnMeteorite({0, 10}, {0, -30});  // straight down onto an empty scene
    // The rock must burst at this height above the ground even though its ray finds nothing to
    // hit. The loop below gives up 5 units further down, so a rock that misses the line ends in a
    // failed check instead of falling on.
    float burstLine = GroundLayer::GetGroundYPos() + MeteoriteBlock::burstHeightAboveGround;
    while (!rock->isExplode && rock->gameObject()->position().y > burstLine - 5) Frames();
    EXPECT_TRUE(rock->isExplode);
    EXPECT_FALSE(rock->hit);
    // Allows 0.1 above the line; a burst well before it would fail.
    EXPECT_LE(rock->gameObject()->position().y, burstLine + 0.1f);
    EXPECT_GE(InUse(PrefabsSkillName::MeteoriteBlockChildren), MeteoriteBlock::minChildren);
}

TEST_F(NatureSkillsTest, OneTornadoAtATimeAndANewOneOnceItHasLeft) {
    SkillManager::ActiveSkill(SkillID::Tornado);
    TornadoManager* tornadoes = TornadoManager::instance();
    PointAt({0, 0});
    tornadoes->ReleaseSkill();
    GameObject* first = tornadoes->currentTornado();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(tornadoes->TornadoEffect1()->isEmitting());
    Seconds(2);
    // A release while the first tornado is out is ignored: the same object stays current, and
    // neither the pool count nor the sound count goes up.
    tornadoes->ReleaseSkill();
    EXPECT_EQ(tornadoes->currentTornado(), first);
    EXPECT_EQ(InUse(PrefabsSkillName::Tornado), 1);
    EXPECT_EQ(Started(audioEnum::Tornado), 1);

    while (tornadoes->currentTornado() && engine::Time::time < 40) Frames();
    EXPECT_EQ(tornadoes->currentTornado(), nullptr) << "handed back";
    EXPECT_EQ(InUse(PrefabsSkillName::Tornado), 0);
    // The object is still read after its hand-back, which works because the pool keeps it for
    // reuse. Its resting x matches the pointer position given at the release.
    EXPECT_NEAR(first->position().x, 0, 0.05) << "the last leg ends back over its target";
    tornadoes->ReleaseSkill();
    EXPECT_NE(tornadoes->currentTornado(), nullptr);
    EXPECT_EQ(Started(audioEnum::Tornado), 2);
}

}  // namespace
}  // namespace skill_test
