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

    // Replaces the slot's file atomically: a crash leaves the old file or the new one. A file
    // there that is no map file is moved aside first, never overwritten.
    void SaveMap(int indexMap);
    // A slot without a file loads as an empty map. A file that is no map file is moved aside
    // and logged, and the container keeps what it holds. Drops the linking tool's selection.
    void LoadMap(int mapIndex);
    // Records in the slot's file; 0 without one.
    static int GetBlocksSll(int indexMap);

protected:
    void InitOnAwakeFuction() override;
};
