#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/BaseSingleton.h"
#include "game/frame/CallbackList.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class TutorialManager;

// The main menu over the map area: play and exit, the preview of the map to be played, the
// rate-us panel and the settings panel (volumes, interface scale, effects and fire switches).
// Its elements are found by name below it.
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

    // The interface scale factor for a scale value from 1 to 100.
    static float ScaleFactor(float value);

    void InitMenu();
    void InitMenuInterface();
    void InitRatePanel();
    void InitSettingPanel();
    void GetUIAffectedByScale();
    void SetMapPreview();

    void OnButtonPlay();
    void OnButtonExit();
    void OnButtonStar(int index);
    void OnButtonRating();
    void OnButtonSetting();
    void SetSettingStatus();
    void OnButtonCloseSetting();
    void OnButtonSave();
    void UIScaleChanger();
    void SetUIScaleInGame();

    bool menuShown() const;
    // Play begins: the menu goes away (the play button, and any map load, do this).
    void HideMenu();
    engine::GameObject* menuPanel() const { return menuPanel_.get(); }
    // The named panels that are open now, in a fixed order.
    std::vector<std::string> OpenPanels() const;

protected:
    void InitOnAwakeFuction() override;

private:
    engine::Routine SaveProcess();
    engine::GameObject* Find(const char* name) const;
    engine::Slider* FindSlider(const char* name) const;
    engine::Text* FindText(const char* name) const;
    engine::Toggle* FindToggle(const char* name) const;
    void Wire(const char* buttonName, std::function<void()> action);
    void ShowPage(bool audio);

    engine::Ref<engine::GameObject> menuPanel_;
    engine::Ref<engine::GameObject> MapPreviewParent;
    engine::Ref<engine::GameObject> RateUsPanel;
    engine::Ref<engine::GameObject> SettingPanel, SavingProcessImage, AudioPanel, VideoPanel;
    engine::Ref<engine::Slider> EffectVolumeSlider, ButtonVolumeSlider, UIScaleSlider;
    engine::Ref<engine::Text> EffectVolumeText, ButtonVolumeText, UIScaleText;
    engine::Ref<engine::Toggle> EffectToggle, FireToggle;
    std::vector<engine::Ref<engine::GameObject>> UIAffectedByScaleInMenu;
    std::vector<engine::Ref<engine::GameObject>> UIAffectedByScaleInGame;
    std::vector<std::pair<engine::Ref<engine::GridLayoutGroup>, engine::Vec2>>
        UIGroupAffectedByScaleInGame;
    std::vector<std::string> mapPreviewList;
    // The start tutorial, while some lesson is still to come; the play button runs its first.
    engine::Ref<TutorialManager> startTutorial_;
};
