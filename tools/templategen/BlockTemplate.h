#pragma once

#include <optional>
#include <string>

#include "Tables.h"

namespace templategen {

// What the block catalogue says about a kind, which its template must agree with.
struct KindFacts {
    std::string name;
    bool hasDebrisLists = false;
    std::optional<bool> spreadsFire;
    bool carriesVines = false;
};

// The numbers a block template ends up with, for review.
struct BlockValues {
    std::string kind, layer;
    engine::Vec2 size;
    double mass = 0, maxHealth = 0, factor = 0;
    std::optional<double> breakForce, breakTorque;
    int debris = 0;
    // A vehicle's root holds only its parts.
    bool vehicle = false;
};

struct BlockResult {
    Json tree;
    BlockValues values;
};

// A block template from its row of Blocks.json: the block component (the row's "class", with
// its "fields"), a body that starts asleep, a collider of the sprite's shape, the weld where
// the kind has one, and the children the block code looks up by name.
BlockResult BlockTemplate(const Json& row, const Tables& tables, const KindFacts& facts);

}  // namespace templategen
