/*
 * Turns two templates into a chained creature when the component starts. Read stores the
 * templates, the count, the spacing and a target that is looked up later. Start relies on those
 * values to build the segments in order, then passes the same ordered list to the tail animation.
 * References to the segments, the head and the animation stay on the component after that.
 */
#include "game/skills/nature/CreateWormBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/TailAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/frame/HelperFuction.h"

ENGINE_REGISTER_COMPONENT(CreateWormBody, "CreateWormBody")

using engine::GameObject;

void CreateWormBody::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    std::string path;
    r.Read("SegmentModel", path);
    if (!path.empty()) SegmentModel = engine::Resources::Template(path);
    path.clear();
    r.Read("HeadModel", path);
    if (!path.empty()) HeadModel = engine::Resources::Template(path);
    r.Read("SegmentsCount", SegmentsCount);
    // Only x and y come from the data. z keeps its present value, 1 by default, so an entry of [0,
    // 0] still spaces the segments along z.
    engine::Vec2 separation = SegmentSeparation.xy();
    r.Read("SegmentSeparation", separation);
    SegmentSeparation = {separation.x, separation.y, SegmentSeparation.z};
    std::string targetPath;
    r.Read("target", targetPath);
    if (!targetPath.empty())
        ctx.Defer([this, &ctx, targetPath] { target = ctx.FindByPath(targetPath); });
}

void CreateWormBody::Start() {
    // Both templates are required: with either one absent, no segment is built and no tail
    // animation is added.
    if (!SegmentModel || !HeadModel) {
        engine::Log::Error("No Tail Segment Prefab");
        return;
    }
    GetReferenceParameters();
    GameObject* builder = gameObject();
    engine::Vec3 origin = builder->position();
    GameObject* parent = builder;
    for (int i = 0; i < SegmentsCount; ++i) {
        GameObject* segment = engine::Instantiate(SegmentModel, origin, builder->rotation());
        if (!segment) return;
        segment->SetLocalScale(builder->lossyScale());
        segment->SetParent(parent);
        // Every place is measured from the builder's origin, not from the previous segment. With
        // the default separation, segments 0, 1 and 2 get offsets of 0.1, 1.1 and 2.1 along z
        // before the builder's transform is applied.
        segment->SetPosition(origin +
                             builder->TransformVector(referenceOffset * (float(i) + 0.1f)));
        neckSegments.emplace_back(segment);
        // The index doubles as sorting order, so a later segment draws over an earlier one in the
        // same layer.
        if (GameObject* sprite = HelperFuction::FindFirstChildWithName(segment, "mainSprite"))
            if (auto* renderer = sprite->GetComponent<engine::SpriteRenderer>())
                renderer->SetSortingOrder(i);
        parent = segment;
    }
    // Here parent is the last segment, or the builder itself when SegmentsCount is zero.
    GameObject* headObject = engine::Instantiate(HeadModel, parent);
    if (!headObject) return;
    headObject->SetLocalPose({0, 0, 0}, engine::Quat::Identity());
    head = headObject;

    engine::TailAnimation* tail = builder->GetComponent<engine::TailAnimation>();
    if (!tail) tail = builder->AddComponent<engine::TailAnimation>();
    std::vector<GameObject*> chain;
    for (const auto& segment : neckSegments) chain.push_back(segment.get());
    tail->SetChain(chain);
    tail->SetTarget(target.get());
    tail->SetEnabled(true);
    tail_ = tail;
}
