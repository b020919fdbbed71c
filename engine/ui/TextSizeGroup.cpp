/*
 * Finds one pixel size for a set of labels by taking the smallest size that its shown members
 * need. Each label asks through SharedSize while it is being drawn, and the group asks the members
 * for their NaturalSize in turn. The member list is rebuilt when the object tree's version moves
 * on.
 */
#include "engine/ui/TextSizeGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextSizeGroup, "TextSizeGroup")

void TextSizeGroup::Read(const Json& fields, TemplateContext& ctx) {
    FieldReader(fields, ctx).Read("members", memberNames_);
}

void TextSizeGroup::GatherMembers() {
    members_.clear();
    auto add = [&](GameObject& root) {
        for (Text* text : root.GetComponentsInChildren<Text>(true)) members_.emplace_back(text);
    };
    if (memberNames_.empty()) return add(*gameObject());
    // Names are matched against direct children only, but labels at any depth below a match join.
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        if (std::find(memberNames_.begin(), memberNames_.end(), child->name()) !=
            memberNames_.end())
            add(*child);
    }
}

int TextSizeGroup::SharedSize(const Text& label, const UiDrawContext& ctx, int limit) {
    // Members are gathered again only when the object tree has changed.
    if (membersVersion_ != GameObject::structureVersion()) {
        membersVersion_ = GameObject::structureVersion();
        GatherMembers();
    }
    // A label under an unnamed child still finds this group as its ancestor, and keeps its own
    // size here.
    if (std::none_of(members_.begin(), members_.end(),
                     [&](const Ref<Text>& m) { return m.get() == &label; }))
        return limit;
    // A size of 0 means nothing is drawn and is skipped: limit 40 with members at 40, 32 and 0
    // gives 32.
    for (const Ref<Text>& text : members_)
        if (text && text->gameObject()->activeInHierarchy())
            if (int size = text->NaturalSize(ctx); size > 0) limit = std::min(limit, size);
    return limit;
}

}  // namespace engine
