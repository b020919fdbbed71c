/*
 * Turns one hand-written row per block kind into eight lookup tables keyed by NodeID: template
 * path, two sprite names, two debris lists, fire, dirt and vine size. The first call of any
 * accessor runs Get, which walks the rows once and files each column in its own map or set; later
 * calls hand out references to the same constant tables. A column that a kind leaves empty yields
 * no entry, so a caller has to allow for a missing key instead of indexing blindly.
 */
#include "game/world/DataBlock.h"

#include <optional>

using engine::Vec2;

// Defined here, so that the class needs only a declaration and the layout can change without
// touching code that uses the accessors. All members are filled together in Get and stay constant
// afterwards. The maps are sorted by NodeID, so iterating over one does not follow the order of
// the rows.
struct DataBlock::Tables {
    // Has every listed kind but None, even one whose other columns are all empty: MagnifyingGlass
    // has this entry and no other.
    std::map<NodeID, std::string> prefabsPath;
    std::map<NodeID, std::string> normalSpriteName;
    // Independent of the normal name: WoodenPoles has a normal sprite name and no cracked one,
    // TurquoiseContainer a cracked name and no normal one.
    std::map<NodeID, std::string> crackedSpriteName;
    // No list in here is empty, since a kind without pieces gets no key. A kind may be in either
    // debris map, in both or in neither: WoodenPoles is only in this one, BrickWall in both,
    // SteelBlock in neither.
    std::map<NodeID, std::vector<PrefabsBuildingName>> parts;
    std::map<NodeID, std::vector<PrefabsBuildingName>> fakeParts;
    // Gives three answers, not two: true for BrickWall, false for StoneWall and no key at all for
    // HardString.
    std::map<NodeID, bool> canSpreadFire;
    // A set is enough because only a yes is stored; the rows put BrickWall, StoneWall, WoodenWall
    // and BrickBlock in it.
    std::set<NodeID> jointBreakDirt;
    std::map<NodeID, VineInformation> vines;
};

