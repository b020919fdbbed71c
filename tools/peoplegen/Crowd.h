#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StandingRoom.h"

namespace peoplegen {

struct Person {
    double x = 0, floorY = 0;
    bool upstairs = false;
    bool dontWalk = false, flipInStart = false;
};

struct CrowdRules {
    int fewest = 5, most = 40;
    // One person for so much free floor.
    double floorPerPerson = 4;
    // People on one stretch stand at least this far apart.
    double spacing = 1.4;
    // Of the crowd, upstairs as far as the rooms have space.
    double upstairsShare = 0.3;
    double dontWalkShare = 0.25, flipShare = 0.4;
    // Free floor a walker has ahead of it when it sets off.
    double walkOff = 3;
};

// People spread over the stretches, the same for the same seed. Those on a stretch too short
// to walk along stand still; every crowd of two or more has someone who stands still and
// someone who starts turned round.
std::vector<Person> PlanCrowd(const std::vector<Stretch>& stretches, const CrowdRules& rules,
                              uint32_t seed);

// The crowd template: a root at the origin whose children are instances of `base`, each root
// placed `feetBelowRoot` above its floor, one person a line.
std::string CrowdTemplate(const std::string& name, const std::string& base,
                          const std::vector<Person>& people, double feetBelowRoot);

}  // namespace peoplegen
