#include "game/people/FootPart.h"

#include "game/people/HumanControl.h"

ENGINE_REGISTER_COMPONENT(FootPart, "FootPart")

void FootPart::OnCollisionEnter2D(const engine::Collision2D&) {
    if (isDead) return;
    if (HumanControl* human = humanControl.get()) ++human->totalFootCollision;
}

void FootPart::OnCollisionExit2D(const engine::Collision2D&) {
    if (isDead) return;
    if (HumanControl* human = humanControl.get()) --human->totalFootCollision;
}
