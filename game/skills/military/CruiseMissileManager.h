#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class ScreenWidthLine;
}

// The cruise-missile skill: the player draws a flight path with a finger, shown as a line
// while it grows; on release one missile flies along it.
class CruiseMissileManager : public SkillManagerBase<CruiseMissileManager> {
public:
    const char* TypeName() const override { return "CruiseMissileManager"; }
    // Besides the manager's own: "lineTex" (sprite path), "lineColor".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    static constexpr const char* kFirstUseKey = "CruiseMissileActiveFirstTime";
    // A pointer that moved less than this since the last sample adds no point.
    static constexpr float kMinSampleDistance = 10;
    static constexpr float kSampleWait = 0.02f;
    static constexpr float kIdleWait = 0.05f;
    static constexpr float kLineWidthPixels = 20;

    std::string lineTex;
    engine::Color lineColor{0, 1, 0, 1};
    int maxPoints = 500;
    int pathIndex = 0;
    std::vector<engine::Vec3> pathPoints;
    engine::Vec2 mouseDownPos;
    engine::Vec2 lastMousePos;

    void ActiveSkill() override;
    void HandleSkillOther() override;
    void RocketCruiseLoader();
    void Reset();
    // Shows a route given in screen points, without a missile to follow it.
    void DrawPathLine(const std::vector<engine::Vec3>& path);
    void ClearPathLine();

    engine::ScreenWidthLine* pathLine() const { return pathLine_.get(); }

protected:
    void InitInAwake() override;

private:
    engine::Routine DrawPoints();

    engine::Ref<engine::ScreenWidthLine> pathLine_;
    engine::RoutineHandle drawPoints_;
};
