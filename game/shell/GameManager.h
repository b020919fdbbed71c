#pragma once

#include "engine/core/Math.h"
#include "engine/core/PerRun.h"
#include "engine/routine/Routine.h"
#include "game/frame/BaseSingleton.h"
#include "game/frame/CallbackList.h"

// The play scene's shell: sets up what the process and the scene need at start, and runs a
// map load in its fixed order, the last steps one frame later once the new blocks exist. It
// sits above the subsystems and calls each step on its manager by name. This header needs
// only the frame, so the subsystems may include it for the switches, the map-load
// notification and the routine host. It also hosts routines that must outlive the objects
// that start them.
class GameManager : public BaseSingleton<GameManager> {
public:
    const char* TypeName() const override { return "GameManager"; }

    // What a burning object's sprite fades to, and the tint of a broken tesla emitter.
    static inline engine::Color spriteBurnColor;
    static inline engine::Color spriteFewObjectBrockenColor;
    static inline bool isTargetFrameRate = false;

    // Raised first thing in every map load.
    CallbackList onLoadMapEvent;

    // The player's switches for optional visual effects and for flames. Damage, forces,
    // burning and sounds never depend on them.
    static bool effectIsOn() { return effectSwitch_; }
    static bool fireIsOn() { return fireSwitch_; }
    static void SetEffectIsOn(bool on) { effectSwitch_ = on; }
    static void SetFireIsOn(bool on) { fireSwitch_ = on; }
    // Both switches from the settings store: on when the stored value is 1.
    static void ReadSwitchesFromSettings();

    void Awake() override;
    void Start() override;

    void InitStaticData();
    void InitGame();
    void LoadMap(int map_index);
    // The same load with the editor's map in `slot` instead of a built-in one.
    void LoadSavedMap(int slot);
    // The next play scene to start opens the editor's map in `slot` instead of the menu: how
    // the editor plays what was built in it.
    static void PlaySavedMapOnStart(int slot) { savedMapToPlay_ = slot; }
    engine::Routine LoadMapAfterFrame();

private:
    void BeginMapLoad();

    static inline int savedMapToPlay_ = -1;
    static inline engine::PerRun<bool> effectSwitch_{true};
    static inline engine::PerRun<bool> fireSwitch_{true};
};
