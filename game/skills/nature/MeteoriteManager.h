#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "game/skills/SkillManagerBase.h"

// The meteorite skill: a drag shows an arrow of three markers from where it began towards the
// finger, and the release sends a large meteorite along that line from the edge of the view.
class MeteoriteManager : public SkillManagerBase<MeteoriteManager> {
public:
    const char* TypeName() const override { return "MeteoriteManager"; }

    // The settings key that says the skill has been chosen before.
    static constexpr const char* kFirstTimeKey = "MeteoriteActiveFirstTime";
    // How far from the drag's start the arrow reaches, in screen pixels.
    static constexpr float kMaxArrowDistance = 260;
    // A shorter stroke launches nothing, in screen pixels.
    static constexpr float kMinLaunchDistance = 50;

    void ActiveSkill() override;
    void StartDragSkillProcess() override;
    void ReleaseDragSkill() override;
    // Stops the aiming and hides the arrow.
    void Reset();
    void OnDisable() override;

    void CallMeteorite();
    void ShowDirectionImages();
    void HideDirectionImages();

    const std::vector<engine::Ref<engine::GameObject>>& directionImages() const {
        return directionImages_;
    }
    engine::Vec2 currenMousePos;

protected:
    void InitInStart() override;

private:
    engine::Routine DrawPoints();
    // Puts the arrow between the drag's start and `pointer`, held to its reach.
    void PlaceDirectionImages(engine::Vec2 pointer);
    void SetDirectionImagesActive(bool active);

    std::vector<engine::Ref<engine::GameObject>> directionImages_;
    engine::RoutineHandle drawPoints_;
    bool aimed_ = false;
};
