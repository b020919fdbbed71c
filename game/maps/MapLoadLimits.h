#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "game/maps/JsonBlock.h"

// Keeps a map within what the physics steps in a frame. Blocks piled on one spot overlap each
// other and cost the contact solver the square of their number (128 on each of 36 spots took
// 46 ms a frame, 64 took 11 ms, 32 under 1 ms); spread blocks cost little each (9,936 blocks,
// eight of the largest town side by side, took 1.9 ms) but memory and load time grow with them.
// The built-in towns have at most 1,242 blocks and one block per spot.
class MapLoadLimits {
public:
    static constexpr size_t kMaxBlocks = 5000;
    static constexpr int kMaxBlocksPerSpot = 8;
    // A spot is a square cell of this side, in world units.
    static constexpr float kSpotSize = 0.5f;

    explicit MapLoadLimits(std::string_view source) : source_(source) {}

    // Whether the block still fits; counts it when it does, and the ones left out otherwise.
    bool Admit(const JsonBlock& block);
    // Logs how many blocks were left out and why; nothing when none were.
    void Report() const;

private:
    std::string source_;
    size_t admitted_ = 0;
    size_t overCount_ = 0;
    size_t overSpot_ = 0;
    std::map<std::pair<long, long>, int> perSpot_;
};
