/*
 * Logs refusals as errors up to the twentieth, then stays silent until ResetLog clears the count.
 */
#include "engine/core/WorldLimits.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kLoggedRefusals = 20;
int refused = 0;

}  // namespace

void WorldLimits::Refuse(std::string_view what, std::string_view who) {
    ++refused;
    if (refused > kLoggedRefusals) return;
    std::string line = "refused " + std::string(what) + " of '" + std::string(who) +
                       "': not finite or beyond the world's reach";
    // The last line written announces the silence, so the fault does not seem to have stopped.
    if (refused == kLoggedRefusals) line += " (further refusals are not logged)";
    Log::Error(line);
}

void WorldLimits::ResetLog() {
    refused = 0;
}

}  // namespace engine
