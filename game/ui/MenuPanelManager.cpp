/*
 * Runs the main menu by looking up its elements by name, attaching handlers to them and starting
 * play on the stored map choice. InitMenu does the set-up, after which the button and slider
 * handlers do the work. Volumes and interface scale are edited in members and written to the
 * settings store by SaveProcess, which also tells listeners about them, while the effect and fire
 * switches change GameManager at once. Elements are held through references that are tested before
 * use, so a missing one costs only its own feature.
 */
#include "game/ui/MenuPanelManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/OpenAddress.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/SaveManager.h"
#include "game/shell/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"

ENGINE_REGISTER_COMPONENT(MenuPanelManager, "MenuPanelManager")

using engine::GameObject;

namespace {

constexpr const char* kPreviewPath = "UIResources/MapPreview/Map";
constexpr const char* kGBU57TutorialKey = "GBU57Tutorial";
constexpr float kSaveShowSeconds = 1;

// These elements get a local scale of their own. If one listed element lay below another, the two
// factors would multiply: 1.2 on both would show as 1.44.
constexpr const char* kMenuScaled[] = {"PlayButton",         "OpenRatePanelButton",
                                       "SettingButton",      "ExitButton",
                                       "StarGroup",          "RateButton",
                                       "CloseSettingButton", "SaveSettingButton",
                                       "AudioButton",        "VideoButton",
                                       "EffectVolumeText",   "EffectAudioTitleText",
                                       "ButtonVolumeText",   "ButtonAudioTitleText",
                                       "UIScaleText",        "UIScaleTittleText",
                                       "EffectLabel",        "FireLabel",
                                       "EffectBox",          "FireBox"};
constexpr const char* kInGameScaled[] = {"ArrowImage1", "ArrowImage2", "ArrowImage3",
                                         "attackCircleImage", "ResetMapButton"};
// These are scaled through the cell size of their grid layout, not through a local scale. A name
// whose object has no grid layout is left out when the list is collected.
constexpr const char* kInGameGrids[] = {"changerTagHolder",     "LeftGroup",
                                        "tag_bomb_skill_bt",    "tag_nature_skill_bt",
                                        "tag_evil_skill_bt",    "tag_supernatural_skill_bt",
                                        "tag_military_skill_bt"};

// Labels show the value cut to a whole number, as the player's eye reads a percentage.
std::string WholeNumber(float value) {
    // The cast drops the fraction without rounding: 70.3 shows as 70 and 99.9 as 99.
    return std::to_string(static_cast<int>(value));
}

void SetActive(const engine::Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Maps 1 to 100 in a straight line onto about 0.6 to 1.4. The default of 70.3 gives 0.6 + 69.3 *
// 0.8 / 99, about 1.16. The input is not clamped, so 0 gives slightly less than 0.6.
float MenuPanelManager::ScaleFactor(float value) {
    return 0.6f + (value - 1) * 0.79999995f / 99;
}

void MenuPanelManager::InitOnAwakeFuction() {
    // Shown from the scene's start, before the shell builds the rest of the menu.
    menuPanel_ = Find("MenuPanel");
}

GameObject* MenuPanelManager::Find(const char* name) const {
    return HelperFuction::FindFirstChildWithName(gameObject(), name);
}

// Gives null both when the object is missing and when it lacks the component, so callers test the
// result once. The text and toggle lookups work the same way.
engine::Slider* MenuPanelManager::FindSlider(const char* name) const {
    GameObject* object = Find(name);
    return object ? object->GetComponent<engine::Slider>() : nullptr;
}

engine::Text* MenuPanelManager::FindText(const char* name) const {
    GameObject* object = Find(name);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

engine::Toggle* MenuPanelManager::FindToggle(const char* name) const {
    GameObject* object = Find(name);
    return object ? object->GetComponent<engine::Toggle>() : nullptr;
}

// Adds a listener rather than replacing one, so running the set-up twice would make each click act
// twice. A missing object or button is passed over without a message.
void MenuPanelManager::Wire(const char* buttonName, std::function<void()> action) {
    GameObject* object = Find(buttonName);
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->onClick().AddListener(std::move(action));
}

void MenuPanelManager::InitMenu() {
    InitMenuInterface();
    InitRatePanel();
    InitSettingPanel();
    // Comes last because it ends in UIScaleChanger, which reads the scale slider that
    // InitSettingPanel has found and set from the store.
    GetUIAffectedByScale();
}

void MenuPanelManager::InitMenuInterface() {
    UIManager* inGame = UIManager::instance();
    // The tutorial panel is created only while some lesson is unfinished, and it goes under the
    // in-game interface, not under this menu. Otherwise startTutorial_ stays empty, which is why
    // OnButtonPlay tests it.
    if (!TutorialManager::IsCompleteAllTutorial() && inGame) {
        GameObject* panel = engine::Instantiate(TutorialManager::kPanelPath, inGame->gameObject());
        startTutorial_ = panel ? panel->GetComponent<TutorialManager>() : nullptr;
        if (TutorialManager* tutorial = startTutorial_.get()) {
            tutorial->InitStartTutorial();
            // The panel was added to the interface after the menu; the menu stays on top.
            gameObject()->SetAsLastSibling();
        }
    }
    Wire("PlayButton", [this] { OnButtonPlay(); });
    Wire("ExitButton", [this] { OnButtonExit(); });
    mapPreviewList.clear();
    // Previews are numbered from 1 and the search stops at the first gap: with Map1, Map2 and Map4
    // present, the list holds two paths. List index 0 therefore stands for Map1.
    for (int k = 1; engine::Resources::Exists(kPreviewPath + std::to_string(k)); ++k)
        mapPreviewList.push_back(kPreviewPath + std::to_string(k));
    MapPreviewParent = Find("MapPreviewParent");
    // Whatever starts a map (the play button, a script) starts play: the menu goes away.
    if (GameManager* game = GameManager::instance())
        game->onLoadMapEvent.Add([] {
            // Looks the menu up when the event fires instead of capturing this object, so the
            // handler does nothing once no menu exists.
            if (MenuPanelManager* menu = instance()) menu->HideMenu();
        });
}

void MenuPanelManager::InitRatePanel() {
    RateUsPanel = Find("RateUsPanel");
    Wire("OpenRatePanelButton", [this] {
        SetActive(RateUsPanel, true);
        AudioManager::PlayButtonClick();
    });
    Wire("CloseRateUsButton", [this] {
        SetActive(RateUsPanel, false);
        AudioManager::PlayButtonClick();
    });
    Wire("RateButton", [this] { OnButtonRating(); });
    // Each listener keeps its own copy of the index. The index is the child's position in the
    // group, so a child without a button still uses up a number, in step with the loop in
    // OnButtonStar.
    if (GameObject* stars = Find("StarGroup"))
        for (size_t i = 0; i < stars->childCount(); ++i)
            if (auto* button = stars->GetChild(i)->GetComponent<engine::Button>())
                button->onClick().AddListener([this, i] { OnButtonStar(static_cast<int>(i)); });
}

void MenuPanelManager::OnButtonStar(int index) {
    GameObject* stars = Find("StarGroup");
    if (!stars) return;
    // Lights the stars up to and including the pressed one: index 2 turns on the first child of
    // stars 0, 1 and 2 and turns off that of the later ones. A star with no child has nothing to
    // light and is skipped.
    for (size_t i = 0; i < stars->childCount(); ++i) {
        GameObject* star = stars->GetChild(i);
        if (star->childCount() > 0) star->GetChild(0)->SetActive(static_cast<int>(i) <= index);
    }
    AudioManager::PlayButtonClick();
}

void MenuPanelManager::OnButtonRating() {
    SetActive(RateUsPanel, false);
    engine::OpenAddress(BORVALE_STORE_URL);
    AudioManager::PlayButtonClick();
}

void MenuPanelManager::InitSettingPanel() {
    SettingPanel = Find("SettingPanel");
    SavingProcessImage = Find("SavingProcessImage");
    AudioPanel = Find("AudioPanel");
    VideoPanel = Find("VideoPanel");
    EffectVolumeSlider = FindSlider("EffectVolumeSlider");
    ButtonVolumeSlider = FindSlider("ButtonVolumeSlider");
    UIScaleSlider = FindSlider("UIScaleSlider");
    EffectVolumeText = FindText("EffectVolumeText");
    ButtonVolumeText = FindText("ButtonVolumeText");
    UIScaleText = FindText("UIScaleText");
    EffectToggle = FindToggle("EffectToggle");
    FireToggle = FindToggle("FireToggle");

    const engine::SettingsStore& store = engine::SettingsStore::Main();
    EffectVolumeValue = store.GetFloat(SaveManager::effect_Volume);
    ButtonVolumeValue = store.GetFloat(SaveManager::button_Volume);
    // Each volume slider edits its value; nothing is stored until the panel saves.
    auto hookVolume = [](engine::Slider* slider, engine::Text* label, float* value) {
        // The slider holds a hundredth of the value, so a stored 60 puts it at 0.6. It is set
        // without notifying, so loading is not taken for an edit by the player.
        if (slider) slider->SetValueWithoutNotify(*value / 100);
        if (label) label->SetText(WholeNumber(*value));
        if (!slider) return;
        // The label is held through a reference that is tested on each call. The value is a plain
        // pointer to a member of this manager, so the manager must live as long as the slider can
        // raise the event.
        engine::Ref<engine::Text> labelRef(label);
        slider->onValueChanged().AddListener([labelRef, value](float v) {
            *value = v * 100;
            if (labelRef) labelRef->SetText(WholeNumber(*value));
        });
    };
    hookVolume(EffectVolumeSlider.get(), EffectVolumeText.get(), &EffectVolumeValue);
    hookVolume(ButtonVolumeSlider.get(), ButtonVolumeText.get(), &ButtonVolumeValue);
    if (UIScaleSlider)
        UIScaleSlider->onValueChanged().AddListener([this](float) { UIScaleChanger(); });
    // The switches act at once, before any saving.
    if (EffectToggle) EffectToggle->onValueChanged().AddListener(GameManager::SetEffectIsOn);
    if (FireToggle) FireToggle->onValueChanged().AddListener(GameManager::SetFireIsOn);

    Wire("SettingButton", [this] { OnButtonSetting(); });
    Wire("CloseSettingButton", [this] { OnButtonCloseSetting(); });
    Wire("SaveSettingButton", [this] { OnButtonSave(); });
    Wire("AudioButton", [this] {
        ShowPage(true);
        AudioManager::PlayButtonClick();
    });
    Wire("VideoButton", [this] {
        ShowPage(false);
        AudioManager::PlayButtonClick();
    });
    SetSettingStatus();
}

// Shows one page and hides the other, so a call leaves at most one of them open. Each mark is
// searched for below its own tab button, because both marks share the name "select".
void MenuPanelManager::ShowPage(bool audio) {
    SetActive(AudioPanel, audio);
    SetActive(VideoPanel, !audio);
    // The tab of the page shown wears its mark.
    for (auto [tab, shown] : {std::pair{"AudioButton", audio}, std::pair{"VideoButton", !audio}})
        if (GameObject* button = Find(tab))
            if (GameObject* mark = HelperFuction::FindFirstChildWithName(button, "select"))
                mark->SetActive(shown);
}

// Brings the scale and the switches back to what the store holds. The widgets are set without
// notifying, so neither UIScaleChanger nor the GameManager setters run in answer, and the menu
// elements keep their present size until UIScaleChanger is called.
void MenuPanelManager::SetSettingStatus() {
    const engine::SettingsStore& store = engine::SettingsStore::Main();
    UIScaleValue = store.GetFloat(SaveManager::ui_Scale);
    if (UIScaleSlider) UIScaleSlider->SetValueWithoutNotify(UIScaleValue / 100);
    if (UIScaleText) UIScaleText->SetText(WholeNumber(UIScaleValue));
    // Has to come before the toggles are set, because they show the state GameManager holds after
    // this call.
    GameManager::ReadSwitchesFromSettings();
    if (EffectToggle) EffectToggle->SetIsOnWithoutNotify(GameManager::effectIsOn());
    if (FireToggle) FireToggle->SetIsOnWithoutNotify(GameManager::fireIsOn());
}

// Rebuilds the lists of scaled elements and applies the current scale to those in the menu; the
// in-game ones are only collected. It must run while the grids still have their unscaled cell
// size, since a scaled size recorded here would become the new base.
void MenuPanelManager::GetUIAffectedByScale() {
    UIAffectedByScaleInMenu.clear();
    UIAffectedByScaleInGame.clear();
    UIGroupAffectedByScaleInGame.clear();
    for (const char* name : kMenuScaled)
        if (GameObject* element = Find(name)) UIAffectedByScaleInMenu.emplace_back(element);
    if (UIManager* inGame = UIManager::instance()) {
        GameObject* root = inGame->gameObject();
        for (const char* name : kInGameScaled)
            if (GameObject* element = HelperFuction::FindFirstChildWithName(root, name))
                UIAffectedByScaleInGame.emplace_back(element);
        // The size found now is stored with the grid, and later scalings start from it: a cell 100
        // wide set to factor 0.6 and then to 1.2 ends at 120, not at 72.
        for (const char* name : kInGameGrids)
            if (GameObject* element = HelperFuction::FindFirstChildWithName(root, name))
                if (auto* grid = element->GetComponent<engine::GridLayoutGroup>())
                    UIGroupAffectedByScaleInGame.emplace_back(grid, grid->cellSize());
    }
    UIScaleChanger();
}

// Gives a live preview while the slider is dragged: the value, its label and the menu elements
// follow, but the store and the in-game elements are not touched. Without a slider the last known
// value is applied again.
void MenuPanelManager::UIScaleChanger() {
    if (UIScaleSlider) UIScaleValue = UIScaleSlider->value() * 100;
    if (UIScaleText) UIScaleText->SetText(WholeNumber(UIScaleValue));
    float f = ScaleFactor(UIScaleValue);
    for (auto& element : UIAffectedByScaleInMenu)
        if (element) element->SetLocalScale({f, f, f});
}

void MenuPanelManager::SetUIScaleInGame() {
    float f = ScaleFactor(UIScaleValue);
    for (auto& element : UIAffectedByScaleInGame)
        if (element) element->SetLocalScale({f, f, f});
    for (auto& [grid, cellSize] : UIGroupAffectedByScaleInGame)
        if (grid) grid->SetCellSize(cellSize * f);
}

void MenuPanelManager::SetMapPreview() {
    if (!MapPreviewParent || mapPreviewList.empty()) return;
    int last = static_cast<int>(mapPreviewList.size()) - 1;
    // The stored choice may lie outside the list, so it is clamped: with three previews, 7 shows
    // the third and -1 the first.
    int index = std::clamp(engine::SettingsStore::Main().GetInt(SaveManager::map_Select), 0, last);
    // A preview destroyed earlier in this frame is still there until the frame ends.
    for (size_t i = 0; i < MapPreviewParent->childCount(); ++i)
        if (GameObject* old = MapPreviewParent->GetChild(i); !old->destroyQueued()) {
            GameObject::Destroy(old);
            // One is enough, since each call adds a single preview and removes the one before it.
            break;
        }
    engine::Instantiate(mapPreviewList[index], MapPreviewParent.get());
}

void MenuPanelManager::OnButtonPlay() {
    if (GameManager* game = GameManager::instance())
        game->LoadMap(engine::SettingsStore::Main().GetInt(SaveManager::map_Select));
    // Hidden here as well as by the load event, so the menu closes even when there is no
    // GameManager to load a map.
    HideMenu();
    engine::SettingsStore& store = engine::SettingsStore::Main();
    if (!store.HasKey(kGBU57TutorialKey)) {
        // The key is written whether or not a tutorial object is there, so later presses skip this
        // lesson for as long as the store keeps the key.
        store.SetInt(kGBU57TutorialKey, 1);
        if (TutorialManager* tutorial = startTutorial_.get()) tutorial->GBU57Tutorial();
    }
    AudioManager::PlayButtonClick();
}

void MenuPanelManager::OnButtonExit() {
    AudioManager::PlayButtonClick();
    engine::Engine::Get().RequestQuit();
}

void MenuPanelManager::OnButtonSetting() {
    SetActive(SettingPanel, true);
    SetSettingStatus();
    AudioManager::PlayButtonClick();
}

void MenuPanelManager::OnButtonCloseSetting() {
    // An unsaved scale goes back to the stored one; unsaved switches stay until reopening.
    if (UIScaleSlider)
        UIScaleSlider->SetValueWithoutNotify(
            engine::SettingsStore::Main().GetFloat(SaveManager::ui_Scale) / 100);
    // Setting the slider without notifying does not run its change handler, so this call brings
    // the value, the label and the element sizes back in line with it.
    UIScaleChanger();
    SetActive(SettingPanel, false);
    AudioManager::PlayButtonClick();
}

void MenuPanelManager::OnButtonSave() {
    AudioManager::PlayButtonClick();
    StartRoutine(SaveProcess());
}

// Each value is stored before its event is raised, so a listener that reads the store again gets
// the new one. The writes and events all happen before the wait; only closing the panel and the
// saving picture comes after it.
engine::Routine MenuPanelManager::SaveProcess() {
    SetActive(SavingProcessImage, true);
    engine::SettingsStore& store = engine::SettingsStore::Main();
    store.SetFloat(SaveManager::effect_Volume, EffectVolumeValue);
    store.SetFloat(SaveManager::button_Volume, ButtonVolumeValue);
    onSaveSettingAudioAction.Raise();
    store.SetFloat(SaveManager::ui_Scale, UIScaleValue);
    onSaveSettingVideoAction.Raise();
    // The switches have been in force since they were flipped; this only records them, as 1 or 0,
    // for the next ReadSwitchesFromSettings.
    store.SetInt(SaveManager::effect_IsOn, GameManager::effectIsOn() ? 1 : 0);
    store.SetInt(SaveManager::fire_IsOn, GameManager::fireIsOn() ? 1 : 0);
    SetUIScaleInGame();
    // Long enough to be seen, whatever the game's time does meanwhile.
    co_await engine::WaitRealSeconds(kSaveShowSeconds);
    SetActive(SettingPanel, false);
    SetActive(SavingProcessImage, false);
}

void MenuPanelManager::HideMenu() {
    SetActive(menuPanel_, false);
}

bool MenuPanelManager::menuShown() const {
    return menuPanel_ && menuPanel_->activeInHierarchy();
}

std::vector<std::string> MenuPanelManager::OpenPanels() const {
    std::vector<std::string> open;
    auto add = [&](const engine::Ref<GameObject>& panel) {
        // Asks for activity through all parents, so a page that is switched on below a closed
        // panel is not listed.
        if (panel && panel->activeInHierarchy()) open.push_back(panel->name());
    };
    add(RateUsPanel);
    add(SettingPanel);
    add(AudioPanel);
    add(VideoPanel);
    add(SavingProcessImage);
    return open;
}
