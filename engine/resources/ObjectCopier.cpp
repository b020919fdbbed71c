/*
 * Copies a live object tree in two passes. CopyObject walks the tree depth first, creates each
 * copy and builds its components again from the recorded template node. Finish then runs the
 * contexts' deferred work and records a source for each rebuilt copy. The map from original to
 * copy joins the passes, so Finish must come after the whole walk.
 */
#include "engine/resources/ObjectCopier.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ObjectSources.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {
namespace {

class CopyState {
public:
    explicit CopyState(GameObject& liveRoot) : liveRoot_(liveRoot) {}

    GameObject* CopyObject(GameObject& live, GameObject* parent) {
        // Listed before the copy is created, since the copy may be placed under this very object.
        // When A is copied under its own child B, the walk later reaches B and finds the new copy
        // there; made_ keeps it out, so the recursion ends.
        std::vector<GameObject*> children;
        for (size_t i = 0; i < live.childCount(); ++i)
            if (!made_.contains(live.GetChild(i))) children.push_back(live.GetChild(i));
        GameObject* copy = GameObject::Create(live.name(), parent);
        copies_[&live] = copy;
        made_.insert(copy);
        copy->SetTag(live.tag());
        copy->SetLayer(live.layer());
        copy->SetActive(live.activeSelf());
        copy->SetLocalPose(live.localPosition(), live.localRotation());
        copy->SetLocalScale(live.localScale());
        if (const ObjectSource* source = ObjectSources::Find(live)) {
            TemplateContext& ctx = ContextFor(*source, *copy);
            ctx.SetCurrent(copy);
            TemplateBuilder::AddComponents(*copy, *source->node, ctx);
            recorded_.push_back({copy, *source});
        } else if (!live.components().empty()) {
            Log::Warning("copy of '" + live.name() +
                         "': it was made in code, so its components are not copied");
        }
        for (GameObject* child : children) CopyObject(*child, copy);
        return copy;
    }

    // References resolve once every copy exists; then the copies get records of their own.
    void Finish() {
        for (auto& [original, ctx] : contexts_) ctx->RunDeferred();
        for (auto& [copy, source] : recorded_) {
            // A template root outside the copied tree has no copy and stays as it is, so a copied
            // part of a template keeps the original path start.
            source.templateRoot = Mapped(source.templateRoot.get());
            ObjectSources::Record(*copy, std::move(source));
        }
    }

private:
    GameObject* Mapped(GameObject* original) const {
        auto it = copies_.find(original);
        return it != copies_.end() ? it->second : original;
    }

    TemplateContext& ContextFor(const ObjectSource& source, GameObject& copy) {
        GameObject* original = source.templateRoot.get();
        // Objects that share a template root share one context.
        auto& ctx = contexts_[original];
        if (!ctx) {
            GameObject* root = copies_[&liveRoot_];
            ctx = std::make_unique<TemplateContext>(root ? root : &copy, source.data->source);
            // The path is looked up in the live tree, from the original template root, and the
            // result is then swapped for its copy. An object outside the copied tree is returned
            // itself.
            ctx->SetPathResolver([this, from = source.templateRoot](std::string_view path) {
                GameObject* found = TemplateContext::FindPath(from.get(), path);
                return found ? Mapped(found) : nullptr;
            });
        }
        return *ctx;
    }

    GameObject& liveRoot_;
    std::unordered_map<GameObject*, GameObject*> copies_;
    // Copies placed inside the live tree must not be copied in turn.
    std::unordered_set<GameObject*> made_;
    std::map<GameObject*, std::unique_ptr<TemplateContext>> contexts_;
    std::vector<std::pair<GameObject*, ObjectSource>> recorded_;
};

}  // namespace

GameObject* ObjectCopier::Copy(GameObject& live, GameObject* parent) {
    CopyState state(live);
    GameObject* copy = state.CopyObject(live, parent);
    state.Finish();
    return copy;
}

}  // namespace engine
