/*
 * Cuts holes into a sprite while keeping its picture, its mask of solid pixels and its chain
 * colliders in step. Awake copies the sprite into a private texture and mask, then splits the area
 * into chunks with one collider each. Stamp passes a brush to the active sprites on the chosen
 * layers; StampHere clears the pixels under it, tints a rim around them and has the touched chunks
 * retraced and nearby bodies woken. Rebuild restores everything from the kept originals. The mask
 * is the source for the colliders, so it must be updated before a chunk is traced.
 */
#include "engine/platform/DestructibleSprite.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/MaskOutline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {

// As the sprite library reads alpha: at least half counts as there.
constexpr uint8_t kSolidAlpha = 128;
// Resting bodies this close to retraced ground are woken to find out what is left under them.
constexpr float kWakeMargin = 0.5f;

// Raw pointers, entered by OnEnable and removed by OnDisable, so a disabled sprite keeps its holes
// but takes no new stamps.
std::vector<DestructibleSprite*>& Active() {
    static std::vector<DestructibleSprite*> active;
    return active;
}

Vec2 Apply(const Mat34& m, Vec2 p) {
    return {m.c0.x * p.x + m.c1.x * p.y + m.t.x, m.c0.y * p.x + m.c1.y * p.y + m.t.y};
}

// The 2D part of m, inverted; false when it squashes the plane flat.
bool Invert2D(const Mat34& m, Mat34& out) {
    float det = m.c0.x * m.c1.y - m.c1.x * m.c0.y;
    // Written as a negated test so that a NaN determinant is refused too.
    if (!(std::fabs(det) > 1e-12f)) return false;
    float inv = 1 / det;
    out = {};
    out.c0 = {m.c1.y * inv, -m.c0.y * inv, 0};
    out.c1 = {-m.c1.x * inv, m.c0.x * inv, 0};
    // The inverse of p -> A p + t moves by minus the inverse of A applied to t, so it needs the
    // finished columns above.
    out.t = {-(out.c0.x * m.t.x + out.c1.x * m.t.y), -(out.c0.y * m.t.x + out.c1.y * m.t.y), 0};
    return true;
}

// The brush stretched over a box of half-size `half`, tested at points of the stamp's own
// frame (centred, unturned, world units).
class BrushArea {
public:
    // The scale maps -half..half to 0..1 once 0.5 is added: with a half-width of 2 it is 0.25, so
    // x = 1 becomes 0.75. A box without width or height contains nothing, which also avoids
    // dividing by zero.
    BrushArea(const Sprite* shape, Vec2 half)
        : shape_(shape),
          scale_{half.x > 0 ? 0.5f / half.x : 0, half.y > 0 ? 0.5f / half.y : 0},
          empty_(!(half.x > 0 && half.y > 0)) {}

    bool Contains(Vec2 local) const {
        if (empty_) return false;
        float u = local.x * scale_.x + 0.5f, v = local.y * scale_.y + 0.5f;
        // The upper ends are excluded, so the pixel index computed below stays under the width and
        // height of the rect.
        if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
        // Without a sprite the brush is the ellipse that fits the box: a circle of radius 0.5 in
        // these coordinates.
        if (!shape_) {
            float du = u - 0.5f, dv = v - 0.5f;
            return du * du + dv * dv <= 0.25f;
        }
        const PixelRect& r = shape_->rect();
        return shape_->AlphaAt(int(u * r.w), int(v * r.h)) >= kSolidAlpha;
    }

private:
    const Sprite* shape_;
    Vec2 scale_;
    bool empty_;
};

uint8_t ToByte(float v) {
    return uint8_t(std::lround(Clamp01(v) * 255));
}

uint32_t Blend(uint32_t rgba, const Color& c, float t) {
    auto channel = [&](int shift, float target) {
        float from = float((rgba >> shift) & 0xff) / 255;
        return ToByte(from + (target - from) * t);
    };
    return PackRGBA(channel(0, c.r), channel(8, c.g), channel(16, c.b), AlphaOf(rgba));
}

struct WakeQuery : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        // True carries the query on; false would end it at the first fixture found.
        return true;
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(DestructibleSprite, "DestructibleSprite")

DestructibleSprite::DestructibleSprite() = default;
DestructibleSprite::~DestructibleSprite() = default;

