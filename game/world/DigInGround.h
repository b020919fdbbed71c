#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/platform/DestructibleSprite.h"
#include "game/frame/BaseSingleton.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// Owns the ground's destructible sprite: heavy bombs, the gravity weapon and the worm dig holes
// in it, and every map load makes it whole again.
class DigInGround : public BaseSingleton<DigInGround> {
public:
    const char* TypeName() const override { return "DigInGround"; }

    // How a stamp changes the ground, and its shape (a filled circle without one).
    engine::StampMode Paint = engine::StampMode::Cut;
    const engine::Sprite* Shape = nullptr;
    // Tints the ground left around a hole, over holeRim world units, so the hole shows its edge.
    engine::Color holeColor{0.17f, 0.11f, 0.07f, 0.85f};
    float holeRim = 1.2f;
    // Layers whose destructible sprites a stamp reaches.
    int digLayer = 0;

    engine::DestructibleSprite* destructibleScript() const { return destructibleScript_.get(); }
    engine::SpriteRenderer* mainSprite() const { return mainSprite_.get(); }

    // A hole `size` across, centred on `pos`.
    void DigAHole(engine::Vec2 pos, float size);
    void RefreshGround();

    // Fields: "Paint" ("cut"), "Shape" (sprite path), "holeColor", "holeRim", "digLayer"
    // (layer names or a mask), "disableOnStart".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

protected:
    void InitOnAwakeFuction() override;

private:
    engine::Ref<engine::DestructibleSprite> destructibleScript_;
    engine::Ref<engine::SpriteRenderer> mainSprite_;
};