namespace {

// One row per kind; {} in a column means the kind has no entry in that table.
struct KindRow {
    // The rows fill these members by position, so the order here is the order of the columns.
    // Exchanging two neighbours of the same type, such as the sprite flags, would still compile
    // but would silently file every row's values in the wrong tables.
    NodeID id;
    bool normalSprite;
    bool crackedSprite;
    // Here {} and false differ: {} leaves the kind out of the fire table, while false is stored as
    // an answer.
    std::optional<bool> spreadsFire;
    bool jointBreakDirt;
    // Width and height are given together or not at all; {} keeps the kind out of the vines table,
    // as for TV.
    std::optional<Vec2> vinesSize;
    std::vector<PrefabsBuildingName> parts;
    // Has the same type as the list before it, so only position tells the two apart. A kind with
    // just this list, such as GreenContainer, must write {} for the first one.
    std::vector<PrefabsBuildingName> fakeParts;
};

// Some kinds name the same "fake" pieces in both debris lists, the stairs share one list and
// the containers and electric kinds have only the second: that is how those kinds break. The
// vehicles and their parts (42-48, 64, 65, 69-76) only have a template; their own code
// handles them.
std::vector<KindRow> KindRows() {
    using N = NodeID;
    using enum PrefabsBuildingName;
    // clang-format off
    return {
        // kind                    sprite crack  fire   dirt   vines size
        //  debris
        //  second debris
        {N::None,                  false, false, false, false, {}, {}, {}},
        {N::BrickWall,             true,  true,  true,  true,  Vec2{0.64f, 4},
         {BrickPart1, BrickPart2, BrickPart3},
         {BrickFakePart1, BrickFakePart2, BrickFakePart3}},
        {N::StoneWall,             true,  true,  false, true,  Vec2{0.64f, 4},
         {StoneWallPart1, StoneWallPart2, StoneWallPart3},
         {StoneWallFakePart1, StoneWallFakePart2, StoneWallFakePart3}},
        {N::WoodenPoles,           true,  false, true,  false, Vec2{0.3f, 4.3f},
         {WoodenPolesPart1},
         {}},
        {N::WoodenWall,            true,  false, true,  true,  Vec2{0.5f, 4},
         {WoodenWallPart1},
         {}},
        {N::ConcretePillar,        true,  true,  false, false, Vec2{0.36f, 4},
         {ConcretePillarPart1, ConcretePillarPart2},
         {ConcretePillarFakePart1, ConcretePillarFakePart2}},
        {N::RedIronPillar,         true,  false, false, false, Vec2{0.4f, 8}, {}, {}},
        {N::GrayIronPillar,        true,  false, false, false, Vec2{0.4f, 8}, {}, {}},
        {N::Glass,                 true,  false, true,  false, Vec2{0.35f, 4},
         {GlassPart1, GlassPart2},
         {GlassFakePart1, GlassFakePart2}},
        {N::TemperedGlass,         true,  false, true,  false, Vec2{0.35f, 4},
         {TemperedGlassPart1, TemperedGlassPart2},
         {TemperedGlassFakePart1, TemperedGlassFakePart2}},
        {N::BrickBlock,            true,  true,  true,  true,  Vec2{1.7f, 1.7f},
         {BrickBlockPart1, BrickBlockPart2},
         {BrickBlockFakePart1, BrickBlockFakePart2}},
        {N::SteelBlock,            true,  false, false, false, Vec2{1.5f, 1.5f}, {}, {}},
        {N::WoodenTable,           true,  true,  true,  false, Vec2{3.6f, 2}, {}, {}},
        {N::WoodenChairs,          true,  true,  true,  false, Vec2{1.28f, 2.74f},
         {WoodenChairsPart1},
         {}},
        {N::WoodenDoor,            true,  true,  true,  false, Vec2{1.88f, 3.07f},
         {WoodenDoorPart1, WoodenDoorPart2, WoodenDoorPart3},
         {}},
        {N::WoodenBed,             true,  true,  true,  false, Vec2{4.69f, 2.04f},
         {WoodenBedPart1, WoodenBedPart2},
         {}},
        {N::LEDLight,              true,  true,  false, false, Vec2{3.61f, 0.84f}, {}, {}},
        {N::Light,                 true,  true,  false, false, Vec2{1.73f, 1.62f}, {}, {}},
        {N::Petro,                 true,  false, true,  false, Vec2{2.67f, 3.79f}, {}, {}},
        {N::TV,                    true,  true,  true,  false, {}, {}, {}},
        {N::Can,                   true,  true,  true,  false, Vec2{2.2f, 3.4f},
         {CanPart1, CanPart2},
         {}},
        {N::Sedan,                 true,  false, true,  false, {}, {}, {}},
        {N::WoodenBox,             true,  false, true,  false, Vec2{2, 2},
         {WoodenBoxPart1},
         {}},
        {N::WoodenStairShort,      true,  true,  true,  false, {},
         {WoodenStairPart1, WoodenStairPart2},
         {}},
        {N::WoodenStairNormal,     true,  true,  true,  false, {},
         {WoodenStairPart1, WoodenStairPart2},
         {}},
        {N::WoodenStairLong,       true,  true,  true,  false, {},
         {WoodenStairPart1, WoodenStairPart2},
         {}},
        {N::Bottle1,               true,  false, false, false, {},
         {Bottle1Part1},
         {}},
        {N::Bottle2,               true,  false, false, false, {},
         {Bottle2Part1},
         {}},
        {N::Bottle3,               true,  false, false, false, {},
         {Bottle3Part1},
         {}},
        {N::Bottle4,               true,  false, false, false, {},
         {Bottle4Part1},
         {}},
        {N::Bottle5,               true,  false, false, false, {},
         {Bottle5Part1},
         {}},
        {N::Bottle6,               true,  false, false, false, {},
         {Bottle6Part1},
         {}},
        {N::Bottle7,               true,  false, false, false, {},
         {Bottle7Part1},
         {}},
        {N::Bottle8,               true,  false, false, false, {},
         {Bottle8Part1},
         {}},
        {N::Bottle9,               true,  false, false, false, {},
         {Bottle9Part1},
         {}},
        {N::WoodenCabinet1,        true,  true,  true,  false, Vec2{2.8f, 3},
         {WoodenCabinet1Part1, WoodenCabinet1Part2, WoodenCabinet1Part3},
         {}},
        {N::WoodenCabinet2,        true,  true,  true,  false, Vec2{1.9f, 3.4f},
         {WoodenCabinet2Part1, WoodenCabinet2Part2, WoodenCabinet2Part3},
         {}},
        {N::WoodenCabinet3,        true,  true,  true,  false, Vec2{5.3f, 6.45f},
         {WoodenCabinet3Part1, WoodenCabinet3Part2, WoodenCabinet3Part3},
         {}},
        {N::WoodenCabinet4,        true,  true,  true,  false, Vec2{2.68f, 1.59f},
         {WoodenCabinet4Part1, WoodenCabinet4Part2, WoodenCabinet4Part3},
         {}},
        {N::WoodenCabinet5,        true,  true,  true,  false, Vec2{3.15f, 3.16f},
         {WoodenCabinet5Part1, WoodenCabinet5Part2, WoodenCabinet5Part3},
         {}},
        {N::WoodenCabinet6,        true,  true,  true,  false, Vec2{3.57f, 4.55f},
         {WoodenCabinet6Part1, WoodenCabinet6Part2, WoodenCabinet6Part3},
         {}},
        {N::WoodenCabinet7,        true,  true,  true,  false, Vec2{3.21f, 4},
         {WoodenCabinet7Part1, WoodenCabinet7Part2, WoodenCabinet7Part3},
         {}},
        {N::RedPickupTruck,        false, false, true,  false, {}, {}, {}},
        {N::GreenPickupTruck,      false, false, true,  false, {}, {}, {}},
        {N::YellowPickupTruck,     false, false, true,  false, {}, {}, {}},
        {N::TurquoiseTruck,        false, false, true,  false, {}, {}, {}},
        {N::GreenTruck,            false, false, true,  false, {}, {}, {}},
        {N::PurpleTruck,           false, false, true,  false, {}, {}, {}},
        {N::PoliceCar,             false, false, true,  false, {}, {}, {}},
        {N::Gas,                   true,  false, false, false, {},
         {GasPart1},
         {}},
        {N::WashingMachine,        true,  false, true,  false, Vec2{2.66f, 3},
         {WashingMachineFakePart1, WashingMachineFakePart2},
         {WashingMachineFakePart1, WashingMachineFakePart2}},
        {N::Oven,                  true,  false, true,  false, Vec2{2.3f, 2.3f},
         {OvenFakePart1, OvenFakePart2},
         {OvenFakePart1, OvenFakePart2}},
        {N::Refrigerator,          true,  false, true,  false, Vec2{1.91f, 3.84f},
         {RefrigeratorFakePart1, RefrigeratorFakePart2, RefrigeratorFakePart3},
         {RefrigeratorFakePart1, RefrigeratorFakePart2, RefrigeratorFakePart3}},
        {N::WallPaintings,         true,  false, true,  false, {},
         {WallPaintingsFakePart1, WallPaintingsFakePart2},
         {WallPaintingsFakePart1, WallPaintingsFakePart2}},
        {N::FilingCabinet,         true,  false, true,  false, {},
         {FilingCabinetFakePart1, FilingCabinetFakePart2, FilingCabinetFakePart3},
         {FilingCabinetFakePart1, FilingCabinetFakePart2, FilingCabinetFakePart3}},
        {N::CactusPots1,           true,  false, false, false, {},
         {CactusPotsFakePart1},
         {CactusPotsFakePart1}},
        {N::CactusPots2,           true,  false, false, false, {},
         {CactusPotsFakePart1},
         {CactusPotsFakePart1}},
        {N::CactusPots3,           true,  false, false, false, {},
         {CactusPotsFakePart1},
         {CactusPotsFakePart1}},
        {N::FlowerBasket,          true,  false, true,  false, {},
         {FlowerBasketFakePart1},
         {FlowerBasketFakePart1}},
        {N::ClothesBasket,         true,  false, true,  false, {},
         {ClothesBasketFakePart1},
         {ClothesBasketFakePart1}},
        {N::FlowerVase1,           true,  false, false, false, {},
         {FlowerVaseFakePart1},
         {FlowerVaseFakePart1}},
        {N::FlowerVase2,           true,  false, false, false, {},
         {FlowerVaseFakePart1},
         {FlowerVaseFakePart1}},
        {N::FlowerVase3,           true,  false, false, false, {},
         {FlowerVaseFakePart1},
         {FlowerVaseFakePart1}},
        {N::FlowerVase4,           true,  false, false, false, {},
         {FlowerVaseFakePart1},
         {FlowerVaseFakePart1}},
        {N::TurquoiseSedan,        false, false, true,  false, {}, {}, {}},
        {N::YellowSedan,           false, false, true,  false, {}, {}, {}},
        {N::TurquoiseContainer,    false, true,  true,  false, Vec2{14.6f, 6.8f},
         {},
         {TurquoiseContainerFakePart1, TurquoiseContainerFakePart2, TurquoiseContainerFakePart3,
          TurquoiseContainerFakePart4}},
        {N::GreenContainer,        false, true,  true,  false, Vec2{14.6f, 6.8f},
         {},
         {GreenContainerFakePart1, GreenContainerFakePart2, GreenContainerFakePart3,
          GreenContainerFakePart4}},
        {N::PurpleContainer,       false, true,  true,  false, Vec2{14.6f, 6.8f},
         {},
         {PurpleContainerFakePart1, PurpleContainerFakePart2, PurpleContainerFakePart3,
          PurpleContainerFakePart4}},
        {N::MagnifyingGlass,       false, false, {},    false, {}, {}, {}},
        {N::HardString,            false, false, {},    false, {}, {}, {}},
        {N::SedanTire,             false, false, {},    false, {}, {}, {}},
        {N::YellowSedanFront,      false, false, {},    false, {}, {}, {}},
        {N::YellowSedanBack,       false, false, {},    false, {}, {}, {}},
        {N::YellowSedanFrontDoor,  false, false, {},    false, {}, {}, {}},
        {N::YellowSedanBackDoor,   false, false, {},    false, {}, {}, {}},
        {N::TruckEngine,           false, false, {},    false, {}, {}, {}},
        {N::AirConditioner,        false, false, {},    false, Vec2{2.31f, 1.21f},
         {},
         {SenselessFakePart1}},
        {N::CentrifugalFurnace,    false, false, {},    false, Vec2{4.63f, 3.24f},
         {},
         {SenselessFakePart1}},
        {N::ComputerTree,          false, false, {},    false, Vec2{2.2f, 3.24f},
         {},
         {SenselessFakePart1}},
        {N::ElectricChargeRemover, false, false, {},    false, Vec2{2.2f, 2.2f},
         {},
         {SenselessFakePart1}},
        {N::ElectrictTower,        false, false, {},    false, Vec2{2.2f, 2.2f},
         {},
         {SenselessFakePart1}},
        {N::TechnocomCompute,      false, false, {},    false, Vec2{2.6f, 2},
         {},
         {SenselessFakePart1, SenselessFakePart2}},
        {N::Teleprompter,          false, false, {},    false, Vec2{2.6f, 4.62f},
         {},
         {SenselessFakePart1}},
        {N::TelevisionWall,        false, false, {},    false, Vec2{2.87f, 2.3f},
         {},
         {SenselessFakePart1}},
        {N::TeslaEmit,             false, false, {},    false, Vec2{1.8f, 6.9f},
         {},
         {SenselessFakePart1}},
        {N::VilaEngine,            false, false, {},    false, Vec2{5.72f, 2.7f},
         {},
         {SenselessFakePart1}},
        {N::WallDashboard,         false, false, {},    false, Vec2{2, 1.7f},
         {},
         {SenselessFakePart1}},
    };
    // clang-format on
}

}  // namespace

