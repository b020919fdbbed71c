/*
 * Turns a press on a palette button into the kind the editor places. Awake collects the buttons,
 * gives each a listener with its index and sets the icons; a press moves the "select" mark, stores
 * the kind in SetMap's selectingBlockID and updates whether the camera holds still. SetMap reads
 * that kind when it places a block, so this class places nothing itself.
 */
#include "game/maps/editor/SelectMaterialUI.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/HelperFuction.h"
#include "game/maps/editor/CameraInCreateMap.h"
#include "game/maps/editor/SetMap.h"
#include "game/maps/editor/VirtualBlock.h"
#include "game/world/DataBlock.h"

ENGINE_REGISTER_COMPONENT(SelectMaterialUI, "SelectMaterialUI")

using engine::GameObject;

namespace {

const engine::Sprite* FindByName(const ReadFileHelper::SpriteList& sprites,
                                 const std::string& name) {
    for (const engine::Sprite* sprite : sprites)
        if (sprite && sprite->name() == name) return sprite;
    return nullptr;
}

NodeID KindOf(const engine::Button& button) {
    auto* kind = button.gameObject()->GetComponent<VirtualBlock>();
    return kind ? kind->GetID() : NodeID::None;
}

void ShowChild(engine::Button& button, const char* name, bool on) {
    if (GameObject* child = HelperFuction::FindFirstChildWithName(button.gameObject(), name))
        child->SetActive(on);
}

}  // namespace

void SelectMaterialUI::InitOnAwakeFuction() {
    blockButtons.clear();
    if (GameObject* parent = HelperFuction::FindFirstChildWithName(gameObject(), "buttonParent"))
        for (size_t i = 0; i < parent->childCount(); ++i) {
            auto* button = parent->GetChild(i)->GetComponent<engine::Button>();
            if (!button) continue;
            // The index counts the buttons kept, not the children: if the second child has no
            // button, the third child gets index 1.
            int index = static_cast<int>(blockButtons.size());
            button->onClick().AddListener([this, index] { OnButtonSelectMaterial(index); });
            blockButtons.emplace_back(button);
        }
    // The sprite library keeps each sheet for the run; these only look them up.
    buildingTexture = ReadFileHelper::ReadBuildingTexture();
    decoratedTexure = ReadFileHelper::ReadDecoratedTexture();
    // Needs the buttons and both sprite lists filled above.
    SetBlockButton();
}

void SelectMaterialUI::SetBlockButton() {
    const auto& names = DataBlock::buildingNormalSpriteName();
    for (auto& button : blockButtons) {
        if (!button) continue;
        auto entry = names.find(KindOf(*button));
        // A kind the catalogue does not name keeps the icon its button came with.
        if (entry == names.end()) continue;
        GameObject* icon = HelperFuction::FindFirstChildWithName(button->gameObject(), "Icon");
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        // When both sheets have the sprite, the decorated one wins.
        if (const engine::Sprite* s = FindByName(buildingTexture, entry->second))
            image->SetSprite(s->path());
        if (const engine::Sprite* s = FindByName(decoratedTexure, entry->second))
            image->SetSprite(s->path());
    }
}

void SelectMaterialUI::OnButtonSelectMaterial(int index) {
    for (auto& button : blockButtons)
        if (button) ShowChild(*button, "select", false);
    SetMap* tools = SetMap::instance();
    // With button 2 chosen, pressing 2 again gives -1 and None, while pressing 4 moves the choice
    // to 4. An index out of range or a null button also clears the choice; the range tests stand
    // before the lookup so that blockButtons is not read out of bounds.
    bool unchoose = index == currenSelectingIndex || index < 0 ||
                    index >= static_cast<int>(blockButtons.size()) || !blockButtons[index];
    if (unchoose) {
        currenSelectingIndex = -1;
        if (tools) tools->selectingBlockID = NodeID::None;
    } else {
        currenSelectingIndex = index;
        ShowChild(*blockButtons[index], "select", true);
        // Must be set before RefreshCameraBlock runs below, since that reads selectingBlockID to
        // decide whether the view holds still.
        if (tools) tools->selectingBlockID = KindOf(*blockButtons[index]);
    }
    // With a kind chosen, a drag after the tap moves the new block instead of the view.
    if (tools)
        tools->RefreshCameraBlock();
    else if (CameraInCreateMap* camera = CameraInCreateMap::instance())
        camera->blockCamera = !unchoose;
}
