#pragma once

#include <memory>
#include <string>

#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Templates and the roots of scene files are JSON object trees:
//
//   {"name": "BrickWall", "tag": "ground", "layer": "building1" or 8, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or a z angle,
//    "scale": [x, y, z],
//    "components": [{"type": "Registered Name", ...its fields}],
//    "children": [ ...objects of the same form ],
//    "base": "Path/Of/Base/Template"}
//
// Every key is optional: a template's root is named after its file, other objects
// "GameObject"; tag "Untagged", layer 0, active, at the origin, unrotated, scale 1; position
// and scale may leave out z. Placement is local to the parent.
//
// "base", on any object, starts from that template's tree and overrides it field by field:
// plain fields replace the base's; the n-th component of a type merges its fields into the
// n-th component of that type in the base, other components are appended; children are
// matched by name and merged the same way, other children are appended.
//
// A field that names another object by path ("Lid/Handle") starts from the nearest object
// that names a base, else from the root: a base's own paths keep working wherever it is used.
//
// Unknown keys, unknown component types and bad fields are logged, naming the template and
// the object, and skipped.
class ObjectTemplate {
public:
    struct Data {
        Json tree;
        std::string source;
    };

    ObjectTemplate() = default;
    // Merges every base named in `tree`; `source` names the template in log lines.
    static ObjectTemplate FromJson(const Json& tree, std::string source);

    explicit operator bool() const { return data_ != nullptr; }
    const Json& tree() const { return data_->tree; }
    const std::string& source() const { return data_->source; }
    // Shared with every object built from it, so that a live copy can be rebuilt.
    const std::shared_ptr<const Data>& data() const { return data_; }

private:
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
