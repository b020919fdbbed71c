#pragma once

#include "game/frame/BaseSingleton.h"
#include "game/frame/CallbackList.h"

// The main menu over the map area, with the rate-us and settings panels.
class MenuPanelManager : public BaseSingleton<MenuPanelManager> {
public:
    const char* TypeName() const override { return "MenuPanelManager"; }

    // Raised while the settings are saved: the sound players re-read the volumes being saved,
    // the interface its scale.
    static inline CallbackList onSaveSettingAudioAction;
    static inline CallbackList onSaveSettingVideoAction;

    // The values being edited in the settings panel, 0 to 100.
    float EffectVolumeValue = 60;
    float ButtonVolumeValue = 60;
    float UIScaleValue = 70.3f;
};
