/*
 * Draws a room's wall and lets it darken, then vanish, as the blocks around it go. Awake fits the
 * picture and window to the object's scale, and Start collects the surrounding blocks into frame_
 * with their poses. Update then counts down to CheckFrame, which asks HasLeft about each block and
 * passes any change to Show. The state only moves forward, from Whole to Damaged to Open, and Open
 * ends the checks.
 */
#include "game/world/BackWall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/EnumField.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/world/BlockBase.h"

using engine::Vec2;
using engine::Vec3;

ENGINE_REGISTER_COMPONENT(BackWall, "BackWall")

namespace {

// The window of a window wall needs this much wall round it.
constexpr float kWindowMargin = 0.4f;
// A wrecked room's wall, sooty and in shadow; a wall whose room has gone is not drawn.
constexpr engine::Color kDamagedTint{0.42f, 0.38f, 0.35f, 1};
// Colours are multiplied in Show, so an alpha of 0 stays 0 whatever tint follows.
constexpr engine::Color kGone{1, 1, 1, 0};

// The collider may sit on a child of the block, so the search climbs to the nearest ancestor that
// has a BlockBase; null if there is none.
BlockBase* BlockOf(engine::Collider2D& collider) {
    for (engine::GameObject* g = collider.gameObject(); g; g = g->parent())
        if (auto* block = g->GetComponent<BlockBase>()) return block;
    return nullptr;
}

// Undoes the wall's scale on a child, so its picture keeps its own size.
void Unscale(engine::GameObject& child, Vec3 scale) {
    // A wall scaled 6 by 4 gives its child 1/6 by 1/4, which multiply back to 1. A mirrored wall
    // works too: -6 times -1/6 is also 1.
    child.SetLocalScale({1 / scale.x, 1 / scale.y, 1});
}

}  // namespace

void BackWall::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    engine::FieldReader(fields, ctx).Read("kind", kind);
}

void BackWall::Awake() {
    const Vec3 scale = gameObject()->localScale();
    const Vec2 size{std::fabs(scale.x), std::fabs(scale.y)};
    if (engine::GameObject* picture =
            HelperFuction::FindFirstChildWithName(gameObject(), "mainSprite")) {
        picture_ = picture;
        Unscale(*picture, scale);
        if (auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) {
            renderer->SetDrawMode(engine::SpriteDrawMode::Tiled);
            // With the wall's scale undone, the tiled area has to carry the room's size itself, 6
            // by 4 units for a wall of that scale.
            renderer->SetSize(size);
        }
    }
    if (engine::GameObject* window = HelperFuction::FindFirstChildWithName(gameObject(), "window")) {
        window_ = window;
        Unscale(*window, scale);
        if (auto* renderer = window->GetComponent<engine::SpriteRenderer>()) {
            // The margin counts on both sides: a window 1.2 wide needs a wall at least 1.2 + 0.8 =
            // 2 wide. On a smaller wall it is made transparent and stays so through later tints.
            const Vec2 need = renderer->size() + Vec2{2, 2} * kWindowMargin;
            if (size.x < need.x || size.y < need.y) renderer->SetColor(kGone);
        }
    }
    // Walls check in turn, not all in the same frame.
    const Vec3 at = gameObject()->position();
    // At (2, 1) this gives 17 % 10 = 7, so the first check comes on the seventh Update; a start of
    // 0 or 1 checks on the first.
    countdown_ = static_cast<int>(std::fabs(at.x * 7 + at.y * 3)) % kFramesBetweenChecks;
}

void BackWall::Start() {
    FindFrame();
    settledAt_ = engine::Time::time + kSettleSeconds;
}

