/*
 * Tests the two steps that fill a map with people, and the template written from them.
 * FreeStretches turns solid blocks into lengths of floor where a person fits, PlanCrowd places
 * people on such stretches from a seed, and CrowdTemplate writes the people as JSON. Each step is
 * tested on its own with hand-made input, so a failure points at one step. Positions are mostly
 * compared with a small tolerance, while floor heights and repeated runs must match exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Crowd.h"
#include "StandingRoom.h"

using namespace peoplegen;

namespace {

constexpr int kBuilding = 1, kFurniture = 2;
// The upper floor is 4.48 above the ground. With slabs 0.3 thick, 4.18 stays clear below, more
// than the 2.52 a person needs.
constexpr double kGround = -27.48, kFloor = -23;

RoomRules Rules() {
    RoomRules r;
    r.halfWidth = 0.22;
    r.height = 2.52;
    r.walkLength = 2;
    // Layers are bit masks: furniture blocks people but does not count as floor, so a table top
    // yields no stretch of its own.
    r.floorLayers = 1u << kBuilding;
    r.obstacleLayers = (1u << kBuilding) | (1u << kFurniture);
    return r;
}

Solid Block(double x0, double y0, double x1, double y1, int layer = kBuilding, bool flat = true) {
    return {{x0, y0, x1, y1}, layer, flat};
}

// An upper room 8 wide on two stilts: slabs edge to edge, a wall at each end, a ceiling 4 up.
std::vector<Solid> Room() {
    // The cases below change solids by index, so keep this order: 0 and 1 are the stilts, 2 and 3
    // the floor slabs, 4 and 5 the walls, 6 the ceiling.
    return {Block(-0.3, kGround, 0, kFloor - 0.3),     Block(8, kGround, 8.3, kFloor - 0.3),
            Block(-0.3, kFloor - 0.3, 4, kFloor),      Block(4, kFloor - 0.3, 8.3, kFloor),
            Block(-0.3, kFloor, 0, kFloor + 4),        Block(8, kFloor, 8.3, kFloor + 4),
            Block(-0.3, kFloor + 4, 8.3, kFloor + 4.3)};
}

std::vector<Stretch> Upstairs(const std::vector<Solid>& solids) {
    std::vector<Stretch> up;
    for (const Stretch& s : FreeStretches(solids, Rules()))
        if (!s.street) up.push_back(s);
    return up;
}

struct RoomCase {
    const char* name;
    // Edits a fresh copy of the room before the search. A table from 3 to 5, for example, splits
    // the floor at 3 - 0.32 = 2.68 and 5 + 0.32 = 5.32.
    std::function<void(std::vector<Solid>&)> change;
    std::vector<std::pair<double, double>> stretches;  // x0, x1 of each upstairs stretch
    // Runs parallel to stretches and needs the same length. The cupboard leaves 0.32 to 1.28,
    // which is 0.96 long and below the walk length of 2, so its entry is false.
    std::vector<bool> roomy;
};

class RoomTest : public ::testing::TestWithParam<RoomCase> {};

}  // namespace

TEST_P(RoomTest, UpstairsStretchesAreTheClearFloorBetweenWalls) {
    std::vector<Solid> solids = Room();
    GetParam().change(solids);
    std::vector<Stretch> up = Upstairs(solids);
    // Stops here on a wrong count, since the loop indexes the expected lists by the position of
    // the found stretch.
    ASSERT_EQ(up.size(), GetParam().stretches.size());
    for (size_t i = 0; i < up.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(up[i].y, kFloor);
        EXPECT_NEAR(up[i].x0, GetParam().stretches[i].first, 0.1);
        EXPECT_NEAR(up[i].x1, GetParam().stretches[i].second, 0.1);
        EXPECT_EQ(up[i].roomy, GetParam().roomy[i]);
    }
}

// Clear of a wall means the person's half width and some side room from it: 0.32.
INSTANTIATE_TEST_SUITE_P(
    Peoplegen, RoomTest,
    ::testing::Values(
        RoomCase{"EmptyRoom", [](auto&) {}, {{0.32, 7.68}}, {true}},
        RoomCase{"NoRightWall", [](auto& s) { s.erase(s.begin() + 5); }, {}, {}},
        RoomCase{"TableInTheMiddle",
                 [](auto& s) { s.push_back(Block(3, kFloor, 5, kFloor + 1, kFurniture)); },
                 {{0.32, 2.68}, {5.32, 7.68}},
                 {true, true}},
        RoomCase{"CupboardLeavesAGapTooShortToWalk",
                 [](auto& s) { s.push_back(Block(1.6, kFloor, 8, kFloor + 2, kFurniture)); },
                 {{0.32, 1.28}},
                 {false}},
        RoomCase{
            "LowCeiling",
            [](auto& s) { s.push_back(Block(-0.3, kFloor + 2.7, 8.3, kFloor + 3, kBuilding)); },
            {},
            {}},
        RoomCase{"LampOverOneEnd",
                 [](auto& s) { s.push_back(Block(6, kFloor + 2.6, 7, kFloor + 4, kFurniture)); },
                 {{0.32, 5.68}},
                 {true}},
        RoomCase{"SlopeIsNoFloor", [](auto& s) { s[2].flatTop = s[3].flatTop = false; }, {}, {}}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

TEST(Peoplegen, StreetRunsAlongTheGroundBetweenTheOutermostBlocksAroundWhatStandsOnIt) {
    std::vector<Stretch> street;
    for (const Stretch& s : FreeStretches(Room(), Rules()))
        if (s.street) street.push_back(s);
    // The stilts stand on the ground at both ends; under the room there is head room.
    ASSERT_EQ(street.size(), 1u);
    EXPECT_DOUBLE_EQ(street[0].y, kGround);
    // The stilts' inner faces are at 0 and 8, and the clearance of 0.32 applies to them as it does
    // to walls upstairs.
    EXPECT_NEAR(street[0].x0, 0.32, 0.1);
    EXPECT_NEAR(street[0].x1, 7.68, 0.1);
}

TEST(Peoplegen, CrowdIsSpreadKeepsItsDistanceAndIsTheSameForTheSameSeed) {
    // The fields are height, left end, right end, street and roomy. The lengths 200, 8 and 1 add
    // up to 209, which at one person per 4 units would be 52, so the limit of 40 decides.
    std::vector<Stretch> stretches = {{kGround, -100, 100, true, true},
                                      {kFloor, 0, 8, false, true},
                                      {kFloor + 4.3, 2, 3, false, false}};  // a landing
    CrowdRules rules;
    std::vector<Person> people = PlanCrowd(stretches, rules, 7);
    EXPECT_EQ(people.size(), 40u) << "one for every 4 units of floor, at most 40";
    int upstairs = 0, still = 0, turned = 0;
    for (size_t i = 0; i < people.size(); ++i) {
        const Person& p = people[i];
        upstairs += p.upstairs;
        still += p.dontWalk;
        turned += p.flipInStart;
        // Exact comparison works because the height comes from the same expression as the
        // landing's stretch.
        if (p.floorY == kFloor + 4.3) {
            EXPECT_TRUE(p.dontWalk) << "no room to walk up there";
        }
        for (size_t j = 0; j < i; ++j)
            if (people[j].floorY == p.floorY) {
                // Only people on the same floor are compared, as those on different floors may
                // share an x. The slack of 0.011 is enough for two positions each rounded to
                // hundredths.
                EXPECT_GE(std::fabs(people[j].x - p.x), rules.spacing - 0.011);
            }
    }
    // Every spot upstairs is taken: the room holds 5 or 6, the landing 1, fewer than 30 %.
    EXPECT_GE(upstairs, 6);
    EXPECT_LE(upstairs, 7);
    EXPECT_GT(still, 0);
    EXPECT_GT(turned, 0);

    // Equal input and seed must give the same people in the same order, down to the last bit of x.
    std::vector<Person> again = PlanCrowd(stretches, rules, 7);
    ASSERT_EQ(again.size(), people.size());
    for (size_t i = 0; i < people.size(); ++i) EXPECT_EQ(again[i].x, people[i].x);
}

// A walker sets off left unless turned: near the left end of its stretch it starts turned,
// near the right end it does not, whatever the draw.
TEST(Peoplegen, WalkersSetOffTowardsTheFreeFloor) {
    CrowdRules rules;
    // With no share of people standing still by choice, nearly every person drawn can be checked
    // as a walker.
    rules.dontWalkShare = 0;
    // Several seeds are tried because a single draw could turn the walkers the right way by luck.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        for (const Person& p : PlanCrowd({{kGround, 0, 20, true, true}}, rules, seed)) {
            if (p.dontWalk) continue;
            // The stretch runs from 0 to 20, so x is itself the distance to the left end and 20 -
            // x the distance to the right one.
            if (p.x < rules.walkOff) {
                EXPECT_TRUE(p.flipInStart) << p.x;
            }
            if (p.x > 20 - rules.walkOff) {
                EXPECT_FALSE(p.flipInStart) << p.x;
            }
        }
    }
}

TEST(Peoplegen, SmallTownStillGetsFivePeopleWhereThereIsRoomForThem) {
    CrowdRules rules;
    // One person per 4 units would give only 2 here, so 5 shows the lower limit at work. On a
    // single unit of floor the spacing wins over that limit.
    EXPECT_EQ(PlanCrowd({{kGround, 0, 8, true, true}}, rules, 1).size(), 5u);
    EXPECT_EQ(PlanCrowd({{kGround, 0, 1, true, true}}, rules, 1).size(), 1u)
        << "never closer than the spacing";
}

TEST(Peoplegen, TemplateStandsEachPersonsFeetJustAboveItsFloor) {
    // Neither person is marked as upstairs, so both are written as direct children, even the one
    // on the upper floor.
    std::vector<Person> people = {{-3, kGround, false, true, false},
                                  {5, kFloor, false, false, true}};
    auto t = nlohmann::json::parse(CrowdTemplate("HumanInMap3", "Human/Human", people, 2.3));
    EXPECT_EQ(t["name"], "HumanInMap3");
    EXPECT_FALSE(t.contains("position"));
    ASSERT_EQ(t["children"].size(), 2u);
    const auto& second = t["children"][1];
    EXPECT_EQ(second["base"], "Human/Human");
    EXPECT_EQ(second["name"], "Human2");
    // The written height is the floor plus the 2.3 passed in plus a small gap: -23 + 2.3 + 0.03 =
    // -20.67. The tolerance leaves room for rounding to hundredths.
    EXPECT_NEAR(second["position"][1].get<double>() - 2.3 - kFloor, 0.03, 0.006);
    EXPECT_EQ(second["components"][0]["type"], "HumanControl");
    EXPECT_EQ(second["components"][0]["dontWalk"], false);
    EXPECT_EQ(second["components"][0]["flipInStart"], true);
}

// Upstairs, the people of one stretch share a cage whose wall stands just past where they may
// stand and sinks into their floor; every seat is a seated person at the foot of its chair,
// and every driver a vehicle of its kind that drives by itself.
TEST(Peoplegen, PeopleUpstairsShareACageAStretchSeatsSitAtTheirChairsAndDriversDrive) {
    std::vector<Stretch> stretches = {{kGround, -100, 100, true, true},
                                      {kFloor, 0, 8, false, true},
                                      {kFloor + 4.3, 2, 3, false, false}};
    // The last number is the index of the person's stretch in the list above. It decides who
    // shares a cage: two people on stretch 1, one on stretch 2.
    std::vector<Person> people = {{-3, kGround, false, false, false, 0},
                                  {2, kFloor, true, false, false, 1},
                                  {6, kFloor, true, true, false, 1},
                                  {2.5, kFloor + 4.3, true, true, false, 2}};
    CrowdExtras extras{stretches, {{12, kGround, -1}}, {{"Blocks/PoliceCar", 110, -26.3}}, {}};
    // The expected wall is computed from the cage shape in use, so changing its default measures
    // does not break the test.
    const CageShape& cage = extras.cage;
    auto t = nlohmann::json::parse(CrowdTemplate("HumanInMap3", "Human/Human", people, 2.3, extras));
    // The children come in a fixed order: free people, cages, seats, drivers. The indices below
    // rely on it.
    ASSERT_EQ(t["children"].size(), 5u) << "one free, two cages, one seat, one driver";
    EXPECT_EQ(t["children"][0]["base"], "Human/Human");

    const auto& first = t["children"][1];
    EXPECT_EQ(first["base"], "Human/HumanCage");
    // A cage sits at the middle of its stretch, (0 + 8) / 2 = 4, and at floor height.
    EXPECT_DOUBLE_EQ(first["position"][0].get<double>(), 4);
    EXPECT_DOUBLE_EQ(first["position"][1].get<double>(), kFloor);
    const auto& wall = first["children"][0];
    EXPECT_EQ(wall["name"], "wallOfCage");
    const auto& points = wall["components"][0]["points"];
    // Wall points are relative to the cage: the stretch's left end at 0 becomes -4, and the side
    // room moves the wall further out.
    EXPECT_NEAR(points[1][0].get<double>(), -4 - cage.sideRoom, 0.006);
    EXPECT_NEAR(points[1][1].get<double>(), -cage.floorSink, 1e-9);
    EXPECT_NEAR(points[3][1].get<double>(), cage.wallHeight, 1e-9);
    const auto& held = first["children"][1];
    EXPECT_EQ(held["name"], "HumanHolder");
    ASSERT_EQ(held["children"].size(), 2u);
    // The person at x 2 is held by a cage at x 4, which gives -2.
    EXPECT_NEAR(held["children"][0]["position"][0].get<double>(), -2, 1e-9) << "from the cage";
    // The cage already stands at floor height, so the floor must not be added again; only 2.3 and
    // the small gap remain.
    EXPECT_NEAR(held["children"][1]["position"][1].get<double>() - 2.3, 0.03, 0.006);
    EXPECT_EQ(t["children"][2]["children"][1]["children"].size(), 1u) << "the landing's own";

    const auto& seat = t["children"][3];
    EXPECT_EQ(seat["base"], "Human/HumanInChair");
    EXPECT_DOUBLE_EQ(seat["position"][0].get<double>(), 12);
    // A seat is written at the chair's own height, without the 2.3 that standing people get.
    EXPECT_DOUBLE_EQ(seat["position"][1].get<double>(), kGround);
    EXPECT_EQ(seat["scale"][0], -1) << "facing the way its chair does";

    const auto& driver = t["children"][4];
    EXPECT_EQ(driver["base"], "Blocks/PoliceCar");
    EXPECT_DOUBLE_EQ(driver["position"][0].get<double>(), 110);
    EXPECT_EQ(driver["components"][0]["type"], "VehicleControl");
    // The vehicle is set moving through a component override on top of its base.
    EXPECT_EQ(driver["components"][0]["isMove"], true);
}
