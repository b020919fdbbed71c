/*
 * Connects the buttons of the editor's panel, found by object name below this one, to the flags of
 * the SetMap singleton. No mode is stored here: each press reads the current flag from the tools
 * and sets its opposite, so a flag changed elsewhere is still toggled correctly.
 */
#include "game/maps/editor/SettingCreateMap.h"

#include <functional>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/frame/HelperFuction.h"
#include "game/maps/editor/SetMap.h"

ENGINE_REGISTER_COMPONENT(SettingCreateMap, "SettingCreateMap")

namespace {

// The tools are looked up at each press, not when the buttons are wired, so the panel may wake
// before they exist. A press without them does nothing.
void WithTools(const std::function<void(SetMap&)>& action) {
    if (SetMap* tools = SetMap::instance()) action(*tools);
}

}  // namespace

void SettingCreateMap::InitOnAwakeFuction() {
    SettingPanel = HelperFuction::FindFirstChildWithName(gameObject(), "SettingPanel");
    // A name that is not found, or an object without a Button, is skipped, so a layout may leave
    // buttons out.
    auto wire = [this](const char* name, std::function<void()> action) {
        engine::GameObject* object = HelperFuction::FindFirstChildWithName(gameObject(), name);
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
            button->onClick().AddListener(std::move(action));
    };
    wire("ShowSettingButton", [this] {
        if (SettingPanel) SettingPanel->SetActive(!SettingPanel->activeSelf());
    });
    wire("EraserModeButton",
         [] { WithTools([](SetMap& t) { t.SetInEraserMode(!t.inEraserMode()); }); });
    wire("MoveBlockModeButton",
         [] { WithTools([](SetMap& t) { t.SetInMoveBlockMode(!t.inMoveBlockMode()); }); });
    wire("RotateBlockModeButton",
         [] { WithTools([](SetMap& t) { t.SetInRotateBlockMode(!t.inRotateBlockMode()); }); });
    wire("AlignButton", [] { WithTools([](SetMap& t) { t.SetInAlignMode(!t.inAlignMode()); }); });
    wire("SetAsVerticleButton",
         [] { WithTools([](SetMap& t) { t.SetBlockAsVerticle(!t.setBlockAsVerticle()); }); });
    wire("SetAsFlipButton",
         [] { WithTools([](SetMap& t) { t.SetBlockAsFlip(!t.setBlockAsFlip()); }); });
    wire("MoveToCenterButton", [] {
        if (engine::Camera* camera = engine::Camera::main())
            camera->gameObject()->SetLocalPosition({0, 0, 0});
    });
}
