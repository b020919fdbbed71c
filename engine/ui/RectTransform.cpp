/*
 * Turns anchors, pivot, size and anchored position into the object's local position, and takes
 * outside writes to that position back in. The setters keep one order: mark the layout dirty,
 * absorb an outside move, change the value, write the position, then sync the children if the
 * rectangle may have changed. `writtenLocal_` links the two directions, since a local position
 * that differs from it was written elsewhere. Until `placed_` is set, the stored values win over
 * whatever the transform holds.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform, "RectTransform")

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("anchorMin", anchorMin_);
    r.Read("anchorMax", anchorMax_);
    r.Read("pivot", pivot_);
    r.Read("sizeDelta", sizeDelta_);
    Vec2 offsetMinField = offsetMin(), offsetMaxField = offsetMax();
    r.Read("anchoredPosition", anchoredPosition_);
    // Offsets describe the same placement as position and size; given, they win.
    if (r.Read("offsetMin", offsetMinField)) SetOffsetMin(offsetMinField);
    if (r.Read("offsetMax", offsetMaxField)) SetOffsetMax(offsetMaxField);
    // The template's own placement fields may be applied after ours: ours hold.
    Vec2 keep = anchoredPosition_;
    ctx.Defer([this, keep] {
        anchoredPosition_ = keep;
        ApplyPosition();
    });
}

void RectTransform::Awake() {
    // A setter or the deferred step of Read may have placed the element already; placing it again
    // here would overwrite a move made since.
    if (!placed_) ApplyPosition();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject()->parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::rect() const {
    // The parent's size is worked out afresh up the chain, and without a parent rectangle the size
    // is `sizeDelta_` alone. With anchors 0 and 1 in a parent 400 wide, a `sizeDelta_` of -20
    // gives a width of 380.
    Vec2 parentSize = parentRect() ? parentRect()->size() : Vec2{};
    Vec2 span{(anchorMax_.x - anchorMin_.x) * parentSize.x,
              (anchorMax_.y - anchorMin_.y) * parentSize.y};
    Vec2 size = span + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    if (!parent) return {};
    UiRect pr = parent->rect();
    // The pivot picks the point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give 0.4
    // of the parent's width.
    Vec2 ref{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
             anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + ref.x * pr.width, pr.y + ref.y * pr.height};
}

// Has to run before an anchor or pivot changes: the move is measured from the current reference
// point, and a later call would mix the shift of that point into the position. Const getters call
// it too, which is why the fields it writes are mutable.
void RectTransform::TakeExternalMove() const {
    // Until first placed, the kept values are the truth.
    if (!placed_) return;
    Vec2 local = gameObject()->localPosition().xy();
    if (local == writtenLocal_) return;
    anchoredPosition_ = local - AnchorReference();
    writtenLocal_ = local;
}

void RectTransform::ApplyPosition() {
    Vec2 target = AnchorReference() + anchoredPosition_;
    Vec3 local = gameObject()->localPosition();
    if (local.x != target.x || local.y != target.y)
        gameObject()->SetLocalPosition({target, local.z});
    writtenLocal_ = target;
    placed_ = true;
}

void RectTransform::SyncChildren() {
    // Direct children only, matching parentRect(): an object without a RectTransform in between
    // ends the walk.
    GameObject* g = gameObject();
    for (size_t i = 0; i < g->childCount(); ++i)
        if (auto* child = g->GetChild(i)->GetComponent<RectTransform>()) child->SyncTree();
}

void RectTransform::Sync() {
    // Absorbing comes first, because ApplyPosition alone would overwrite an outside move with the
    // old placement.
    TakeExternalMove();
    ApplyPosition();
}

void RectTransform::SyncTree() {
    Sync();
    SyncChildren();
}

Vec2 RectTransform::anchoredPosition() const {
    TakeExternalMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    MarkLayoutDirty();
    TakeExternalMove();
    anchoredPosition_ = v;
    // The rectangle keeps its size and pivot, so the children's local positions still hold and
    // need no sync.
    ApplyPosition();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    MarkLayoutDirty();
    TakeExternalMove();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyPosition();
    SyncChildren();
}

void RectTransform::SetPivot(Vec2 v) {
    MarkLayoutDirty();
    TakeExternalMove();
    pivot_ = v;
    ApplyPosition();
    SyncChildren();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    MarkLayoutDirty();
    TakeExternalMove();
    sizeDelta_ = v;
    ApplyPosition();
    SyncChildren();
}

Vec2 RectTransform::offsetMin() const {
    Vec2 p = anchoredPosition();
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1 - pivot_.x), p.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    MarkLayoutDirty();
    // Calling offsetMin() also absorbs an outside move before the fields change. The opposite
    // corner stays put: with pivot 0.5, size 100 and position 0, going from -50 to -30 gives size
    // 80 and position 10, so offsetMax is still 50.
    Vec2 change = v - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vec2{change.x * (1 - pivot_.x), change.y * (1 - pivot_.y)};
    ApplyPosition();
    SyncChildren();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    MarkLayoutDirty();
    Vec2 change = v - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vec2{change.x * pivot_.x, change.y * pivot_.y};
    ApplyPosition();
    SyncChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = parentRect() ? parentRect()->size() : Vec2{};
    Vec2 d = sizeDelta_;
    // Solves the size formula of rect() for `sizeDelta_`: a width of 300 with anchors spanning
    // half of a 400 wide parent needs 100.
    if (axis == Axis::Horizontal)
        d.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        d.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    UiRect r = rect();
    const Mat34& m = gameObject()->LocalToWorld();
    return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.max().x, r.y, 0}),
            m.MultiplyPoint({r.max().x, r.max().y, 0}), m.MultiplyPoint({r.x, r.max().y, 0})};
}

UiRect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    Vec2 lo = c[0].xy(), hi = c[0].xy();
    for (const Vec3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::MinMax(lo, hi);
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    return gameObject()->InverseTransformPoint({world, gameObject()->position().z}).xy();
}

}  // namespace engine
