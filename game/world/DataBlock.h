#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/frame/PrefabsBuildingName.h"
#include "game/world/NodeID.h"
#include "game/world/VineInformation.h"

// The block catalogue, keyed by kind. Built on first use and never changed afterwards.
// A kind missing from a table has no such entry on purpose: readers then fall back to what
// the kind's template gives (its own debris, its own fire flag) or to nothing.
class DataBlock {
public:
    // "Blocks/<kind>" for every kind but None.
    static const std::map<NodeID, std::string>& blocksPrefabsPath();
    static const std::map<NodeID, std::string>& buildingNormalSpriteName();
    static const std::map<NodeID, std::string>& buildingCrackedSpriteName();
    static const std::map<NodeID, std::vector<PrefabsBuildingName>>& partsNameInPool();
    static const std::map<NodeID, std::vector<PrefabsBuildingName>>& fakePartsNameInPool();
    static const std::map<NodeID, bool>& blockCanSpearFire();
    // Kinds that throw dirt where their fixed joint breaks.
    static const std::set<NodeID>& BlocksCreateDirtEffectWhenDead();
    static const std::map<NodeID, VineInformation>& vinesSizeInBlock();

private:
    struct Tables;
    static const Tables& Get();
};
