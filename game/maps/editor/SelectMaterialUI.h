#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/frame/BaseSingleton.h"
#include "game/frame/ReadFileHelper.h"

namespace engine {
class Button;
}

// The editor's palette: the buttons under "buttonParent", each standing for the kind its
// VirtualBlock names. Which kinds it offers, and in what order, is scene data. Pressing a
// button chooses its kind for placing; pressing the chosen one again puts it away.
class SelectMaterialUI : public BaseSingleton<SelectMaterialUI> {
public:
    const char* TypeName() const override { return "SelectMaterialUI"; }

    std::vector<engine::Ref<engine::Button>> blockButtons;
    int currenSelectingIndex = -1;
    static inline ReadFileHelper::SpriteList buildingTexture;
    static inline ReadFileHelper::SpriteList decoratedTexure;

    // Each button's child "Icon" shows its kind's normal sprite, where the catalogue names one.
    void SetBlockButton();
    void OnButtonSelectMaterial(int index);

protected:
    void InitOnAwakeFuction() override;
};
