#pragma once

#include <functional>

// Calls from the game shell and the world into subsystems that set them up themselves: each
// subsystem fills its entries when it is built, and an empty entry does nothing, so the start-up
// and map-load sequences keep their fixed order however many subsystems exist. An entry reaches
// its subsystem through that subsystem's `instance()`, never through a captured object, because
// the play scene's managers are replaced on every reload.
struct GameHooks {
    using Step = std::function<void()>;

    // Start-up, in GameManager's order.
    Step initSkin;       // the human skin tables
    Step initMenu;       // the main menu
    Step setMapPreview;  // the selected map's preview
    Step initAudioClip;  // the sound table
    std::function<void(bool)> setBlockCameraMove;

    // Map load, in order.
    Step resetSkill;     // close the skill tabs
    Step refreshGround;  // restore the destructible ground
    Step checkJsonMapsExited;
    Step disableMapBorder;
    std::function<void(int)> loadMapFromBuiltIn;
    std::function<void(int)> loadMapFromLocalLow;  // a map saved by the editor

    // One frame after the map load, in order.
    Step setMinMaxBlockPosInCurrenMap;
    Step getBuildingsNearGround;
    Step saveOriginalCameraPos;
    Step resetCamera;
    Step setMapBorderPosition;
    Step activeMapBorder;
    Step setLimitCamera;
    Step setCameraToLeftEdge;

    // Sounds of the world.
    Step playFireSpearSound;

    static GameHooks& Get();
    static void Run(const Step& step) {
        if (step) step();
    }
};
