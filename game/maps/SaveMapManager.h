#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/frame/BaseSingleton.h"
#include "game/maps/SaveData.h"

// Saves the editor's map container to a slot of the data folder and loads a slot back into
// it, with kinematic bodies so that blocks hold still while edited.
class SaveMapManager : public BaseSingleton<SaveMapManager> {
public:
    using SaveData = ::SaveData;

    const char* TypeName() const override { return "SaveMapManager"; }

    // The child "mapHolder": the editor's map container, at the identity placement.
    engine::Ref<engine::GameObject> mapHolder;

    // Replaces any file in the slot.
    void SaveMap(int indexMap);
    // A slot without a file loads as an empty map; a file that is not a map file is logged
    // and the container keeps what it holds.
    void LoadMap(int mapIndex);
    // Records in the slot's file; 0 without one.
    static int GetBlocksSll(int indexMap);

protected:
    void InitOnAwakeFuction() override;
};
