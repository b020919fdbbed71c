/*
 * Records the state of a fresh copy and puts it back before the copy is used again. Take walks the
 * tree once and sorts what it finds into lists by component type; Restore stops tweens first, then
 * works through those lists. Entries whose object or component has since gone are skipped.
 * Anything added after Take has no entry, so Restore leaves it as it is, apart from ending tweens
 * on objects in the tree.
 */
#include "game/frame/StartingValues.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"

using engine::GameObject;

StartingValues StartingValues::Take(GameObject& root) {
    StartingValues v;
    v.root_ = &root;
    v.rootScale_ = root.localScale();
    root.ForEachInTree([&v, &root](GameObject& g) {
        // The root gets no entry here: only its scale is kept, since whoever spawns the copy sets
        // its position, parent and active state.
        if (&g != &root)
            v.parts_.push_back(
                {&g, g.activeSelf(), g.localPosition(), g.localRotation(), g.localScale()});
        // The tests are separate, with no else, so a component that matches several types is
        // recorded in each matching list.
        for (const auto& owned : g.components()) {
            engine::Component* c = owned.get();
            if (auto* body = dynamic_cast<engine::Rigidbody2D*>(c))
                v.bodies_.push_back({body, body->bodyType(), body->gravityScale(), body->drag(),
                                     body->angularDrag(), body->freezeRotation()});
            if (auto* push = dynamic_cast<engine::ConstantForce2D*>(c))
                v.pushes_.push_back({push, push->force(), push->relativeForce(), push->torque()});
            if (dynamic_cast<engine::Collider2D*>(c) || dynamic_cast<engine::Joint2D*>(c) ||
                dynamic_cast<engine::Renderable*>(c))
                v.switches_.push_back({engine::Ref<engine::Component>(c), c->enabled()});
            if (auto* system = dynamic_cast<engine::ParticleSystem*>(c))
                v.particles_.push_back({system, system->emissionEnabled()});
            if (auto* trail = dynamic_cast<engine::TrailRenderer*>(c))
                v.trails_.push_back({trail, trail->emitting()});
            if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(c))
                v.tints_.push_back({sprite, sprite->color()});
        }
    });
    return v;
}

void StartingValues::Restore() const {
    if (!root_) return;
    // A tween of the last use would move the new one.
    root_->ForEachInTree([](GameObject& g) { engine::Tweens::KillAll(&g); });
    root_->SetLocalScale(rootScale_);
    for (const Part& p : parts_) {
        if (!p.object) continue;
        p.object->SetLocalPose(p.position, p.rotation);
        p.object->SetLocalScale(p.scale);
        // This sets the part's own flag. A parked copy's root is inactive and stays so here,
        // leaving the spawner to switch the whole copy on.
        p.object->SetActive(p.active);
    }
    for (const Body& b : bodies_) {
        if (!b.body) continue;
        b.body->SetBodyType(b.type);
        b.body->SetGravityScale(b.gravityScale);
        b.body->SetDrag(b.drag);
        b.body->SetAngularDrag(b.angularDrag);
        b.body->SetFreezeRotation(b.freezeRotation);
        // Velocities are zeroed rather than recorded, so a reused body doesn't carry on with the
        // motion of its last use.
        b.body->SetVelocity({});
        b.body->SetAngularVelocity(0);
    }
    for (const Push& p : pushes_) {
        if (!p.push) continue;
        p.push->SetForce(p.force);
        p.push->SetRelativeForce(p.relativeForce);
        p.push->SetTorque(p.torque);
    }
    // Joints went with the copy's deactivation and are made again at the restored poses when
    // it wakes.
    for (const Enabled& s : switches_)
        if (s.component) s.component->SetEnabled(s.enabled);
    for (const Particles& p : particles_) {
        if (!p.system) continue;
        // Particles left from the last use go first; the emission flag alone would not remove
        // them.
        p.system->Clear();
        p.system->SetEmissionEnabled(p.emission);
    }
    for (const Trail& t : trails_) {
        if (!t.trail) continue;
        // Drops the points laid down at the old place, so the trail starts afresh where the copy
        // is spawned next.
        t.trail->Clear();
        t.trail->SetEmitting(t.emitting);
    }
    // Undoes colour changes, such as a fade, made during the last use.
    for (const Tint& t : tints_)
        if (t.sprite) t.sprite->SetColor(t.color);
}
