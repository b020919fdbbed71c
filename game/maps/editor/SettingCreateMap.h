#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/frame/BaseSingleton.h"

// The editor's mode panel: one button per tool mode and placement option, each flipping its
// flag on the tools, a button that shows or hides the panel, and one that centres the view.
class SettingCreateMap : public BaseSingleton<SettingCreateMap> {
public:
    const char* TypeName() const override { return "SettingCreateMap"; }

    engine::Ref<engine::GameObject> SettingPanel;

protected:
    void InitOnAwakeFuction() override;
};
