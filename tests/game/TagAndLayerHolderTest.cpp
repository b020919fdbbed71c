#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"
#include "game/frame/TagAndLayerHolder.h"
#include "tests/game/ProjectSettingsFile.h"

namespace {

struct MaskCase {
    const char* builder;
    int (*mask)();
    std::vector<std::string_view> layers;
};

class LayerMaskTest : public ::testing::TestWithParam<MaskCase> {
protected:
    void SetUp() override { UseProjectLayers(); }
};

TEST_P(LayerMaskTest, HoldsExactlyTheListedLayers) {
    const MaskCase& c = GetParam();
    unsigned expected = 0;
    for (std::string_view name : c.layers) {
        int layer = engine::Layers::NameToLayer(name);
        ASSERT_GE(layer, 0) << name << " is not a layer";
        expected |= 1u << layer;
    }
    EXPECT_EQ(static_cast<unsigned>(c.mask()), expected) << c.builder;
}

const std::vector<std::string_view> kDamageable = {"building1", "building2", "vehicle",
                                                   "human",     "decorate",  "humanInCage"};
const std::vector<std::string_view> kDamageableAndDebris = {
    "building1", "building2", "shards1", "shards2", "vehicle", "human", "decorate", "humanInCage"};

using T = TagAndLayerHolder;

INSTANTIATE_TEST_SUITE_P(
    Builders, LayerMaskTest,
    ::testing::Values(
        MaskCase{"BuildingBlock", T::GetBuildingBlockLayer, {"building1", "building2"}},
        MaskCase{"BombCanApplyForce", T::GetBombCanApplyForceLayers, kDamageable},
        MaskCase{"BlackHole", T::GetPointEffector2DBlackHoleLayers, kDamageableAndDebris},
        MaskCase{"PullableGravityWeapon", T::GetPullableGravityWeaponLayers, kDamageable},
        MaskCase{"SmashableGravityWeapon", T::GetSmashableGravityWeaponLayers,
                 kDamageableAndDebris},
        MaskCase{
            "C4CanSet", T::GetC4CanSetLayers, {"building1", "building2", "vehicle", "decorate"}},
        MaskCase{"ThunderCanHit", T::GetThunderCanHitLayers, kDamageable},
        MaskCase{"FireCanHit", T::GetFireCanHitLayers, kDamageable},
        MaskCase{"PetrolCanHit", T::GetPetrolCanHitLayers, kDamageable},
        MaskCase{"BulletHit", T::GetBulletHitLayer, kDamageable},
        MaskCase{
            "ToiletLaserHit",
            T::GetToiletLaserHitLayer,
            {"building1", "building2", "vehicle", "human", "decorate", "humanInCage", "ground"}},
        MaskCase{"ObjectBaseSpearFire", T::GetObjectBaseSpearFireLayers, kDamageable}),
    [](const auto& info) { return std::string(info.param.builder); });

TEST(TagAndLayerHolderTest, MasksFollowTheLayerTableAtEachCall) {
    UseProjectLayers();
    int before = T::GetBuildingBlockLayer();
    int building2 = engine::Layers::NameToLayer("building2");
    engine::Layers::SetName(building2, "");
    EXPECT_EQ(T::GetBuildingBlockLayer(), before & ~(1 << building2));
    UseProjectLayers();
    EXPECT_EQ(T::GetBuildingBlockLayer(), before);
}

}  // namespace
