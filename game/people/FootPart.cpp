/*
 * Keeps the human's count of foot contacts and the collider touched last, which is offered to
 * FloorStandIn on each physics step while the foot lives.
 */
#include "game/people/FootPart.h"

#include "engine/physics/Collision2D.h"
#include "game/people/FloorStandIn.h"
#include "game/people/HumanControl.h"

ENGINE_REGISTER_COMPONENT(FootPart, "FootPart")

void FootPart::FixedUpdate() {
    if (isDead) return;
    if (engine::Collider2D* floor = standingOn_.get()) FloorStandIn::Offer(*floor);
}

void FootPart::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isDead) return;
    if (HumanControl* human = humanControl.get()) ++human->totalFootCollision;
    if (collision.collider) standingOn_ = engine::Ref<engine::Collider2D>(collision.collider);
}

void FootPart::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (isDead) return;
    if (HumanControl* human = humanControl.get()) --human->totalFootCollision;
    // Only the latest floor is kept: after touching A and then B, leaving A changes nothing, while
    // leaving B forgets it.
    if (collision.collider == standingOn_.get()) standingOn_ = {};
}