// The one way to the tables, which every accessor goes through, so none of them can see a table
// that is still being filled.
const DataBlock::Tables& DataBlock::Get() {
    // Building the tables in a lambda lets the result be const. The language runs this initialiser
    // once, on the first call, even if several threads arrive together, so no start-up order has
    // to be kept.
    static const Tables tables = [] {
        Tables t;
        // The reference is not const because the debris lists are moved out below; the rows are a
        // temporary vector that lives until the loop ends. Since emplace keeps the first entry for
        // a key, a second row for the same kind would not override the first, only fill tables the
        // first had left out.
        for (KindRow& row : KindRows()) {
            // Path and sprite names all derive from this one string, so changing what EnumName
            // returns for a kind changes its template path and both sprite names at once, and the
            // resources have to match.
            std::string name(EnumName(row.id));
            // None stands for no block and gets no template, though its row still puts a false
            // into the fire table.
            if (row.id != NodeID::None) t.prefabsPath.emplace(row.id, "Blocks/" + name);
            if (row.normalSprite) t.normalSpriteName.emplace(row.id, name);
            // Joined without a separator: the name BrickWall gives crackedBrickWall, next to
            // Blocks/BrickWall for the template and plain BrickWall for the normal sprite.
            if (row.crackedSprite) t.crackedSpriteName.emplace(row.id, "cracked" + name);
            // Moving empties the row's list, which is fine because nothing reads it again; the id
            // is copied and stays valid for the lines below.
            if (!row.parts.empty()) t.parts.emplace(row.id, std::move(row.parts));
            if (!row.fakeParts.empty()) t.fakeParts.emplace(row.id, std::move(row.fakeParts));
            // Tests whether the column was given, not whether it is true, so a false is stored as
            // well. Testing the value instead would make StoneWall look the same as a kind without
            // an answer.
            if (row.spreadsFire) t.canSpreadFire.emplace(row.id, *row.spreadsFire);
            if (row.jointBreakDirt) t.jointBreakDirt.insert(row.id);
            // The size comes from the row, and the second member is zero for every kind. BrickWall
            // gets 0.64 by 4 with {0, 0}.
            if (row.vinesSize) t.vines.emplace(row.id, VineInformation{*row.vinesSize, {0, 0}});
        }
        return t;
    }();
    // The tables have static storage, so references handed out by the accessors stay valid until
    // the program shuts down, and callers need no copy.
    return tables;
}

