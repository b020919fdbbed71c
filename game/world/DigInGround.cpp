/*
 * Cuts holes in the ground and makes it whole again. A hole goes through the static stamp call,
 * which finds its sprites by layer, while a refresh goes to the one sprite cached at awake from
 * the child "mainSprite".
 */
#include "game/world/DigInGround.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(DigInGround, "DigInGround")

void DigInGround::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    BaseSingleton::Read(fields, ctx);
    std::string shape;
    if (r.Read("Shape", shape)) Shape = engine::Sprites::Get(shape);
    r.Read("holeColor", holeColor);
    r.Read("holeRim", holeRim);
    r.ReadMask("digLayer", digLayer);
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
    // `size` serves as both width and height, so 6 gives a hole 6 units across.
    engine::DestructibleSprite::Stamp(pos, {size, size}, 0, brush, digLayer);
}

void DigInGround::RefreshGround() {
    // Without a "mainSprite" child the reference stays null and a refresh does nothing.
    if (engine::DestructibleSprite* ground = destructibleScript()) ground->Rebuild();
}
