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

// A vehicle that drives off by itself from where it stands on the street: the template's
// kind ("Blocks/PoliceCar") and where its root is placed.
struct Driver {
    std::string base;
    double x = 0, y = 0;
};

// Everything the crowd template holds besides its free people.
struct CrowdExtras {
    // The stretches the people were planned over, by which upstairs people share cages.
    std::vector<Stretch> stretches;
    std::vector<Seat> seats;
    std::vector<Driver> drivers;
    CageShape cage;
};

// The crowd template: a root at the origin whose children are instances of `base`, each root
// placed `feetBelowRoot` above its floor, one a line; people upstairs are held by a cage per
// stretch ("Human/HumanCage"), every seat is a seated person ("Human/HumanInChair") at the
// foot of its chair, and every driver a vehicle marked as moving.
std::string CrowdTemplate(const std::string& name, const std::string& base,
                          const std::vector<Person>& people, double feetBelowRoot,
                          const CrowdExtras& extras = {});

}  // namespace peoplegen
