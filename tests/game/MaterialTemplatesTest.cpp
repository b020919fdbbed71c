/*
 * Checks the block templates as stored, without running any block behaviour. A table pairs each
 * block class with the kinds that must carry it, and the fixture instantiates each template under
 * an inactive parent, so that its fields can be read as the template set them. One test walks the
 * whole table, while the other casts to concrete classes and reads the settings that only those
 * classes have.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Instantiate.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/world/Gas.h"
#include "game/world/GlassNode.h"
#include "tests/game/TemplateWorld.h"

namespace {

using engine::GameObject;

// One class may serve several kinds, so the table is keyed by class: WoodenWallNode, for example,
// is expected on both WoodenWall and WoodenBox.
struct ClassKinds {
    const char* blockClass;
    std::vector<const char*> kinds;
};

// Which class each kind's template carries.
const ClassKinds kClasses[] = {
    {"BrickWallNode", {"BrickWall"}},
    {"StoneWallNode", {"StoneWall"}},
    {"WoodenPolesNode", {"WoodenPoles"}},
    {"WoodenWallNode", {"WoodenWall", "WoodenBox"}},
    {"ConcretePillarNode", {"ConcretePillar"}},
    {"GlassNode",
     {"Glass", "TemperedGlass", "Bottle1", "Bottle2", "Bottle3", "Bottle4", "Bottle5", "Bottle6",
      "Bottle7", "Bottle8", "Bottle9"}},
    {"BrickBlockNode", {"BrickBlock"}},
    {"SteelNode", {"SteelBlock"}},
    {"SteelCanBrockenNode", {"RedIronPillar", "GrayIronPillar"}},
    {"WoodenTable", {"WoodenTable"}},
    {"WoodenChairs", {"WoodenChairs"}},
    {"WoodenDoor", {"WoodenDoor"}},
    {"WoodenBed", {"WoodenBed"}},
    {"Petro", {"Petro"}},
    {"TVNode", {"TV"}},
    {"Can", {"Can"}},
    {"WoodenStair", {"WoodenStairShort", "WoodenStairNormal", "WoodenStairLong"}},
    {"WoodenCabinet",
     {"WoodenCabinet1", "WoodenCabinet2", "WoodenCabinet3", "WoodenCabinet4", "WoodenCabinet5",
      "WoodenCabinet6", "WoodenCabinet7"}},
    {"Gas", {"Gas"}},
    {"WashingMachineNode", {"WashingMachine"}},
    {"OvenNode", {"Oven"}},
    {"RefrigeratorNode", {"Refrigerator"}},
    {"WallPaintingsNode", {"WallPaintings"}},
    {"FilingCabinetNode", {"FilingCabinet"}},
    {"ClothesBasketNode", {"ClothesBasket"}},
    {"Container", {"TurquoiseContainer", "GreenContainer", "PurpleContainer"}},
    {"RubberNode", {"SedanTire"}},
    {"NotCrackAndBrockenNoPartsNode",
     {"CactusPots1", "CactusPots2", "CactusPots3", "FlowerBasket", "FlowerVase1", "FlowerVase2",
      "FlowerVase3", "FlowerVase4"}},
};

class MaterialTemplatesTest : public TemplateWorld {
protected:
    // The shelf must be inactive before the first Load, because a child of an inactive object is
    // itself inactive in the hierarchy.
    MaterialTemplatesTest() {
        shelf_ = GameObject::Create("shelf");
        shelf_->SetActive(false);  // nothing wakes
    }
    // Gives null both when nothing could be instantiated and when the object has no BlockBase, so
    // callers check the result before using it. The lookup is by base class, which lets one loader
    // serve every material class.
    BlockBase* Load(const std::string& kind) {
        GameObject* g = engine::Instantiate("Blocks/" + kind, shelf_);
        return g ? g->GetComponent<BlockBase>() : nullptr;
    }

private:
    GameObject* shelf_;
};

TEST_F(MaterialTemplatesTest, EachKindCarriesItsMaterialClass) {
    for (const ClassKinds& c : kClasses)
        for (const char* kind : c.kinds) {
            // Names the kind in any failure below, as the assertions themselves do not mention it.
            SCOPED_TRACE(kind);
            BlockBase* block = Load(kind);
            // A missing block ends the whole test here, leaving later kinds unchecked, whereas a
            // wrong class below is only recorded and the loop goes on.
            ASSERT_NE(block, nullptr);
            EXPECT_STREQ(block->TypeName(), c.blockClass);
        }
}

// Glass and bottles are heard breaking; the gas bottle's blast hits what the petrol can's does.
TEST_F(MaterialTemplatesTest, GlassSoundsAndTheGasBlastLayersAreSetInTheTemplates) {
    for (const char* kind : {"Glass", "TemperedGlass", "Bottle7"}) {
        // The cast is null for a failed load as well as for a block of another class, so the one
        // check after it covers both.
        auto* glass = dynamic_cast<GlassNode*>(Load(kind));
        ASSERT_NE(glass, nullptr) << kind;
        EXPECT_TRUE(glass->brokenSound) << kind;
    }
    auto* gas = dynamic_cast<Gas*>(Load("Gas"));
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->canApplyForceLayer, TagAndLayerHolder::GetPetrolCanHitLayers());
}

}  // namespace
