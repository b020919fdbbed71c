/*
 * Lays a row of arrow images along a drag, from its start towards the pointer. Collect has to run
 * first, since Show and Place loop over images_ and do nothing while it is empty. Follow then
 * calls Show once and Place every frame until it is stopped.
 */
#include "game/skills/DirectionArrows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/skills/SkillManagerBehaviour.h"

using engine::Vec2;

void DirectionArrows::Collect() {
    images_.clear();
    if (engine::GameObject* arrows = SkillManagerBehaviour::FindInterfaceElement("DirectionArrow"))
        for (size_t i = 0; i < arrows->childCount(); ++i) images_.emplace_back(arrows->GetChild(i));
}

void DirectionArrows::Show(bool show) {
    // Images beyond the number of shares are left as they are.
    for (size_t i = 0; i < shares_.size() && i < images_.size(); ++i)
        if (engine::GameObject* image = images_[i].get()) image->SetActive(show);
}

void DirectionArrows::Place(Vec2 start, Vec2 pointer, float reach) {
    Vec2 offset = pointer - start;
    // A pointer 250 away with a reach of 100 gives a factor of 0.4. With a reach of 0 or more, a
    // zero distance takes the factor 1 and nothing is divided by zero.
    float distance = offset.Length();
    // Past the reach the arrows stop, still pointing at the finger.
    Vec2 end = start + offset * (distance > reach ? reach / distance : 1);
    float angle = std::atan2(offset.y, offset.x) * engine::kRad2Deg;
    for (size_t i = 0; i < std::min(shares_.size(), images_.size()); ++i) {
        engine::GameObject* image = images_[i].get();
        if (!image) continue;
        Vec2 at = Vec2::Lerp(start, end, shares_[i]);
        image->SetPosition({at.x, at.y, image->position().z});
        image->SetEulerAngles({0, 0, angle});
    }
}

// Holds both vectors by reference across its waits, so they must outlive the routine.
engine::Routine DirectionArrows::Follow(Vec2& start, Vec2& current, float reach) {
    const engine::Input& input = engine::Engine::Get().input();
    start = current = input.PointerPosition();
    co_await engine::NextFrame();
    Show(true);
    while (true) {
        current = input.PointerPosition();
        Place(start, current, reach);
        co_await engine::NextFrame();
    }
}
