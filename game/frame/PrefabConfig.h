#pragma once

#include <map>
#include <string>

#include "game/frame/PrefabsBuildingEffectName.h"
#include "game/frame/PrefabsBuildingName.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/frame/PrefabsSkillName.h"

// Resource path of the template behind every named pool value: a folder, "/" and the value's
// name. Built on first use.
class PrefabConfig {
public:
    static const std::map<PrefabsSkillName, std::string>& PrefabSkillPath();
    static const std::map<PrefabsBuildingEffectName, std::string>& PrefabBuildingEffectPath();
    // Has no entry for randomExplode, which names no template.
    static const std::map<PrefabsExplodeEffectName, std::string>& PrefabExplodeEffectPath();
    static const std::map<PrefabsBuildingName, std::string>& PrefabPartsBuildingPath();
};
