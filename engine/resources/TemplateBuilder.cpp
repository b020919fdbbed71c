/*
 * Builds live objects from a resolved template tree. Build creates the root, and FillObject then
 * walks down from it: it sets an object's own fields, adds its components, then creates and fills
 * its children. The contexts opened on the way carry the path root and the current object, and
 * BuildState keeps them until the walk ends and their deferred work runs. ObjectCopier calls
 * AddComponents as well, to build a copy's components again.
 */
#include "engine/resources/TemplateBuilder.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/ObjectSources.h"

namespace engine {
namespace {

// ReadObjectFields reports any key not listed here, so a new object field must be added to this
// list as well as read.
constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "layer",    "active",
                                            "position", "scale", "rotation", "components",
                                            "children", "base"};

void ReadLayer(GameObject& g, const Json& value, TemplateContext& ctx) {
    std::optional<int> layer;
    if (value.is_string()) {
        int found = Layers::NameToLayer(value.get<std::string>());
        // An unknown name leaves layer empty, so the check below reports it in the same way as a
        // number out of range.
        if (found >= 0) layer = found;
    } else {
        layer = ParseInt(value);
    }
    if (layer && *layer >= 0 && *layer < Layers::kCount)
        g.SetLayer(*layer);
    else
        ctx.Report("unknown layer " + value.dump());
}

void ReadRotation(GameObject& g, const Json& value, TemplateContext& ctx) {
    if (auto z = ParseFloat(value))
        g.SetLocalRotation(Quat::AngleZ(*z));
    else if (auto euler = value.is_array() && value.size() == 3 ? ParseVec3(value) : std::nullopt)
        g.SetLocalRotation(Quat::Euler(*euler));
    else
        ctx.Report("field 'rotation' should be [x, y, z] or a z angle, not " + value.dump());
}

void ReadObjectFields(GameObject& g, const Json& node, TemplateContext& ctx) {
    for (auto& [key, value] : node.items()) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
            ctx.Report("unknown field '" + key + "'");
    }
    const FieldReader r(node, ctx);
    std::string tag;
    // A setter runs only when its Read succeeds, so a field left out keeps what GameObject::Create
    // gave the object.
    if (r.Read("tag", tag)) g.SetTag(tag);
    if (auto it = node.find("layer"); it != node.end()) ReadLayer(g, *it, ctx);
    bool active = true;
    if (r.Read("active", active)) g.SetActive(active);
    Vec3 position;
    if (r.Read("position", position)) g.SetLocalPosition(position);
    if (auto it = node.find("rotation"); it != node.end()) ReadRotation(g, *it, ctx);
    if (auto it = node.find("scale"); it != node.end()) {
        // The 1.0f fills in a z left out: [2, 3] gives (2, 3, 1).
        if (auto scale = ParseVec3(*it, 1.0f))
            g.SetLocalScale(*scale);
        else
            ctx.Report("field 'scale' should be [x, y, z], not " + it->dump());
    }
}

// Paths in fields start at the nearest object that names a base (it is that template's root),
// else at the root of the whole tree; each such object gets a context of its own.
struct BuildState {
    const ObjectTemplate& t;
    // Held by pointer, so the references Open returns stay valid when the vector grows during the
    // walk.
    std::vector<std::unique_ptr<TemplateContext>> contexts;

    TemplateContext& Open(GameObject& root) {
        contexts.push_back(std::make_unique<TemplateContext>(&root, t.source()));
        return *contexts.back();
    }
};

// A name that is not a string falls back to the default without a message; FillObject reports it
// once a context is at hand.
GameObject* CreateObject(const Json& node, GameObject* parent) {
    std::string name = "GameObject";
    if (node.is_object())
        if (auto it = node.find("name"); it != node.end() && it->is_string())
            name = it->get<std::string>();
    return GameObject::Create(std::move(name), parent);
}

void FillObject(GameObject& g, const Json& node, BuildState& state, TemplateContext& outer) {
    // Set before the type check, so that the report below names this object. A node that is not an
    // object still leaves a bare object in the tree.
    outer.SetCurrent(&g);
    if (!node.is_object()) {
        outer.Report("an object should be a JSON object, not " + node.dump());
        return;
    }
    // The tree's root is left out because Build has already opened its context. A child with a
    // base gets a new one, so paths in its fields, and in those of its children, start at that
    // child.
    TemplateContext& ctx = node.contains("base") && &g != outer.root() ? state.Open(g) : outer;
    ctx.SetCurrent(&g);
    if (auto it = node.find("name"); it != node.end() && !it->is_string())
        ctx.Report("field 'name' should be a string, not " + it->dump());
    // The node pointer leads into the template's tree, which the shared data in the same record
    // keeps alive.
    ObjectSources::Record(g, {state.t.data(), &node, Ref<GameObject>(ctx.root())});
    ReadObjectFields(g, node, ctx);
    TemplateBuilder::AddComponents(g, node, ctx);

    auto children = node.find("children");
    if (children == node.end()) return;
    if (!children->is_array()) {
        ctx.SetCurrent(&g);
        ctx.Report("field 'children' should be a list, not " + children->dump());
        return;
    }
    // Each child is filled to the bottom before its next sibling is created, so a field naming a
    // later sibling cannot be resolved during the walk.
    for (const Json& child : *children) FillObject(*CreateObject(child, &g), child, state, ctx);
}

}  // namespace

void TemplateBuilder::AddComponents(GameObject& object, const Json& node, TemplateContext& ctx) {
    auto list = node.find("components");
    if (list == node.end()) return;
    if (!list->is_array()) {
        ctx.Report("field 'components' should be a list, not " + list->dump());
        return;
    }
    for (const Json& fields : *list) {
        ctx.SetCurrent(&object);
        auto type = fields.is_object() ? fields.find("type") : fields.end();
        if (!fields.is_object() || type == fields.end() || !type->is_string()) {
            ctx.Report("a component should be an object with a \"type\", not " + fields.dump());
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const ComponentType* registered = ComponentRegistry::Find(typeName);
        if (!registered) {
            ctx.Report("unknown component type '" + typeName + "'");
            continue;
        }
        // The component is added before its fields are read. If read throws, it stays on the
        // object with whatever was set by then, and the loop goes on to the next one.
        Component* component = registered->add(object);
        ctx.SetComponent(typeName);
        try {
            registered->read(*component, fields, ctx);
        } catch (const std::exception& e) {
            // The read had the context in its hands, so both are set again to make the report name
            // this object and component.
            ctx.SetCurrent(&object);
            ctx.SetComponent(typeName);
            ctx.Report(e.what());
        }
        ctx.SetCurrent(&object);
    }
}

GameObject* TemplateBuilder::Build(const ObjectTemplate& t, GameObject* parent) {
    GameObject* root = CreateObject(t.tree(), parent);
    BuildState state{t, {}};
    FillObject(*root, t.tree(), state, state.Open(*root));
    // Runs after the whole tree exists, so a path from the first child to the last finds its
    // object.
    for (auto& ctx : state.contexts) ctx->RunDeferred();
    return root;
}

}  // namespace engine
