#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class Text;
struct UiDrawContext;

// The labels below this object, or below the children it names, are drawn at one size: the
// largest at which each of them fits its own box, so a row of buttons reads as one row however
// long its captions are.
class TextSizeGroup : public Component {
public:
    const char* TypeName() const override { return "TextSizeGroup"; }
    // Fields: "members" (names of the children whose labels share the size; all when absent).
    void Read(const Json& fields, TemplateContext& ctx);

    // The size to draw `label` at: `limit` unless it is a member and a shown member needs less.
    int SharedSize(const Text& label, const UiDrawContext& ctx, int limit);

private:
    void GatherMembers();

    std::vector<std::string> memberNames_;
    std::vector<Ref<Text>> members_;
    uint64_t membersVersion_ = ~uint64_t{0};
};

}  // namespace engine