void BackWall::FindFrame() {
    frame_.clear();
    const Vec3 scale = gameObject()->localScale();
    const Vec2 c = gameObject()->position().xy();
    const Vec2 half{std::fabs(scale.x) / 2, std::fabs(scale.y) / 2};
    const float r = kFrameReach, in = kCornerClearance;
    // For a room 6 by 4 centred on the origin, the top strip runs from (-2.7, 2) to (2.7, 2.15).
    const Vec2 lo = c - half, hi = c + half;
    // Strips just outside the four edges, short of the corners.
    const Vec2 strips[4][2] = {{{lo.x + in, hi.y}, {hi.x - in, hi.y + r}},
                               {{lo.x + in, lo.y - r}, {hi.x - in, lo.y}},
                               {{lo.x - r, lo.y + in}, {lo.x, hi.y - in}},
                               {{hi.x, lo.y + in}, {hi.x + r, hi.y - in}}};
    // Walls, pillars, panes and slabs: what a room is built of, not what stands in it.
    const int mask = engine::Layers::GetMask({TagAndLayerHolder::building1LayerMask});
    for (const auto& strip : strips)
        for (engine::Collider2D* collider : engine::Physics2D::OverlapAreaAll(strip[0], strip[1], mask)) {
            BlockBase* block = BlockOf(*collider);
            if (!block || block->isBroken) continue;
            // A block can turn up through several colliders or in two strips. It must be listed
            // once, or it would weigh double in CheckFrame's majority.
            bool known = std::any_of(frame_.begin(), frame_.end(),
                                     [&](const FrameBlock& f) { return f.block == block; });
            if (!known) frame_.push_back({block, {}, {}});
        }
    NoteWhereTheFrameStands();
}

void BackWall::NoteWhereTheFrameStands() {
    for (FrameBlock& f : frame_)
        if (BlockBase* block = f.block.get()) {
            f.position = block->gameObject()->position().xy();
            f.rotation = block->gameObject()->rotation();
        }
}

void BackWall::Update() {
    if (state_ == State::Open || frame_.empty() || --countdown_ > 0) return;
    countdown_ = kFramesBetweenChecks;
    CheckFrame();
}

// A block that is destroyed, broken or inactive has left, whatever its last pose.
bool BackWall::HasLeft(const FrameBlock& f) const {
    BlockBase* block = f.block.get();
    if (!block || block->isBroken || !block->gameObject()->activeInHierarchy()) return true;
    const engine::GameObject& g = *block->gameObject();
    if (Vec2::Distance(g.position().xy(), f.position) > kLeftDistance) return true;
    const engine::Quat q = g.rotation(), q0 = f.rotation;
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the 0.5 below: 8 degrees gives cos 4, about 0.9976. The absolute value is needed because q
    // and -q are the same turn.
    const float dot = std::fabs(q.x * q0.x + q.y * q0.y + q.z * q0.z + q.w * q0.w);
    return dot < std::cos(kLeftDegrees * 0.5f * 3.14159265f / 180);
}

void BackWall::CheckFrame() {
    if (state_ == State::Open || frame_.empty()) return;
    if (!frameNoted_ && engine::Time::time >= settledAt_) {
        frameNoted_ = true;
        // Noted before the count, so in this check no block counts as moved. Until now blocks were
        // measured against their poses at Start.
        NoteWhereTheFrameStands();
    }
    const size_t left = static_cast<size_t>(
        std::count_if(frame_.begin(), frame_.end(), [&](const FrameBlock& f) { return HasLeft(f); }));
    // Strictly more than half: of 6 blocks, 3 gone only darkens the wall and 4 open it. A frame of
    // one block goes straight to Open. Damaged is shown from Whole alone, since a second Show
    // would multiply the tint in again.
    if (2 * left > frame_.size())
        Show(State::Open);
    else if (left > 0 && state_ == State::Whole)
        Show(State::Damaged);
}

void BackWall::Show(State state) {
    state_ = state;
    for (engine::GameObject* part : {picture_.get(), window_.get()}) {
        if (!part) continue;
        auto* renderer = part->GetComponent<engine::SpriteRenderer>();
        if (!renderer) continue;
        // Hidden rather than switched off: a wall changes nothing but its own colour.
        renderer->SetColor(renderer->color() * (state == State::Open ? kGone : kDamagedTint));
    }
}
