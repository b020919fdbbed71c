/*
 * Loads the block's kind from its template; the link fields are not read.
 */
#include "game/maps/editor/VirtualBlock.h"

#include "game/frame/EnumField.h"

ENGINE_REGISTER_COMPONENT(VirtualBlock, "VirtualBlock")

void VirtualBlock::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    engine::FieldReader(fields, ctx).Read("ID", ID);
}