void DestructibleSprite::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("pixelsPerUnit", pixelsPerUnit_);
    // The negated comparison catches NaN as well as negative values. Zero is allowed and means the
    // source sprite's own value, which TakeSprite fills in.
    if (!(pixelsPerUnit_ >= 0)) {
        r.Bad("pixelsPerUnit", "a positive number");
        pixelsPerUnit_ = 0;
    }
    r.Read("chunkSize", chunkSize_);
    if (chunkSize_ < 2) {
        r.Bad("chunkSize", "a whole number of at least 2");
        chunkSize_ = 64;
    }
    r.Read("tolerance", tolerance_);
    if (!(tolerance_ >= 0)) {
        r.Bad("tolerance", "a number of pixels, not negative");
        tolerance_ = 0.75f;
    }
    r.Read("friction", friction_);
    r.Read("bounciness", bounciness_);
}

void DestructibleSprite::Awake() {
    TakeSprite();
    if (ready()) MakeChunks();
}

void DestructibleSprite::OnEnable() {
    Active().push_back(this);
}

void DestructibleSprite::OnDisable() {
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

void DestructibleSprite::OnDestroy() {
    // The renderer may outlive the copy it draws.
    if (SpriteRenderer* r = renderer_.get(); r && r->sprite() == sprite_.get())
        r->SetSprite(source_);
    // Its colliders go with it; with the whole object they go anyway.
    if (gameObject()->destroyQueued()) return;
    // Reached when the component alone is removed and its object lives on.
    for (auto& chunk : chunks_)
        if (chunk) GameObject::Destroy(chunk.get());
}

// Gives the renderer a private copy of the sprite, so holes do not show on other users of the
// source. Without a sprite or texture it logs an error and returns before changing anything.
void DestructibleSprite::TakeSprite() {
    SpriteRenderer* renderer = gameObject()->GetComponent<SpriteRenderer>();
    const Sprite* source = renderer ? renderer->sprite() : nullptr;
    if (!source || !source->texture()) {
        Log::Error("DestructibleSprite on " + gameObject()->name() + ": no sprite to copy");
        return;
    }
    renderer_ = renderer;
    source_ = source;
    const PixelRect& rect = source->rect();
    width_ = rect.w;
    height_ = rect.h;
    original_.resize(size_t(width_) * height_);
    // Just the sprite's rect is copied, so the new texture starts at 0, 0 even if the source
    // shares a larger one.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            original_[size_t(y) * width_ + x] = source->texture()->Pixel(rect.x + x, rect.y + y);
    // original_ stays behind as the untouched picture that rims are blended from and Rebuild
    // restores.
    texture_ = std::make_unique<Texture>(width_, height_, original_);
    float ppu = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : source->pixelsPerUnit();
    sprite_ =
        std::make_unique<Sprite>(source->path(), texture_.get(), PixelRect{0, 0, width_, height_},
                                 source->pivot(), source->border(), ppu);
    renderer->SetSprite(sprite_.get());
    // The mask is indexed by y * width_ + x, while texture pixels are reached through
    // TextureIndex; the two indices must not be mixed.
    originalSolid_.resize(original_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            originalSolid_[size_t(y) * width_ + x] =
                AlphaOf(original_[TextureIndex(x, y)]) >= kSolidAlpha;
    solid_ = originalSolid_;
    rim_.assign(original_.size(), 0);
}

void DestructibleSprite::MakeChunks() {
    // Neighbouring chunks share a column or row of pixel centres, so n chunks span n·size + 1.
    auto count = [&](int pixels) {
        // Rounds (pixels - 1) / size up, with at least one chunk. At size 64, 65 pixels give (64 +
        // 63) / 64 = 1 and 66 pixels give (65 + 63) / 64 = 2.
        return std::max(1, (pixels - 1 + chunkSize_ - 1) / chunkSize_);
    };
    columns_ = count(width_);
    rows_ = count(height_);
    chunks_.clear();
    for (int i = 0; i < columns_ * rows_; ++i) {
        auto* collider = gameObject()->AddComponent<ChainCollider2D>();
        collider->SetFriction(friction_);
        collider->SetBounciness(bounciness_);
        chunks_.push_back(collider);
    }
    damaged_.assign(chunks_.size(), 0);
    // Traced last: TraceChunk needs the column count and the collider list in place.
    for (int i = 0; i < chunkCount(); ++i) TraceChunk(i);
}

std::vector<ChainCollider2D*> DestructibleSprite::colliders() const {
    std::vector<ChainCollider2D*> out;
    for (const auto& chunk : chunks_)
        if (chunk) out.push_back(chunk.get());
    return out;
}

// Shifts pixels so the pivot is the origin, scales them to units, then applies the renderer's
// matrix. With 100 pixels, a pivot of 0.5 and 50 pixels per unit, x = 100 lands at 2 - 1 = 1 unit
// from the pivot.
Mat34 DestructibleSprite::PixelToWorld() const {
    Mat34 m = renderer_->SpriteToWorld();
    float unit = 1 / sprite_->pixelsPerUnit();
    Vec2 pivot{sprite_->pivot().x * width_, sprite_->pivot().y * height_};
    Mat34 pixels;
    pixels.c0 = {unit, 0, 0};
    pixels.c1 = {0, unit, 0};
    pixels.t = {-pivot.x * unit, -pivot.y * unit, 0};
    return m * pixels;
}

// Gives the inclusive range of pixels that a world rectangle may touch. All four corners are
// mapped, since a turned sprite can have its extremes at any of them. A sprite squashed flat
// yields an empty box.
DestructibleSprite::PixelBox DestructibleSprite::PixelsUnder(Vec2 worldMin, Vec2 worldMax) const {
    Mat34 toPixels;
    if (!Invert2D(PixelToWorld(), toPixels)) return {0, 0, -1, -1};
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (Vec2 corner :
         {worldMin, worldMax, Vec2{worldMin.x, worldMax.y}, Vec2{worldMax.x, worldMin.y}}) {
        Vec2 p = Apply(toPixels, corner);
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
    }
    // A span of 2.3 to 5.1 gives pixels 2 to 5. Clamping comes before the cast, so huge values
    // cannot overflow an int, and a span wholly outside the sprite ends with last below first.
    auto first = [](float v, int n) { return int(Clamp(std::floor(v), 0, float(n))); };
    auto last = [](float v, int n) { return int(Clamp(std::ceil(v), -1, float(n))) - 1; };
    return {first(lo[0], width_), first(lo[1], height_), last(hi[0], width_), last(hi[1], height_)};
}

// The result counts sprites that changed, not pixels. A sprite on layer 3 is hit when bit 3 of the
// mask, value 8, is set.
int DestructibleSprite::Stamp(Vec2 center, Vec2 size, float angleDeg, const StampBrush& brush,
                              int layerMask) {
    int changed = 0;
    // A copy: waking bodies reaches no game code, but the list must not shift under us.
    std::vector<DestructibleSprite*> targets = Active();
    for (DestructibleSprite* d : targets)
        if (layerMask & (1 << d->gameObject()->layer()))
            changed += d->StampHere(center, size, angleDeg, brush);
    return changed;
}

bool DestructibleSprite::StampHere(Vec2 center, Vec2 size, float angleDeg,
                                   const StampBrush& brush) {
    // NaN or infinite input stops here, before it can reach the pixel arithmetic.
    if (!ready() || !IsFinite(center) || !IsFinite(size) || !std::isfinite(angleDeg)) return false;
    Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // A transparent rim colour or a width of zero switches the rim off, and the search area
    // shrinks to the cut itself.
    float rim = brush.rimColor.a > 0 && brush.rimWidth > 0 ? brush.rimWidth : 0;
    Vec2 reach = half + Vec2{rim, rim};
    float a = angleDeg * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    // Half-size of the upright box around the turned brush: a reach of 2 by 1 turned by 90 degrees
    // needs 1 by 2.
    Vec2 extent{std::fabs(c) * reach.x + std::fabs(s) * reach.y,
                std::fabs(s) * reach.x + std::fabs(c) * reach.y};
    PixelBox box = PixelsUnder(center - extent, center + extent);
    if (box.empty()) return false;

    // The cut, then the rim in two bands: darker next to the cut.
    BrushArea cutArea(brush.shape, half), rimArea(brush.shape, reach),
        innerRimArea(brush.shape, half + Vec2{rim, rim} * 0.5f);
    Mat34 toWorld = PixelToWorld();
    // Taken on the first change only: editing marks the whole texture for upload.
    std::vector<uint32_t>* pixels = nullptr;
    auto edit = [&]() -> std::vector<uint32_t>& {
        if (!pixels) pixels = &texture_->EditPixels();
        return *pixels;
    };
    // Starts inside out, so the first cut pixel sets all four sides and no cut leaves it empty.
    // Rim pixels do not widen it: a tint leaves the mask, and so the colliders, as they were.
    PixelBox cut{width_, height_, -1, -1};
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            size_t m = size_t(y) * width_ + x;
            // Holes are never cut or tinted again, so repeating the same stamp changes nothing and
            // retraces nothing.
            if (!solid_[m]) continue;
            // Pixels are tested at their centres, hence the half; the next step turns the offset
            // back by the brush's angle into the stamp's own frame.
            Vec2 d = Apply(toWorld, {x + 0.5f, y + 0.5f}) - center;
            Vec2 local{c * d.x + s * d.y, -s * d.x + c * d.y};
            size_t t = TextureIndex(x, y);
            if (cutArea.Contains(local)) {
                solid_[m] = 0;
                edit()[t] = 0;
                cut = {std::min(cut.x0, x), std::min(cut.y0, y), std::max(cut.x1, x),
                       std::max(cut.y1, y)};
            } else if (rim > 0 && rimArea.Contains(local)) {
                // The strongest tint a pixel ever got wins, so overlapping holes do not burn
                // their rims black.
                uint8_t strength = innerRimArea.Contains(local) ? 255 : 128;
                if (strength <= rim_[m]) continue;
                rim_[m] = strength;
                // Blended from the original pixel, not the current one, so a stronger tint
                // replaces the weaker one instead of adding to it. The outer band's 128 gives
                // about half the rim colour's alpha.
                edit()[t] = Blend(original_[t], brush.rimColor, brush.rimColor.a * strength / 255);
            }
        }
    if (!cut.empty()) RetraceChunks(cut);
    bool changed = pixels != nullptr;
    // Set for a tint without a cut too, so that Rebuild still restores the picture.
    changed_ |= changed;
    return changed;
}

// Does nothing if no stamp has changed the sprite since the last call. The mask is restored before
// the loop because TraceChunk reads it, and chunks that were never cut keep their colliders.
void DestructibleSprite::Rebuild() {
    if (!ready() || !changed_) return;
    changed_ = false;
    texture_->EditPixels() = original_;
    solid_ = originalSolid_;
    std::fill(rim_.begin(), rim_.end(), 0);
    for (int i = 0; i < chunkCount(); ++i) {
        if (!damaged_[i]) continue;
        TraceChunk(i);
        damaged_[i] = 0;
        int col = i % columns_, row = i / columns_;
        // The box may run past the sprite's edge in the last column or row; here that only widens
        // the area in which bodies are woken.
        WakeBodiesOver(
            {col * chunkSize_, row * chunkSize_, (col + 1) * chunkSize_, (row + 1) * chunkSize_});
    }
}

void DestructibleSprite::RetraceChunks(const PixelBox& changed) {
    // Chunk i spans centres i·size … (i + 1)·size; a pixel on a shared line is in both.
    auto firstChunk = [&](int p) { return std::max(0, (p + chunkSize_ - 1) / chunkSize_ - 1); };
    // At size 64, pixel 64 lies on a shared line: its first chunk is (64 + 63) / 64 - 1 = 0 and
    // its last is 64 / 64 = 1, so both are retraced. Pixel 65 gives chunk 1 for both.
    auto lastChunk = [&](int p, int n) { return std::min(n - 1, p / chunkSize_); };
    for (int row = firstChunk(changed.y0); row <= lastChunk(changed.y1, rows_); ++row)
        for (int col = firstChunk(changed.x0); col <= lastChunk(changed.x1, columns_); ++col) {
            int i = row * columns_ + col;
            TraceChunk(i);
            damaged_[i] = 1;
        }
    WakeBodiesOver(changed);
}

// Replaces a chunk's collider paths with outlines traced afresh from the mask. A chunk whose
// collider is gone is skipped.
void DestructibleSprite::TraceChunk(int index) {
    ChainCollider2D* collider = chunks_[index].get();
    if (!collider) return;
    int col = index % columns_, row = index / columns_;
    // The last column and row stop at the final pixel centre: at width 100 and size 64, chunk 1
    // spans 64 to 99.
    MaskWindow window{col * chunkSize_, row * chunkSize_,
                      std::min((col + 1) * chunkSize_, width_ - 1),
                      std::min((row + 1) * chunkSize_, height_ - 1)};
    MaskView mask{width_, height_, solid_.data()};
    // Mask pixels to the object's own space, where colliders are built; flips mirror it.
    float unit = 1 / sprite_->pixelsPerUnit();
    Vec2 pivot{sprite_->pivot().x * width_, sprite_->pivot().y * height_};
    Vec2 flip{renderer_->flipX() ? -1.0f : 1.0f, renderer_->flipY() ? -1.0f : 1.0f};
    auto place = [&](Vec2 p) {
        return Vec2{(p.x - pivot.x) * unit * flip.x, (p.y - pivot.y) * unit * flip.y};
    };
    bool mirrored = flip.x * flip.y < 0;

    std::vector<ChainPath> paths;
    for (MaskPath& traced : TraceMaskOutlines(mask, window, tolerance_)) {
        ChainPath path;
        path.closed = traced.closed;
        for (Vec2 p : traced.points) path.points.push_back(place(p));
        // One flip mirrors the outline and reverses its winding, which would turn the solid side
        // of the one-sided chain outwards; two flips cancel out.
        if (mirrored) std::reverse(path.points.begin(), path.points.end());
        if (!path.closed) {
            // Straight on past the ends: the neighbouring chunk's outline carries on from there.
            const auto& pts = path.points;
            // Mirrors the second point through the first: 3 and 5 give a ghost at 1. An open path
            // needs at least two points for this.
            path.ghostBefore = pts[0] * 2 - pts[1];
            path.ghostAfter = pts.back() * 2 - pts[pts.size() - 2];
        }
        paths.push_back(std::move(path));
    }
    // Set even when nothing was traced, so a chunk that has been cut away entirely loses its old
    // outline.
    collider->SetPaths(std::move(paths));
    ++chunkRebuilds_;
}

// Sleeping bodies would otherwise stay hanging where their ground has been cut away, since Box2D
// does not simulate them until they are woken.
void DestructibleSprite::WakeBodiesOver(const PixelBox& box) const {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || box.empty()) return;
    Mat34 toWorld = PixelToWorld();
    b2AABB aabb;
    aabb.lowerBound = {INFINITY, INFINITY};
    aabb.upperBound = {-INFINITY, -INFINITY};
    // The box counts whole pixels with both ends included, so its far edge lies one further:
    // pixels 3 to 5 cover 3 to 6. All four corners are needed because the sprite may be turned.
    for (Vec2 corner : {Vec2{float(box.x0), float(box.y0)}, Vec2{box.x1 + 1.0f, float(box.y0)},
                        Vec2{float(box.x0), box.y1 + 1.0f}, Vec2{box.x1 + 1.0f, box.y1 + 1.0f}}) {
        Vec2 p = Apply(toWorld, corner);
        aabb.lowerBound = b2Min(aabb.lowerBound, {p.x - kWakeMargin, p.y - kWakeMargin});
        aabb.upperBound = b2Max(aabb.upperBound, {p.x + kWakeMargin, p.y + kWakeMargin});
    }
    WakeQuery query;
    world->world().QueryAABB(&query, aabb);
}

// Answers from the mask, not the colliders, so the simplified outlines have no effect on it.
// Points off the sprite are not solid.
bool DestructibleSprite::IsSolidAt(Vec2 worldPoint) const {
    Mat34 toPixels;
    if (!ready() || !Invert2D(PixelToWorld(), toPixels)) return false;
    Vec2 p = Apply(toPixels, worldPoint);
    // Floor, not a plain cast: a cast would turn -0.4 into 0 and read the first column for a point
    // outside.
    int x = int(std::floor(p.x)), y = int(std::floor(p.y));
    return x >= 0 && y >= 0 && x < width_ && y < height_ && solid_[size_t(y) * width_ + x];
}

}  // namespace engine
