#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/BaseSingleton.h"
#include "game/skills/SkillID.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The hand-pointer lessons: one on the first Play, and one on the first use of each of five
// skills. A lesson darkens the screen, mimes a tap or a drag with the hand and ends on the
// player's next press. The manager lives in the overlay panel the menu creates only while
// some lesson has not been started yet; without it every lesson is skipped.
class TutorialManager : public BaseSingleton<TutorialManager> {
public:
    const char* TypeName() const override { return "TutorialManager"; }
    // Fields: "missilePathPos" (screen points of the cruise-missile lesson's route).
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    static constexpr const char* kPanelPath = "UIResources/StartTutorialPanel";
    static constexpr const char* kTutorialCompleteKey = "tutorialComplete";
    // Lessons started so far are counted; all are done past this many.
    static constexpr int kLastTutorial = 5;

    // Every key the lessons keep in the settings store, for the state dump.
    static const std::vector<const char*>& StoredKeys();
    static bool IsCompleteAllTutorial();
    static void IncreaseTutorialComplete();
    // The first use of a skill: unless it is active already, its key is stored once and, when
    // the panel exists, its lesson runs.
    static void OfferFirstUse(const char* key, bool skillActive, void (TutorialManager::*lesson)());

    std::vector<engine::Vec2> missilePathPos;
    std::vector<engine::Vec3> path;

    void InitStartTutorial();
    void GBU57Tutorial();
    void CruiseMissileTutorial();
    void C4BombTutorial();
    void TeleportGateTutorial();
    void A10WarthogTutorial();
    void MeteorTutorial();
    void DisableTutorial();

    void OnButtonCaterogyExplosivesFake();
    void OnButtonGBU57SkillButtonFake(SkillID skillID, engine::Button* realButton);

    // The lesson on screen ("none" between lessons) and how far it has gone.
    const std::string& shownTutorial() const { return shown_; }
    int step() const { return step_; }
    engine::GameObject* handT() const { return handT_.get(); }
    engine::GameObject* darkPanel() const { return darkPanel_.get(); }

protected:
    void InitOnAwakeFuction() override;

private:
    engine::Routine InitStartTutorialAuto();
    engine::Routine WailClickMouse(std::function<void()> action);

    // Shows the overlay for lesson `name` and counts it as done.
    void Begin(const char* name);
    void Advance() { ++step_; }
    // A screen-centre lesson: its demonstration runs until the next press.
    void RunCentreLesson(const char* name, engine::Routine demonstration);
    void PointAt(engine::GameObject* hand, engine::GameObject* picture, engine::Vec2 screen);
    engine::Vec2 ScreenCentre() const;
    void PlaceC4Charges();
    void OnButtonC4Fake();

    engine::Ref<engine::GameObject> darkPanel_, handT_, handImage_, handTBackUp_, handImageBackUp_;
    engine::Ref<engine::Button> CaterogyExplosivesFake, GBU57SkillButtonFake, fakeSkillButton;
    engine::Ref<engine::GameObject> fakeBombHolder[2];
    engine::Ref<engine::Button> triggerC4Button_;
    std::string shown_ = "none";
    int step_ = 0;
    // Play pressed before the copies were made: the bomb lesson starts once they are.
    bool setUpDone_ = false;
    bool bombLessonWaiting_ = false;
};
