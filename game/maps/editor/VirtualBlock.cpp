#include "game/maps/editor/VirtualBlock.h"

#include "game/frame/EnumNames.h"

ENGINE_REGISTER_COMPONENT(VirtualBlock, "VirtualBlock")

void VirtualBlock::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    auto it = fields.find("ID");
    if (it == fields.end()) return;
    auto kind = it->is_string() ? ParseEnum<NodeID>(it->get<std::string>()) : std::nullopt;
    if (kind)
        ID = *kind;
    else
        ctx.Report("VirtualBlock.ID " + it->dump() + " names no block kind");
}
