#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "game/ads/AdsMgr.h"
#include "game/frame/BaseSingleton.h"
#include "game/skills/SkillID.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The strip of skill tabs: each tab button opens its panel of skill buttons, and a skill
// button chooses its skill. Tab i is child i of "changerTagHolder" and owns child i of
// "tagSkillHolder"; each of them, and each skill button, has a "select" child that marks it.
class TagSkillManager : public BaseSingleton<TagSkillManager> {
public:
    const char* TypeName() const override { return "TagSkillManager"; }

    // True while no tab is open: only then does a tap on the world reach the tappable blocks.
    static inline engine::PerRun<bool> isCloseAllTag{true};
    // Asks the ads front for an interstitial at a natural break; tests count them instead.
    static inline std::function<void()> requestInterstitial = AdsMgr::RequestInterstitialAtBreak;

    void OnButtonChangerTag(int _index);
    void OnButtonSelectSkill(SkillID _skillID, engine::Button* skillButton);
    // Closes the open tab and switches the chosen skill off.
    void ResetSkill();
    // Hides the open tab's mark and panel but remembers which tab it was.
    void HideSkillUI();

    int currenTagSelect = -1;
    const std::vector<engine::Ref<engine::Button>>& buttonChangerTag() const {
        return buttonChangerTag_;
    }
    const std::vector<engine::Ref<engine::GameObject>>& tagsSkill() const { return tagsSkill_; }
    engine::Button* selectingSkillButton() const { return selectingSkillButton_.get(); }

protected:
    void InitOnAwakeFuction() override;

private:
    void ShowTab(int index, bool show);
    static void SetSelectMark(engine::Button* button, bool show);
    static void RequestInterstitial();
    static void ReleaseCameraMove();

    std::vector<engine::Ref<engine::Button>> buttonChangerTag_;
    std::vector<engine::Ref<engine::GameObject>> selectingButtonChangerTag_;
    std::vector<engine::Ref<engine::GameObject>> tagsSkill_;
    engine::Ref<engine::Button> selectingSkillButton_;
};
