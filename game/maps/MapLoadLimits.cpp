/*
 * Counts blocks as they are offered and refuses those over the total or over their cell's share,
 * so earlier records win. Report sums up the refusals in at most two log lines.
 */
#include "game/maps/MapLoadLimits.h"

#include <cmath>

#include "engine/core/Log.h"

bool MapLoadLimits::Admit(const JsonBlock& block) {
    if (admitted_ >= kMaxBlocks) {
        ++overCount_;
        return false;
    }
    // floor keeps cells equal in size across zero: x = -0.3 falls in cell -1 and 0.3 in cell 0,
    // where truncation would merge them.
    std::pair<long, long> spot{std::lround(std::floor(block.pos.x / kSpotSize)),
                               std::lround(std::floor(block.pos.y / kSpotSize))};
    int& onSpot = perSpot_[spot];
    if (onSpot >= kMaxBlocksPerSpot) {
        ++overSpot_;
        return false;
    }
    ++onSpot;
    ++admitted_;
    return true;
}

void MapLoadLimits::Report() const {
    if (overCount_ > 0)
        engine::Log::Error(source_ + ": " + std::to_string(overCount_) + " blocks past the first " +
                           std::to_string(kMaxBlocks) + " left out; a map holds at most that many");
    if (overSpot_ > 0)
        engine::Log::Error(source_ + ": " + std::to_string(overSpot_) +
                           " blocks left out where more than " + std::to_string(kMaxBlocksPerSpot) +
                           " were piled on one spot");
}
