#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class GameObject;

// Animates a chain of objects as the body of a creature hanging from this component's object
// (the anchor): the last link, the head, chases a target object at a limited speed, and the
// links in between keep the spacing they had when the chain was handed over.
//
// Every LateUpdate (after tweens have moved the target) the head steps towards the target, then
// a few "reaching" passes lay the links out: backwards from the head, each link is pulled to its
// spacing from the link after it; then forwards from the anchor, each is put at its spacing from
// the link before it. The forward pass ends every gap at its exact length, so the spacing holds
// however fast the head moves. A head goal out of reach lays the body straight towards it.
// Each link turns so that the direction it pointed to its successor at hand-over points there
// again.
//
// The layout is kept in the anchor's local frame: moving the anchor, smoothly or in one jump,
// carries the whole body with it and leaves no link behind. Links may be nested (each a child
// of the one before); they are placed in chain order, parents first.
class TailAnimation : public Behaviour {
public:
    const char* TypeName() const override { return "TailAnimation"; }

    // How fast the head closes on its target, world units per second.
    float maxHeadSpeed = 80;

    // The links from the anchor's end to the head. Their current placement sets the spacing and
    // the rest facing. Links destroyed later are skipped, as is a missing target.
    void SetChain(const std::vector<GameObject*>& links);
    void SetTarget(GameObject* target) { target_ = target; }
    size_t linkCount() const { return links_.size(); }
    // The spacing between link i - 1 (the anchor for 0) and link i.
    float spacing(size_t i) const { return spacing_[i]; }

    void LateUpdate() override;
    // Fields: "maxHeadSpeed".
    void Read(const Json& fields, TemplateContext& ctx);

private:
    void PlaceLinks();

    // Reaching passes a frame: one keeps the spacing; more let the body settle behind the head.
    static constexpr int kPasses = 4;

    std::vector<Ref<GameObject>> links_;
    std::vector<float> spacing_;
    // The angle, in the link's own frame, of the direction to its successor at rest.
    std::vector<float> restFacing_;
    // Where each link is, in the anchor's frame.
    std::vector<Vec2> points_;
    float totalLength_ = 0;
    Ref<GameObject> target_;
};

}  // namespace engine
