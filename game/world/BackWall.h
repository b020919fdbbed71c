#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/world/BackWallKind.h"

class BlockBase;
namespace engine {
class SpriteRenderer;
}

// The back wall of a room: a picture behind the blocks that frame the room, with no body and
// no collider. Its object's scale is the room's size; the picture repeats at its own size
// over it. Once a block of its frame (the walls, floor and ceiling it was placed against) has
// broken or moved off, it is darkened; once most of the frame has, it is gone, so a wrecked
// building shows its holes. It looks at its frame a few times a second, not every frame.
class BackWall : public engine::Behaviour {
public:
    enum class State { Whole, Damaged, Open };

    // A frame block that has moved this far (world units) or turned this far from where it
    // stood once the town had settled has left. A town settles within a second of its load,
    // moving its blocks a few tenths; after that they stand within a centimetre.
    static constexpr float kLeftDistance = 0.3f;
    static constexpr float kLeftDegrees = 8.0f;
    static constexpr float kSettleSeconds = 1.0f;
    // How far beyond the room's edges its frame is looked for, and how far in from its
    // corners, so that only the blocks along an edge count, not those round the corner.
    static constexpr float kFrameReach = 0.15f;
    static constexpr float kCornerClearance = 0.3f;
    static constexpr int kFramesBetweenChecks = 10;

    const char* TypeName() const override { return "BackWall"; }
    // Fields: "kind" (a BackWallKind name).
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    BackWallKind kind = BackWallKind::BackWallPlaster;
    State state() const { return state_; }
    size_t frameCount() const { return frame_.size(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Looks at the frame now; the frame checks call it. The first look after the town has
    // settled notes where the frame stands.
    void CheckFrame();

private:
    struct FrameBlock {
        engine::Ref<BlockBase> block;
        engine::Vec2 position;
        engine::Quat rotation;
    };
    bool HasLeft(const FrameBlock& f) const;
    void FindFrame();
    void NoteWhereTheFrameStands();
    void Show(State state);

    std::vector<FrameBlock> frame_;
    engine::Ref<engine::GameObject> picture_, window_;
    State state_ = State::Whole;
    int countdown_ = 0;
    float settledAt_ = 0;
    bool frameNoted_ = false;
};
