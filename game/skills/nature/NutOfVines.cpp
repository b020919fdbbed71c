/*
 * Gives a vine nut a fresh, random spread of roots. Awake collects the children of "rootParent"
 * and remembers the pose of each, and RootSpearAround later derives new poses from those. The two
 * lists share their indices, so an entry added to or removed from one must be matched in the
 * other.
 */
#include "game/skills/nature/NutOfVines.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(NutOfVines, "NutOfVines")

void NutOfVines::Awake() {
    engine::GameObject* self = gameObject();
    if (engine::GameObject* sprite = HelperFuction::FindFirstChildWithName(self, "mainSprite"))
        mainSprite = sprite->GetComponent<engine::SpriteRenderer>();
    if (engine::GameObject* parent = HelperFuction::FindFirstChildWithName(self, "rootParent"))
        for (size_t i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* root = parent->GetChild(i);
            roots.emplace_back(root);
            rootPoses_.push_back({root->localRotation(), root->localScale()});
        }
}

void NutOfVines::RootSpearAround(engine::GameObject*) {
    for (size_t i = 0; i < roots.size(); ++i) {
        engine::GameObject* root = roots[i].get();
        if (!root) continue;
        const float turn = engine::Random::Range(0.0f, 360.0f);
        const float stretch = engine::Random::Range(kMinRootScale, kMaxRootScale);
        // Built on the stored pose, not the current one: at a stretch of 1.5 twice running, a root
        // of scale 1 stays at 1.5 and does not grow to 2.25.
        root->SetLocalRotation(engine::Quat::AngleZ(turn) * rootPoses_[i].rotation);
        root->SetLocalScale(rootPoses_[i].scale * stretch);
    }
}
