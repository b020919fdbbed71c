/*
 * Turns a drag on the screen into a launched meteorite. StartDragSkillProcess starts the
 * DrawPoints routine, which fixes the start point and then moves three arrow markers after the
 * pointer each frame. On release CallMeteorite reads the first and last markers back, converts
 * them to world points and hands them to a pooled meteorite. The markers are therefore both the
 * picture and the data of the aim, and aimed_ tells whether they belong to a current drag.
 */
#include "game/skills/nature/MeteoriteManager.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/frame/PoolManager.h"
#include "game/skills/nature/MeteoriteBlock.h"
#include "game/ui/TutorialManager.h"

ENGINE_REGISTER_COMPONENT(MeteoriteManager, "MeteoriteManager")

using engine::Vec2;

namespace {

// The arrow's markers: start, middle and end, as fractions of the way to the end.
constexpr float kMarkerPoints[] = {0, 0.5f, 1};

}  // namespace

void MeteoriteManager::InitInStart() {
    SkillManagerBase::InitInStart();
    // Emptied first so that a second run does not list the same markers twice.
    directionImages_.clear();
    if (engine::GameObject* arrows = FindInterfaceElement("DirectionArrow"))
        for (size_t i = 0; i < arrows->childCount(); ++i)
            directionImages_.emplace_back(arrows->GetChild(i));
}

void MeteoriteManager::ActiveSkill() {
    TutorialManager::OfferFirstUse(kFirstTimeKey, hasActive, &TutorialManager::MeteorTutorial);
    SkillManagerBase::ActiveSkill();
}

void MeteoriteManager::StartDragSkillProcess() {
    SkillManagerBase::StartDragSkillProcess();
    // An earlier drawing routine would go on moving the same markers, so it is stopped before the
    // new one starts.
    StopRoutine(drawPoints_);
    drawPoints_ = StartRoutine(DrawPoints());
}

void MeteoriteManager::ReleaseDragSkill() {
    SkillManagerBase::ReleaseDragSkill();
    // The launch comes before Reset, which clears the aimed_ flag that CallMeteorite tests.
    CallMeteorite();
    Reset();
}

void MeteoriteManager::Reset() {
    StopRoutine(drawPoints_);
    drawPoints_ = {};
    aimed_ = false;
    HideDirectionImages();
}

// Switched off mid-drag (a map load, another skill): the arrow must not stay on screen.
void MeteoriteManager::OnDisable() {
    // With aimed_ cleared, a release that arrives after the switch-off launches nothing.
    aimed_ = false;
    HideDirectionImages();
}

void MeteoriteManager::ShowDirectionImages() {
    SetDirectionImagesActive(true);
}

void MeteoriteManager::HideDirectionImages() {
    SetDirectionImagesActive(false);
}

void MeteoriteManager::SetDirectionImagesActive(bool active) {
    // Bounded by both counts: an arrow with fewer than three children is handled, and children
    // past the third are left alone.
    for (size_t i = 0; i < std::size(kMarkerPoints) && i < directionImages_.size(); ++i)
        if (engine::GameObject* image = directionImages_[i].get()) image->SetActive(active);
}

engine::Routine MeteoriteManager::DrawPoints() {
    const engine::Input& input = engine::Engine::Get().input();
    clickDownPos = input.PointerPosition();
    aimed_ = true;
    // All the markers are gathered at the new start point while still hidden, so the arrow does
    // not flash up where the last drag left it.
    PlaceDirectionImages(clickDownPos);
    co_await engine::NextFrame();
    ShowDirectionImages();
    while (true) {
        PlaceDirectionImages(input.PointerPosition());
        co_await engine::NextFrame();
    }
}

void MeteoriteManager::PlaceDirectionImages(Vec2 pointer) {
    currenMousePos = pointer;
    Vec2 offset = pointer - clickDownPos;
    float distance = offset.Length();
    // Past the reach the arrow stops, still pointing at the finger.
    float reach = distance > kMaxArrowDistance ? kMaxArrowDistance / distance : 1;
    // A drag of 520 pixels gives a reach of 0.5, so the end lies 260 pixels from the start and the
    // middle marker 130. A zero offset takes the other branch and never divides by zero.
    Vec2 end = clickDownPos + offset * reach;
    float angle = std::atan2(offset.y, offset.x) * engine::kRad2Deg;
    for (size_t i = 0; i < std::size(kMarkerPoints) && i < directionImages_.size(); ++i) {
        engine::GameObject* image = directionImages_[i].get();
        if (!image) continue;
        Vec2 at = Vec2::Lerp(clickDownPos, end, kMarkerPoints[i]);
        image->SetPosition({at.x, at.y, image->position().z});
        image->SetEulerAngles({0, 0, angle});
    }
}

void MeteoriteManager::CallMeteorite() {
    // Without aimed_, points left over from an earlier drag could pass the distance test. The
    // length is that of the real stroke, not of the shortened arrow.
    if (!aimed_ || Vec2::Distance(clickDownPos, currenMousePos) < kMinLaunchDistance) return;
    if (directionImages_.size() < std::size(kMarkerPoints)) return;
    engine::GameObject* first = directionImages_.front().get();
    engine::GameObject* last = directionImages_[std::size(kMarkerPoints) - 1].get();
    engine::Camera* camera = engine::Camera::main();
    PoolManager* pools = PoolManager::instance();
    if (!first || !last || !camera || !pools) return;
    // The markers were placed from pointer positions, so their positions are screen pixels and
    // need the camera to become world points.
    Vec2 a = camera->ScreenToWorldPoint(first->position()).xy();
    Vec2 b = camera->ScreenToWorldPoint(last->position()).xy();
    engine::GameObject* rock =
        PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlock));
    if (!rock) return;
    rock->SetActive(true);
    rock->SetParent(pools->skillObjHolder());
    if (auto* meteorite = rock->GetComponent<MeteoriteBlock>()) meteorite->SpawnMeteorite(a, b);
}
