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
    // The stretch the person stands on, of those the crowd was planned over.
    int stretch = -1;
};

// Someone seated on a chair of the map: the chair's x, the floor under it, and which way the
// chair is drawn (1 as its picture, -1 mirrored).
struct Seat {
    double x = 0, floorY = 0;
    double facing = 1;
};

// How the crowd template holds its people upstairs: each upstairs stretch with people on it
// is a cage whose wall stands `sideRoom` beyond where a person may stand, so that they pace
// along their floor and never walk off it or out through a wall.
struct CageShape {
    double sideRoom = 0.35;
    double wallHeight = 3;
    // The wall's floor lies this far inside the floor's blocks, which it finds that way.
    double floorSink = 0.1;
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
// placed `feetBelowRoot` above its floor, one person a line; people upstairs are held by a
// cage per stretch ("Human/HumanCage"), and every seat is a seated person
// ("Human/HumanInChair") at the foot of its chair.
std::string CrowdTemplate(const std::string& name, const std::string& base,
                          const std::vector<Person>& people, double feetBelowRoot,
                          const std::vector<Stretch>& stretches = {},
                          const std::vector<Seat>& seats = {}, const CageShape& cage = {});

}  // namespace peoplegen
