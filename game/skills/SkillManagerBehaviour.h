#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/skills/SkillType.h"

namespace engine {
class GameObject;
}

// What every skill manager shares whatever its class: the hooks the skills override, the
// switching on and off, and the drag gesture. A manager's object stays inactive until its
// skill is chosen, and reads the pointer every frame while active.
class SkillManagerBehaviour : public engine::Behaviour {
public:
    // The live manager of the class registered as `typeName`; null when the scene has none.
    static SkillManagerBehaviour* Find(std::string_view typeName);
    // A named element below the in-game interface; null before the interface exists.
    static engine::GameObject* FindInterfaceElement(std::string_view name);
    // The world point under the pointer, on the camera's plane; the origin without a camera.
    static engine::Vec2 PointerWorldPoint();

    // "disableOnStart" (bool), "skillType" ("click", "drag", "other" or 0-2).
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    // Set in the scene: the manager switches itself off in its first frame.
    bool disableOnStart = false;
    // Set by ActiveSkill; the base never clears it.
    bool hasActive = false;
    SkillType skillType = SkillType::click;

    virtual void ActiveSkill();
    virtual void DisableSkill();
    void Update() override;
    virtual void HanderSkill();
    virtual void HanderSkillClick() {}
    virtual void HandleSkillDrag();
    // A press became a drag.
    virtual void StartDragSkillProcess() {}
    // Every frame of the drag.
    virtual void UpdateDragSkillOnMouseDrag() {}
    // The pointer was released, whether or not a drag began; skills check their own state.
    virtual void ReleaseDragSkill() {}
    // Every frame, for managers that read the pointer their own way.
    virtual void HandleSkillOther() {}
    // A tap was accepted; the pointer is still where it tapped.
    virtual void ReleaseSkill() {}
    // Tap skills let the camera pan at once; drag skills make a press hold still to pan, so
    // that a quick stroke is theirs.
    virtual void SetCameraStatus();

protected:
    virtual void InitInAwake() {}
    virtual void InitInStart() {}
    static void Register(std::string_view typeName, SkillManagerBehaviour* manager);

    // Drag mode: the last press, and whether it has become a drag.
    float clickDownTime = 0;
    engine::Vec2 clickDownPos;
    bool hasSetDragBeginPos = false;
};
