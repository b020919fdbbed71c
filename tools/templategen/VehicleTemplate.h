#pragma once

#include "BlockTemplate.h"

namespace templategen {

// A vehicle template from its row of Vehicles.json: a root with the vehicle controller and
// no body, and one child per part, each a block of its own (its class, body, collider and
// the joint that holds it to the part named "Body"), drawn from the table's part presets
// with the row's own values on top.
BlockResult VehicleTemplate(const Json& row, const Tables& tables, const KindFacts& facts);

}  // namespace templategen
