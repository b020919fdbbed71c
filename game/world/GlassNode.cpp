#include "game/world/GlassNode.h"

#include "engine/resources/TemplateFields.h"
#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(GlassNode, "GlassNode")

void GlassNode::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    BlockBase::Read(fields, ctx);
    engine::ReadField(fields, "brokenSound", &brokenSound, ctx);
}

void GlassNode::OnCrackedEvent() {
    if (brokenSound) PlayBlockSound(audioEnum::GlassBrokenHit);
}

void GlassNode::OnBrokenEvent() {
    UncrackedBlock::OnBrokenEvent();
    if (brokenSound) PlayBlockSound(audioEnum::GlassBrokenHit);
}
