/*
 * Connects the in-game interface's buttons to their actions and keeps the parts that the hide
 * button switches. GetUIComponents must run before SetUIEvents, which uses the hide button and map
 * panel found there. Resetting or choosing a map asks for an interstitial through a hook, loads
 * the map through GameManager, then silences the sounds and clears pooled objects and the chosen
 * skill. The chosen map's index lives in the settings store, which is how a reset knows what to
 * load. Update adds the click sound and the back key.
 */
#include "game/ui/UIManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Instantiate.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/frame/GameConfig.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/SaveManager.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"
#include "game/skills/SkillManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MenuPanelManager.h"

ENGINE_REGISTER_COMPONENT(UIManager, "UIManager")

using engine::GameObject;

namespace {

// Hidden and shown again by the hide button, in this order.
constexpr const char* kHiddenByButton[] = {"SettingButton", "ResetMapButton",   "ChangerMapButton",
                                           "HomeButton",    "changerTagHolder", "UIForSkills",
                                           "tagSkillHolder"};

void StopAllSounds() {
    if (AudioManager* audio = AudioManager::instance()) audio->StopAllSounds();
}

// Hooks are optional, and calling an empty std::function would throw, so an unset one is skipped.
void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

// One set of hooks shared by the whole program, created on first use and independent of any
// UIManager instance, so it can be filled before the interface exists.
UIManager::Hooks& UIManager::hooks() {
    static Hooks hooks;
    return hooks;
}

GameObject* UIManager::Find(const char* name) const {
    return HelperFuction::FindFirstChildWithName(gameObject(), name);
}

// Accepts a null object or one without a Button and then does nothing, so lookups can be passed
// straight in and a layout may lack some of the buttons.
void UIManager::Wire(GameObject* object, std::function<void()> action) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->onClick().AddListener(std::move(action));
}

void UIManager::GetUIComponents() {
    ChangerMapPanel = Find("ChangerMapPanel");
    HideUIButton = Find("HideUIButton");
    // The settings button belongs to the menu as well, so the list is looked up over the
    // whole interface this one is drawn on.
    auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    GameObject* root = canvas ? canvas->gameObject() : gameObject();
    // Names that aren't found are left out, so the list may be shorter than the table above.
    for (const char* name : kHiddenByButton)
        if (GameObject* element = HelperFuction::FindFirstChildWithName(root, name))
            hideUIsByButton.emplace_back(element);
}

void UIManager::SetUIEvents() {
    Wire(Find("ResetMapButton"), [this] { OnButtonResetMap(); });
    Wire(Find("ChangerMapButton"), [this] {
        if (ChangerMapPanel) ChangerMapPanel->SetActive(true);
        AudioManager::PlayButtonClick();
    });
    Wire(Find("CloseChangerMapButton"), [this] {
        if (ChangerMapPanel) ChangerMapPanel->SetActive(false);
        AudioManager::PlayButtonClick();
    });
    if (GameObject* content = Find("MapContent"))
        for (size_t i = 0; i < content->childCount(); ++i)
            Wire(content->GetChild(i), [this, i] { OnButtonSelectMap(static_cast<int>(i)); });
    Wire(Find("HomeButton"), [this] { OnButtonHome(); });
    Wire(HideUIButton.get(), [this] { OnButtonHideUI(); });
}

// What the last map left in play goes: the pooled objects and the chosen skill.
void UIManager::ClearPlayLeftovers() {
    if (PoolManager* pools = PoolManager::instance()) pools->RefreshPool();
    SkillManager::DisableCurrenSkill();
}

// Loads the map whose index was last stored, then cleans up what the previous round left.
void UIManager::OnButtonResetMap() {
    Run(hooks().requestInterstitial);
    if (GameManager* game = GameManager::instance())
        game->LoadMap(engine::SettingsStore::Main().GetInt(SaveManager::map_Select));
    StopAllSounds();
    AudioManager::PlayButtonClick();
    ClearPlayLeftovers();
}

void UIManager::OnButtonSelectMap(int index) {
    Run(hooks().requestInterstitial);
    // Stored so that a later reset loads this same map again.
    engine::SettingsStore::Main().SetInt(SaveManager::map_Select, index);
    if (GameManager* game = GameManager::instance()) game->LoadMap(index);
    StopAllSounds();
    ClearPlayLeftovers();
    if (ChangerMapPanel) ChangerMapPanel->SetActive(false);
}

void UIManager::OnButtonHome() {
    engine::Engine::Get().LoadScene(GameConfig::playGameSceneName);
    StopAllSounds();
    AudioManager::PlayButtonClick();
}

// The state isn't kept in a flag but read from the hide button's "On" picture: inactive means
// hidden. Without that picture the interface counts as shown.
bool UIManager::interfaceHidden() const {
    GameObject* on =
        HideUIButton ? HelperFuction::FindFirstChildWithName(HideUIButton.get(), "On") : nullptr;
    return on && !on->activeSelf();
}

void UIManager::OnButtonHideUI() {
    if (!HideUIButton) return;
    GameObject* on = HelperFuction::FindFirstChildWithName(HideUIButton.get(), "On");
    GameObject* off = HelperFuction::FindFirstChildWithName(HideUIButton.get(), "Off");
    // An active "On" means the interface is visible and this press hides it: "On" goes off, "Off"
    // comes on and the listed elements are deactivated. The next press finds "On" inactive and
    // reverses it all.
    bool hide = on && on->activeSelf();
    if (on) on->SetActive(!hide);
    if (off) off->SetActive(hide);
    for (auto& element : hideUIsByButton)
        if (element) element->SetActive(!hide);
    AudioManager::PlayButtonClick();
}

// Buttons built from the maps that exist; the play scene uses its fixed buttons instead.
void UIManager::InitMapPanel() {
    MapManager* maps = MapManager::instance();
    GameObject* panel = Find("MapPanel");
    if (!maps || !panel) return;
    for (int i = 0; i < MapManager::MAX_MAP_INDEX; ++i) {
        // Gaps are skipped but the numbering stays: if only maps 0 and 2 exist, two buttons are
        // made, and the second one loads map 2 and shows MapImage/Map2.
        if (i >= static_cast<int>(maps->jsonMapExited.size()) || !maps->jsonMapExited[i]) continue;
        GameObject* button = engine::Instantiate("UIResources/SelectMapButton", panel);
        if (!button) return;
        Wire(button, [this, i] { OnButtonSelectMap(i); });
        if (GameObject* picture = HelperFuction::FindFirstChildWithName(button, "MapImage"))
            if (auto* image = picture->GetComponent<engine::Image>())
                image->SetSprite("MapImage/Map" + std::to_string(i));
    }
}

void UIManager::Update() {
    engine::Input& input = engine::Engine::Get().input();
    // The click is heard only while a skill is selected, for a press anywhere on the screen.
    if (input.PointerPressed() && SkillManager::skillID != SkillID::none)
        if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::Click);
    // The back key goes home while playing, as the home button does.
    MenuPanelManager* menu = MenuPanelManager::instance();
    // With the menu open the key is ignored here; when there is no menu manager at all it counts
    // as playing.
    if (input.KeyDown(SDL_SCANCODE_ESCAPE) && !(menu && menu->menuShown())) OnButtonHome();
}
