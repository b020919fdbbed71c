#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Typed reads of template fields, for components' Read(fields, ctx). A missing key leaves the
// value as it is (the component's default); so does a value of the wrong shape, which is
// also reported through ctx. Each returns true when it stored a value.
//
// Shapes: numbers must be finite; an int is a whole JSON number; vectors are [x, y(, z)] or
// {"x":…, "y":…(, "z":…)}; colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0–1.
bool ReadField(const Json& fields, std::string_view key, bool* out, TemplateContext& ctx);
bool ReadField(const Json& fields, std::string_view key, int* out, TemplateContext& ctx);
bool ReadField(const Json& fields, std::string_view key, float* out, TemplateContext& ctx);
bool ReadField(const Json& fields, std::string_view key, std::string* out, TemplateContext& ctx);
bool ReadField(const Json& fields, std::string_view key, Vec2* out, TemplateContext& ctx);
bool ReadField(const Json& fields, std::string_view key, Vec3* out, TemplateContext& ctx);
bool ReadField(const Json& fields, std::string_view key, Color* out, TemplateContext& ctx);

// A layer mask written as a list of layer names. Names that are not layers are reported and
// left out; a value that is not a list is reported and leaves *out as it is.
bool ReadLayerMask(const Json& fields, std::string_view key, int* out, TemplateContext& ctx);

// A field that names another object of the same template by its path ("Child/Grandchild",
// "" for the root). It is resolved once the whole tree exists, before any lifecycle call; a
// path that finds nothing is reported and leaves *out empty.
void ReadReference(const Json& fields, std::string_view key, Ref<GameObject>* out,
                   TemplateContext& ctx);

std::optional<int> ParseInt(const Json& value);
std::optional<float> ParseFloat(const Json& value);
// A missing z reads as `defaultZ`.
std::optional<Vec3> ParseVec3(const Json& value, float defaultZ = 0);
std::optional<Vec2> ParseVec2(const Json& value);
std::optional<Color> ParseColor(const Json& value);

}  // namespace engine
