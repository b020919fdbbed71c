/*
 * Adds optional glass sounds to an uncracked block. One flag from the template governs both
 * events, which play the same sound; cracking does nothing else, while breaking goes through
 * UncrackedBlock first.
 */
#include "game/world/GlassNode.h"

#include "engine/resources/FieldReader.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(GlassNode, "GlassNode")

void GlassNode::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    BlockBase::Read(fields, ctx);
    r.Read("brokenSound", brokenSound);
}

void GlassNode::OnCrackedEvent() {
    if (brokenSound) PlayBlockSound(audioEnum::GlassBrokenHit);
}

void GlassNode::OnBrokenEvent() {
    UncrackedBlock::OnBrokenEvent();
    if (brokenSound) PlayBlockSound(audioEnum::GlassBrokenHit);
}
