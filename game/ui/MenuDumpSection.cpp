// The interface's part of the state dump: whether the menu is up, the live effects and fire
// switches, the panels open and the map preview shown.
#include "game/ui/MenuDumpSection.h"

#include "engine/core/GameObject.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/StateDump.h"
#include "game/shell/GameManager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIManager.h"

namespace {

nlohmann::ordered_json Menu() {
    MenuPanelManager* menu = MenuPanelManager::instance();
    // Without a menu the whole section is null rather than an object with empty fields.
    if (!menu) return nullptr;
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    for (const std::string& name : menu->OpenPanels()) panels.push_back(name);
    UIManager* inGame = UIManager::instance();
    // The map chooser hangs on the in-game interface, so OpenPanels does not report it and it is
    // appended here.
    if (inGame && inGame->changerMapPanel() && inGame->changerMapPanel()->activeInHierarchy())
        panels.push_back(inGame->changerMapPanel()->name());
    engine::GameObject* previews =
        HelperFuction::FindFirstChildWithName(menu->gameObject(), "MapPreviewParent");
    std::string preview;
    // A preview queued for destruction is still a child until the frame ends, so it is passed
    // over. The name stays empty when no live preview is left.
    if (previews)
        for (size_t i = 0; i < previews->childCount(); ++i)
            if (!previews->GetChild(i)->destroyQueued()) preview = previews->GetChild(i)->name();
    return {{"shown", menu->menuShown()},
            {"effectIsOn", GameManager::effectIsOn()},
            {"fireIsOn", GameManager::fireIsOn()},
            {"panels", panels},
            {"preview", preview},
            {"interfaceHidden", inGame && inGame->interfaceHidden()}};
}

}  // namespace

void AddMenuDumpSection() {
    // Passes the function itself, not its result, so the values are gathered when the section is
    // called for.
    StateDump::AddSection("menu", Menu);
}