const std::map<NodeID, std::string>& DataBlock::blocksPrefabsPath() {
    return Get().prefabsPath;
}

const std::map<NodeID, std::string>& DataBlock::buildingNormalSpriteName() {
    return Get().normalSpriteName;
}

const std::map<NodeID, std::string>& DataBlock::buildingCrackedSpriteName() {
    return Get().crackedSpriteName;
}

// A kind that names the same pieces in both lists, such as Oven, is found here and in
// fakePartsNameInPool with equal contents.
const std::map<NodeID, std::vector<PrefabsBuildingName>>& DataBlock::partsNameInPool() {
    return Get().parts;
}

const std::map<NodeID, std::vector<PrefabsBuildingName>>& DataBlock::fakePartsNameInPool() {
    return Get().fakeParts;
}

// A found key does not mean yes: the stored value has to be read too, since many kinds are listed
// with false.
const std::map<NodeID, bool>& DataBlock::blockCanSpearFire() {
    return Get().canSpreadFire;
}

// Being in the set is the whole answer; unlike the fire table there is no value to read.
const std::set<NodeID>& DataBlock::BlocksCreateDirtEffectWhenDead() {
    return Get().jointBreakDirt;
}

// Kinds without a size, such as the bottles and stairs, have no key here.
const std::map<NodeID, VineInformation>& DataBlock::vinesSizeInBlock() {
    return Get().vines;
}
