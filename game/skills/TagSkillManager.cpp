/*
 * Runs the tab strip, with at most one panel open and one skill button marked. InitOnAwakeFuction
 * collects the tabs and panels into lists matched by index and hooks up the buttons; after that,
 * presses arrive at OnButtonChangerTag or OnButtonSelectSkill. Between them they keep the marks
 * and panels on screen in step with currenTagSelect, isCloseAllTag and the skill chosen in
 * SkillManager. ResetSkill closes the open tab and drops the skill, and each accepted tab press
 * goes through it.
 */
#include "game/skills/TagSkillManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/HelperFuction.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CameraMove.h"

ENGINE_REGISTER_COMPONENT(TagSkillManager, "TagSkillManager")

using engine::GameObject;

namespace {

void SetActive(const engine::Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void TagSkillManager::InitOnAwakeFuction() {
    // The camera side asks through this function, so it reads the value of the moment rather than
    // a copy.
    CameraManager::isCloseAllTag = [] { return isCloseAllTag.value(); };

    GameObject* root = gameObject();
    // The listeners test this reference before use, in case a button outlives the manager.
    engine::Ref<TagSkillManager> self(this);
    if (GameObject* holder = HelperFuction::FindFirstChildWithName(root, "changerTagHolder")) {
        for (size_t i = 0; i < holder->childCount(); ++i) {
            GameObject* tab = holder->GetChild(i);
            auto* button = tab->GetComponent<engine::Button>();
            int index = static_cast<int>(i);
            if (button)
                button->onClick().AddListener([self, index] {
                    if (self) self->OnButtonChangerTag(index);
                });
            // Added even when the button or the mark is null, so that entry i belongs to tab i.
            buttonChangerTag_.emplace_back(button);
            selectingButtonChangerTag_.emplace_back(
                HelperFuction::FindFirstChildWithName(tab, "select"));
        }
    }
    if (GameObject* holder = HelperFuction::FindFirstChildWithName(root, "tagSkillHolder")) {
        for (size_t i = 0; i < holder->childCount(); ++i) {
            GameObject* panel = holder->GetChild(i);
            tagsSkill_.emplace_back(panel);
            panel->SetActive(false);
            for (size_t j = 0; j < panel->childCount(); ++j) {
                GameObject* child = panel->GetChild(j);
                auto* button = child->GetComponent<engine::Button>();
                auto* skill = child->GetComponent<SkillButton>();
                if (!button || !skill) continue;
                // Read once here: a later SetSkillID on the button does not change what a press
                // chooses.
                SkillID id = skill->skillID();
                button->onClick().AddListener(
                    [self, id, ref = engine::Ref<engine::Button>(button)] {
                        if (self) self->OnButtonSelectSkill(id, ref.get());
                    });
            }
        }
    }
}

void TagSkillManager::OnButtonChangerTag(int _index) {
    // The tutorial calls this directly; a tab that is not there opens nothing.
    if (_index < 0 || static_cast<size_t>(_index) >= tagsSkill_.size()) return;
    // ResetSkill sets currenTagSelect to -1, so the open tab is noted first. With tab 2 open,
    // pressing 2 closes it and stops there; pressing 0 closes 2 and then opens 0.
    int openTab = currenTagSelect;
    ResetSkill();
    if (_index == openTab) {
        ReleaseCameraMove();
        currenTagSelect = -1;
        isCloseAllTag = true;
    } else {
        ShowTab(_index, true);
        currenTagSelect = _index;
        RequestInterstitial();
        isCloseAllTag = false;
    }
    AudioManager::PlayButtonClick();
}

void TagSkillManager::OnButtonSelectSkill(SkillID _skillID, engine::Button* skillButton) {
    AudioManager::PlayButtonClick();
    // SkillManager toggles by skill id, the code below by button. A first press on the rpg button
    // stores rpg and marks it; a second stores none and clears the mark.
    SkillManager::ActiveSkill(_skillID);
    if (skillButton != selectingSkillButton_.get()) {
        SetSelectMark(selectingSkillButton_.get(), false);
        SetSelectMark(skillButton, true);
        selectingSkillButton_ = skillButton;
        RequestInterstitial();
    } else {
        SetSelectMark(skillButton, false);
        selectingSkillButton_.reset();
        // No manager's ActiveSkill runs on this path to lift the camera block, so it is lifted
        // here.
        ReleaseCameraMove();
    }
}

void TagSkillManager::ResetSkill() {
    if (currenTagSelect != -1) {
        ShowTab(currenTagSelect, false);
        SetSelectMark(selectingSkillButton_.get(), false);
        selectingSkillButton_.reset();
        currenTagSelect = -1;
    }
    isCloseAllTag = true;
    // Looks up the manager by skillID, so it has to come before the id is cleared.
    SkillManager::DisableCurrenSkill();
    SkillManager::skillID = SkillID::none;
}

// The chosen skill, its button's mark and isCloseAllTag stay as they are.
void TagSkillManager::HideSkillUI() {
    if (currenTagSelect != -1) ShowTab(currenTagSelect, false);
}

void TagSkillManager::ShowTab(int index, bool show) {
    auto i = static_cast<size_t>(index);
    if (i < selectingButtonChangerTag_.size()) SetActive(selectingButtonChangerTag_[i], show);
    if (i < tagsSkill_.size()) SetActive(tagsSkill_[i], show);
}

void TagSkillManager::SetSelectMark(engine::Button* button, bool show) {
    if (!button) return;
    if (GameObject* mark = HelperFuction::FindFirstChildWithName(button->gameObject(), "select"))
        mark->SetActive(show);
}

void TagSkillManager::RequestInterstitial() {
    // Calling an empty std::function would throw.
    if (requestInterstitial) requestInterstitial();
}

void TagSkillManager::ReleaseCameraMove() {
    if (CameraMove* camera = CameraMove::instance()) camera->blockCameraMove = false;
}
