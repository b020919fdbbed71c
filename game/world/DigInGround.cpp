#include "game/world/DigInGround.h"

#include "engine/physics/FieldReader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/resources/TemplateFields.h"
#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(DigInGround, "DigInGround")

void DigInGround::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    BaseSingleton::Read(fields, ctx);
    std::string shape;
    if (engine::ReadField(fields, "Shape", &shape, ctx)) Shape = engine::Sprites::Get(shape);
    engine::ReadField(fields, "holeColor", &holeColor, ctx);
    engine::ReadField(fields, "holeRim", &holeRim, ctx);
    engine::FieldReader(fields, "DigInGround").ReadMask("digLayer", digLayer);
}

void DigInGround::InitOnAwakeFuction() {
    if (engine::GameObject* sprite =
            HelperFuction::FindFirstChildWithName(gameObject(), "mainSprite")) {
        destructibleScript_ = sprite->GetComponent<engine::DestructibleSprite>();
        mainSprite_ = sprite->GetComponent<engine::SpriteRenderer>();
    }
}

void DigInGround::DigAHole(engine::Vec2 pos, float size) {
    engine::StampBrush brush;
    brush.shape = Shape;
    brush.rimColor = holeColor;
    brush.rimWidth = holeRim;
    engine::DestructibleSprite::Stamp(pos, {size, size}, 0, brush, digLayer);
}

void DigInGround::RefreshGround() {
    if (engine::DestructibleSprite* ground = destructibleScript()) ground->Rebuild();
}
