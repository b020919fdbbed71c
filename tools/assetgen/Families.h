#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

// A family is one drawing of several sprites repainted by each of its members, such as
// the limbs of a person in several outfits:
//
//   {"folder": "Texture/People",
//    "parts": [{"name": "Head", "size": [40, 46], "layers": [... "$skin" ...]}, ...],
//    "members": [{"name": "Skin01", "vars": {"skin": "#e0ac69", "hair": [...]}}, ...]}
//
// Each member gives every part as the sprite "<folder>/<member>/<part>", with each string
// "$name" replaced by the member's value of that name, and each list element "...$name"
// replaced by the elements of a list value. So every member has the same sprites at the
// same sizes, in the same order. "mirror": true turns every sprite of the family left to
// right, so one drawing serves either way the family faces. `where` names the family list in
// messages.
nlohmann::json expandFamilies(const nlohmann::json& families, const std::string& where);

}  // namespace assetgen
