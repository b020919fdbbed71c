#pragma once

#include <string>

#include "Tables.h"

namespace templategen {

// A debris template from its row of Debris.json, for the piece at resource path `path`: the
// piece's component, its sprite, a light dynamic body, a box collider and the "duskTrail"
// dust effect with its emission off.
Json DebrisTemplate(const Json& row, const Tables& tables, const std::string& path);

}  // namespace templategen
