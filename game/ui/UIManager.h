#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/ads/AdsMgr.h"
#include "game/frame/BaseUI.h"

// The interface shown while playing: reset map, change map, home and hide interface, next to
// the skill tabs, the tap marker and aiming arrows. Its elements are found by name below it.
class UIManager : public BaseUI<UIManager> {
public:
    const char* TypeName() const override { return "UIManager"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    // Tests put a counter in place of the ads front.
    struct Hooks {
        // An interstitial at a natural break, shown only when the ads allow one.
        std::function<void()> requestInterstitial = AdsMgr::RequestInterstitialAtBreak;
    };
    static Hooks& hooks();

    void OnButtonResetMap();
    void OnButtonSelectMap(int index);
    void OnButtonHome();
    void OnButtonHideUI();
    void InitMapPanel();

    engine::GameObject* changerMapPanel() const { return ChangerMapPanel.get(); }
    // Whether the hide button has put the interface away.
    bool interfaceHidden() const;

    void Update() override;

protected:
    void GetUIComponents() override;
    void SetUIEvents() override;

private:
    engine::GameObject* Find(const char* name) const;
    void Wire(engine::GameObject* object, std::function<void()> action);
    void ClearPlayLeftovers();

    engine::Ref<engine::GameObject> ChangerMapPanel;
    engine::Ref<engine::GameObject> HideUIButton;
    std::vector<engine::Ref<engine::GameObject>> hideUIsByButton;
};
