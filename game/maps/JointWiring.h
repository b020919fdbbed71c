#pragma once

#include <string_view>
#include <vector>

#include "game/maps/MapBlockBuilder.h"

namespace engine {
class Rigidbody2D;
}

// Ties each created block's own fixed joint to the block its record names, after every block
// of the file exists. Break values and the connected anchor stay as the template made them.
class JointWiring {
public:
    // The first block (in record order) whose name is the record's "connectedRbName" lends
    // its body, and the joint's anchor becomes the record's "connectedAnchor". A joint that
    // finds no block keeps the template's connection, or, given a `fallback` (the ground's
    // body in the game), holds on to that. An empty name, the block's own name and a block
    // without a body find nothing. An anchor beyond the block's reach is logged (naming
    // `source`) and its link ignored: a weld that far out tears the physics apart.
    static void Wire(const std::vector<CreatedBlock>& blocks, engine::Rigidbody2D* fallback,
                     std::string_view source);

    // How far from a block's origin its welds may reach, in world units: to its farthest drawn
    // corner, at least this far (a block drawn small, or not at all), and then the slack.
    static constexpr float kSmallestReach = 4;
    static constexpr float kAnchorSlack = 1;
};
