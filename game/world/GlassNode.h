#pragma once

#include "game/world/UncrackedBlock.h"

// A glass pane or bottle: keeps its look when it cracks, and where the template asks for it,
// clinks when it cracks and shatters audibly when it breaks.
class GlassNode : public UncrackedBlock {
public:
    const char* TypeName() const override { return "GlassNode"; }
    // Fields: those of BlockBase and "brokenSound".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    bool brokenSound = false;

    void OnCrackedEvent() override;
    void OnBrokenEvent() override;
};
