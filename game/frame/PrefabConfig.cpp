/*
 * Builds the path maps by walking each enum and asking a folder function where each value belongs.
 * Each accessor keeps its map in a function static, so it is built once and the returned reference
 * stays valid.
 */
#include "game/frame/PrefabConfig.h"

#include <functional>

namespace {

// Needs enum values that run from 0 without gaps, since it casts each index back to E.
// DirtFromBuildingBreak1 becomes "Effects/DirtFromBuildingBreak1"; a null folder leaves the value
// out.
template <class E>
std::map<E, std::string> PathsByFolder(const std::function<const char*(E)>& folderOf) {
    std::map<E, std::string> paths;
    for (size_t i = 0; i < EnumCount<E>(); ++i) {
        auto value = static_cast<E>(i);
        if (const char* folder = folderOf(value))
            paths.emplace(value, std::string(folder) + "/" + std::string(EnumName(value)));
    }
    return paths;
}

const char* SkillFolder(PrefabsSkillName value) {
    using enum PrefabsSkillName;
    switch (value) {
        case LavaBlockHitEffect:
        case ThunderEffect:
        case BlackHoleSuck:
        case BlackHoleExplodeEffect:
        case MeteoriteBlockExplodeEffect:
        case MeteoriteBlockChildrenExplodeEffect:
            return "Effects";
        // A newly added effect lands in "Object" unless it gets a case above.
        default:
            return "Object";
    }
}

// Goes by number, lowest range first: 45 fails the first test and gives BrokenParts2, 51 to 88
// give BrokenParts3. GasPart1 belongs to the first folder whatever its number, so it is tested
// before the other ranges. Renumbering the enum changes paths.
const char* PartsFolder(PrefabsBuildingName value) {
    int v = static_cast<int>(value);
    if (v <= 41 || value == PrefabsBuildingName::GasPart1) return "BuildingObject/BrokenParts";
    if (v <= 50) return "BuildingObject/BrokenParts2";
    if (v <= 88) return "BuildingObject/BrokenParts3";
    return "BuildingObject/BrokenParts4";
}

}  // namespace

const std::map<PrefabsSkillName, std::string>& PrefabConfig::PrefabSkillPath() {
    static const auto paths = PathsByFolder<PrefabsSkillName>(SkillFolder);
    return paths;
}

const std::map<PrefabsBuildingEffectName, std::string>& PrefabConfig::PrefabBuildingEffectPath() {
    static const auto paths = PathsByFolder<PrefabsBuildingEffectName>(
        [](PrefabsBuildingEffectName) { return "Effects"; });
    return paths;
}

const std::map<PrefabsExplodeEffectName, std::string>& PrefabConfig::PrefabExplodeEffectPath() {
    static const auto paths =
        PathsByFolder<PrefabsExplodeEffectName>([](PrefabsExplodeEffectName value) -> const char* {
            return value == PrefabsExplodeEffectName::randomExplode ? nullptr : "Effects";
        });
    return paths;
}

const std::map<PrefabsBuildingName, std::string>& PrefabConfig::PrefabPartsBuildingPath() {
    static const auto paths = PathsByFolder<PrefabsBuildingName>(PartsFolder);
    return paths;
}
