/*
 * Records a drag as world points and launches a missile along them on release. HandleSkillOther
 * follows the pointer: a press notes place and time, a quick enough drag starts the DrawPoints
 * routine, and the release calls RocketCruiseLoader and then Reset. DrawPoints fills pathPoints
 * and the visible line together; the loader must read the points before Reset drops them.
 */
#include "game/skills/military/CruiseMissileManager.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ScreenWidthLine.h"
#include "engine/render/Sprites.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/PoolManager.h"
#include "game/skills/military/CruiseMissile.h"
#include "game/ui/AudioManager.h"
#include "game/ui/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(CruiseMissileManager, "CruiseMissileManager")

using engine::Vec2;
using engine::Vec3;

void CruiseMissileManager::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    SkillManagerBehaviour::Read(fields, ctx);
    r.Read("lineTex", lineTex);
    r.Read("lineColor", lineColor);
}

// Uses lineTex and lineColor, so Read has to run before this for their values to show.
void CruiseMissileManager::InitInAwake() {
    engine::GameObject* path = engine::GameObject::Create("Path");
    path->SetParent(gameObject(), false);
    engine::ScreenWidthLine* line = path->AddComponent<engine::ScreenWidthLine>();
    line->SetWidthPixels(kLineWidthPixels);
    line->SetColor(lineColor);
    line->SetTextureScale(1);
    if (!lineTex.empty()) line->SetTexture(engine::Sprites::Get(lineTex));
    line->SetSortingLayer("Foreground");
    pathLine_ = line;
}

void CruiseMissileManager::ActiveSkill() {
    TutorialManager::OfferFirstUse(kFirstUseKey, hasActive,
                                   &TutorialManager::CruiseMissileTutorial);
    SkillManagerBase::ActiveSkill();
}

void CruiseMissileManager::HandleSkillOther() {
    const engine::Input& input = engine::Engine::Get().input();
    Vec2 pointer = input.PointerPosition();
    if (input.PointerPressed() && !HelperFuction::isClickOverUI()) {
        hasSetDragBeginPos = false;
        mouseDownPos = pointer;
        clickDownTime = engine::Time::time;
    } else if (input.PointerHeld()) {
        // The drag has to pass the distance threshold within the time limit; a finger held still
        // for longer starts no path in that press.
        if (!hasSetDragBeginPos &&
            engine::Time::time < clickDownTime + CameraMove::TIME_TO_DRAG_CAMERA &&
            Vec2::Distance(pointer, mouseDownPos) > CameraMove::THRESHOLD_TO_BEGIN_DRAG_CAMERA) {
            hasSetDragBeginPos = true;
            // One sampler at a time, since two would both append to pathPoints.
            StopRoutine(drawPoints_);
            drawPoints_ = StartRoutine(DrawPoints());
        }
    } else if (input.PointerReleased()) {
        RocketCruiseLoader();
        Reset();
    }
}

engine::Routine CruiseMissileManager::DrawPoints() {
    const engine::Input& input = engine::Engine::Get().input();
    while (true) {
        Vec2 sample = input.PointerPosition();
        if (Vec2::Distance(sample, lastMousePos) > kMinSampleDistance) {
            bool full = false;
            if (engine::Camera* camera = engine::Camera::main()) {
                Vec3 world = camera->ScreenToWorldPoint({sample.x, sample.y, 0});
                world.z = 0;
                if (engine::ScreenWidthLine* line = pathLine_.get()) line->AddPoint(world);
                pathPoints.push_back(world);
                // With the default maxPoints of 500, the 500th point ends the sampling, and the
                // drawn path waits for the release.
                full = ++pathIndex >= maxPoints;
            }
            co_await engine::WaitSeconds(kSampleWait);
            if (engine::ScreenWidthLine* line = pathLine_.get()) line->Redraw();
            lastMousePos = sample;
            if (full) co_return;
        } else {
            co_await engine::WaitSeconds(kIdleWait);
            // The distance is measured from the last look, not the last point: 6 pixels per look
            // adds nothing, 12 adds a point.
            lastMousePos = sample;
        }
    }
}

void CruiseMissileManager::RocketCruiseLoader() {
    // A plain tap leaves no points, and the launch angle below needs a first leg.
    if (pathPoints.size() < 2) return;
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    engine::GameObject* missile =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::CruiseMissile));
    if (!missile) return;
    Vec3 first = pathPoints[0], second = pathPoints[1];
    missile->SetPosition({first.x, first.y, 0});
    missile->SetActive(true);
    missile->SetParent(pools->skillObjHolder());
    // From (0, 0) to (3, 3) this is 45 degrees, so the nose starts along the first leg instead of
    // turning into it.
    float angle = std::atan2(second.y - first.y, second.x - first.x) * engine::kRad2Deg;
    missile->SetEulerAngles({0, 0, angle});
    // LoadPath builds its own waypoint list, so Reset can empty pathPoints right after.
    if (auto* cruise = missile->GetComponent<CruiseMissile>()) cruise->LoadPath(pathPoints);
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(audioEnum::MissileFly);
}

void CruiseMissileManager::Reset() {
    StopRoutine(drawPoints_);
    drawPoints_ = {};
    if (engine::ScreenWidthLine* line = pathLine_.get()) line->Clear(true);
    pathIndex = 0;
    pathPoints = {};
    hasSetDragBeginPos = false;
}

// Takes screen points, whereas pathPoints holds world points, and leaves pathPoints alone, so a
// release launches nothing from it.
void CruiseMissileManager::DrawPathLine(const std::vector<Vec3>& path) {
    engine::ScreenWidthLine* line = pathLine_.get();
    engine::Camera* camera = engine::Camera::main();
    if (!line || !camera) return;
    line->Clear(false);
    for (Vec3 screen : path) {
        Vec3 world = camera->ScreenToWorldPoint(screen);
        line->AddPoint({world.x, world.y, 0});
    }
    line->Redraw();
}

void CruiseMissileManager::ClearPathLine() {
    if (engine::ScreenWidthLine* line = pathLine_.get()) line->Clear(false);
}
