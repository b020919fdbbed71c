/*
 * Lets the editor choose, save, load and play map slots. Awake finds the panel's parts by name,
 * creates the slot buttons, fills in their block counts, then selects and loads the starting slot.
 * Two indexes drive it: the chosen slot, which saving, loading and playing act on, and the loaded
 * slot, which is set by a load. From the panel's buttons, saving and loading pass through a
 * question before the stored maps are touched.
 */
#include "game/maps/editor/SaveMapUI.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/GameConfig.h"
#include "game/frame/HelperFuction.h"
#include "game/maps/SaveMapManager.h"
#include "game/shell/GameManager.h"

ENGINE_REGISTER_COMPONENT(SaveMapUI, "SaveMapUI")

using engine::GameObject;

namespace {

// Parts missing from the scene leave their references null; these helpers let the rest of the
// panel work without them.
void SetActive(const engine::Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

engine::Text* TextOf(GameObject* parent, const char* name) {
    GameObject* child = HelperFuction::FindFirstChildWithName(parent, name);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void SaveMapUI::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    BaseSingleton::Read(fields, ctx);
    r.Read("emptyMapButtonColor", emptyMapButtonColor);
}

GameObject* SaveMapUI::Find(const char* name) const {
    return HelperFuction::FindFirstChildWithName(gameObject(), name);
}

engine::Text* SaveMapUI::FindText(const char* name) const { return TextOf(gameObject(), name); }

// Connects the named child's button to a member function. A missing child or button is skipped
// without a message, so a renamed object simply stops responding.
void SaveMapUI::Wire(const char* name, void (SaveMapUI::*action)()) {
    GameObject* object = Find(name);
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->onClick().AddListener([this, action] { (this->*action)(); });
}

void SaveMapUI::InitOnAwakeFuction() {
    saveMapPanel = Find("saveMapPanel");
    selectingMapMark = Find("selectingMapMark");
    currenMapText = FindText("currenMapText");
    AcceptSavePanel = Find("AcceptSavePanel");
    AcceptLoadPanel = Find("AcceptLoadPanel");
    SaveText = FindText("SaveText");
    LoadText = FindText("LoadText");

    Wire("OpenSaveMapButton", &SaveMapUI::OpenPanel);
    Wire("CloseSavePanelButton", &SaveMapUI::ClosePanel);
    // Must come before the block counts and the first selection below, as both work on mapButtons.
    CreateMapButtons();
    Wire("SaveSelectingMapButton", &SaveMapUI::ShowSaveQuestion);
    Wire("LoadSelectingMapButton", &SaveMapUI::ShowLoadQuestion);
    Wire("PlayMapButton", &SaveMapUI::OnButtonPlayMap);
    SetBlockSllInButton();
    Wire("SaveMapButton", &SaveMapUI::ConfirmSave);
    Wire("CloseSaveMapButton", &SaveMapUI::HideSaveQuestion);
    Wire("LoadMapButton", &SaveMapUI::ConfirmLoad);
    Wire("CloseLoadMapButton", &SaveMapUI::HideLoadQuestion);
    OnButtonSelectMap(selectingMapIndex);
    // The load takes the index just selected: from the default of 0 the text becomes "Map 1".
    OnButtonLoadMap();
}

void SaveMapUI::CreateMapButtons() {
    mapButtons.clear();
    GameObject* list = Find("ListMap");
    // Without a "ListMap" object there are no slot buttons, and the other methods then work with
    // an empty list.
    if (!list) return;
    for (int i = 0; i < MAX_MAP; ++i) {
        GameObject* slot = engine::Instantiate(mapButtonPath, list);
        auto* button = slot ? slot->GetComponent<engine::Button>() : nullptr;
        // A failed slot is kept as null so that position i in the list stays slot i; code that
        // uses mapButtons checks for it.
        mapButtons.emplace_back(button);
        if (!button) continue;
        slot->SetName("MapSlot" + std::to_string(i + 1));
        if (engine::Text* label = TextOf(slot, "mapIndexText")) label->SetText(std::to_string(i + 1));
        if (auto* image = slot->GetComponent<engine::Image>()) image->SetColor(emptyMapButtonColor);
        // The listener keeps its own copy of i, so the button for slot 4 still selects 4 after the
        // loop has moved on.
        button->onClick().AddListener([this, i] { OnButtonSelectMap(i); });
    }
}

void SaveMapUI::OpenPanel() { SetActive(saveMapPanel, true); }

void SaveMapUI::ClosePanel() { SetActive(saveMapPanel, false); }

void SaveMapUI::ShowSaveQuestion() {
    // Slots count from zero but are shown from one: with slot 2 loaded and slot 5 chosen, the
    // question is "Save Map 3->6 ?".
    SetText(SaveText, "Save Map " + std::to_string(loadingMapIndex + 1) + "->" +
                          std::to_string(selectingMapIndex + 1) + " ?");
    SetActive(AcceptSavePanel, true);
}

void SaveMapUI::ShowLoadQuestion() {
    SetText(LoadText, "Load Map " + std::to_string(selectingMapIndex + 1) + " ?");
    SetActive(AcceptLoadPanel, true);
}

void SaveMapUI::ConfirmSave() {
    OnButtonSaveMap();
    HideSaveQuestion();
}

void SaveMapUI::ConfirmLoad() {
    OnButtonLoadMap();
    HideLoadQuestion();
}

void SaveMapUI::HideSaveQuestion() { SetActive(AcceptSavePanel, false); }

void SaveMapUI::HideLoadQuestion() { SetActive(AcceptLoadPanel, false); }

void SaveMapUI::OnButtonSelectMap(int index) {
    // An index outside 0 to 49 leaves both the choice and the marker unchanged.
    if (index < 0 || index >= MAX_MAP) return;
    selectingMapIndex = index;
    if (!selectingMapMark) return;
    selectingMapMark->SetActive(true);
    // The marker frames the slot button it rides on, over the grid's layout.
    if (index < static_cast<int>(mapButtons.size()) && mapButtons[index]) {
        selectingMapMark->SetParent(mapButtons[index]->gameObject(), false);
        selectingMapMark->SetAsLastSibling();
    }
}

void SaveMapUI::OnButtonSaveMap() {
    if (SaveMapManager* maps = SaveMapManager::instance()) maps->SaveMap(selectingMapIndex);
    // The counts are read again, since the save may have changed the slot's number of blocks.
    SetBlockSllInButton();
}

void SaveMapUI::OnButtonLoadMap() {
    loadingMapIndex = selectingMapIndex;
    SetText(currenMapText, "Map " + std::to_string(loadingMapIndex + 1));
    if (SaveMapManager* maps = SaveMapManager::instance()) maps->LoadMap(loadingMapIndex);
}

void SaveMapUI::OnButtonPlayMap() {
    GameManager::PlaySavedMapOnStart(selectingMapIndex);
    engine::Engine::Get().LoadScene(GameConfig::playGameSceneName);
}

void SaveMapUI::SetBlockSllInButton() {
    for (int i = 0; i < static_cast<int>(mapButtons.size()); ++i)
        if (mapButtons[i])
            if (engine::Text* count = TextOf(mapButtons[i]->gameObject(), "blockInMapText"))
                count->SetText(std::to_string(SaveMapManager::GetBlocksSll(i)) + " Blocks");
}
