/*
 * Plans who stands where on a map's free floor and writes that crowd out as JSON text. PlanCrowd
 * turns stretches into candidate spots, shuffles them, takes as many as the total floor length
 * calls for and gives each person a stance. CrowdTemplate turns those people, the seats and the
 * drivers into child objects, with one cage per upstairs stretch. The two are tied by
 * Person::stretch, an index, so CrowdTemplate needs the same stretches in the same order. One
 * seeded Draw supplies all the chance, so the number and order of draws is part of the result.
 */
#include "Crowd.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

namespace peoplegen {
namespace {

// Feet stand this far above the floor, less than the physics keeps between resting bodies.
constexpr double kDrop = 0.03;

// mt19937's numbers are the same everywhere; the standard distributions are not.
class Draw {
public:
    explicit Draw(uint32_t seed) : engine_(seed) {}
    double Uniform() { return engine_() / 4294967296.0; }
    // Uniform stays below 1, so the index stays below n; n must be at least 1 for the result to be
    // a valid index.
    size_t Below(size_t n) { return static_cast<size_t>(Uniform() * static_cast<double>(n)); }

private:
    std::mt19937 engine_;
};

double Round(double v) {
    // Adding 0.0 turns a negative zero into plain zero: -0.004 rounds to -0.0 and would otherwise
    // be written with its sign.
    return std::round(v * 100) / 100 + 0.0;
}

}  // namespace

std::vector<Person> PlanCrowd(const std::vector<Stretch>& stretches, const CrowdRules& rules,
                              uint32_t seed) {
    Draw draw(seed);
    struct Spot {
        size_t stretch;
        double x;
    };
    std::vector<Spot> upstairs, street;
    double floor = 0;
    for (size_t i = 0; i < stretches.size(); ++i) {
        const Stretch& s = stretches[i];
        floor += s.x1 - s.x0;
        // The first spot lies at a random offset, the rest follow at the spacing, which must be
        // above zero for the loop to end. On a stretch from 0 to 3 with spacing 1.4 and a draw of
        // 0.5, the spots are 0.7 and 2.1. Capping the offset at the length gives even a short
        // stretch one spot.
        for (double x = s.x0 + draw.Uniform() * std::min(rules.spacing, s.x1 - s.x0); x <= s.x1;
             x += rules.spacing)
            (s.street ? street : upstairs).push_back({i, x});
    }
    for (auto* spots : {&upstairs, &street})
        for (size_t i = spots->size(); i > 1; --i)
            std::swap((*spots)[i - 1], (*spots)[draw.Below(i)]);

    // 50 of floor at 4 per person gives 12.5, rounded to 13. This is only a target: with fewer
    // spots than that, the crowd is smaller, even below `fewest`.
    int wanted = std::clamp(static_cast<int>(std::lround(floor / rules.floorPerPerson)),
                            rules.fewest, rules.most);
    // Spots on a stretch lie the spacing apart already.
    std::vector<Spot> chosen;
    // `until` is the size the whole crowd may reach, not how many to add. Spots already taken are
    // skipped, which lets the same list be offered twice; exact comparison works because the
    // entries are copies.
    auto take = [&](const std::vector<Spot>& spots, int until) {
        for (const Spot& spot : spots) {
            if (static_cast<int>(chosen.size()) >= until) return;
            if (std::none_of(chosen.begin(), chosen.end(), [&](const Spot& c) {
                    return c.stretch == spot.stretch && c.x == spot.x;
                }))
                chosen.push_back(spot);
        }
    };
    // With 10 wanted and a share of 0.3, up to 3 go upstairs, the street fills up to 10, and the
    // second upstairs pass covers what the street had no spots for.
    take(upstairs, static_cast<int>(std::lround(wanted * rules.upstairsShare)));
    take(street, wanted);
    take(upstairs, wanted);
    std::sort(chosen.begin(), chosen.end(), [&](const Spot& a, const Spot& b) {
        return stretches[a.stretch].y < stretches[b.stretch].y ||
               (stretches[a.stretch].y == stretches[b.stretch].y && a.x < b.x);
    });

    std::vector<Person> people;
    for (const Spot& spot : chosen) {
        const Stretch& s = stretches[spot.stretch];
        // The draw stands before the test of `roomy`, so that it is made for every person; the
        // other way round, a short stretch would shift all later draws.
        bool still = draw.Uniform() < rules.dontWalkShare || !s.roomy;
        bool flip = draw.Uniform() < rules.flipShare;
        // A walker sets off left, or right when turned; the wall ray sees no furniture, so
        // one that sets off towards a nearby cupboard would push against it for good.
        if (!still && !flip && spot.x - s.x0 < rules.walkOff) flip = true;
        // On a stretch from 0 to 10 with walkOff 3, a walker at 2 is turned right by the check
        // above, and one at 8 is turned back left here. Where both ends are too near, this later
        // check wins.
        if (!still && flip && s.x1 - spot.x < rules.walkOff) flip = false;
        people.push_back({Round(spot.x), s.y, !s.street, still, flip, int(spot.stretch)});
    }
    if (people.size() >= 2) {
        auto none = [&](bool Person::*flag) {
            return std::none_of(people.begin(), people.end(),
                                [&](const Person& p) { return p.*flag; });
        };
        // This comes before the check for someone turned, which looks for a person standing still
        // to turn.
        if (none(&Person::dontWalk)) people[draw.Below(people.size())].dontWalk = true;
        // Turning one who stands still sends no walker the wrong way.
        if (none(&Person::flipInStart)) {
            auto still = std::find_if(people.begin(), people.end(),
                                      [](const Person& p) { return p.dontWalk; });
            (still != people.end() ? *still : people[draw.Below(people.size())]).flipInStart = true;
        }
    }
    return people;
}

std::string CrowdTemplate(const std::string& name, const std::string& base,
                          const std::vector<Person>& people, double feetBelowRoot,
                          const CrowdExtras& extras) {
    const std::vector<Stretch>& stretches = extras.stretches;
    const CageShape& cage = extras.cage;
    int humans = 0;
    // `atX` and `atY` are relative to the parent: the map for free people, the cage for caged
    // ones. The number in the name runs on through both.
    auto human = [&](const Person& p, double atX, double atY) {
        return nlohmann::ordered_json{
            {"base", base},
            {"name", "Human" + std::to_string(++humans)},
            {"position", {Round(atX), Round(atY + kDrop + feetBelowRoot), 0}},
            {"components",
             {{{"type", "HumanControl"},
               {"dontWalk", p.dontWalk},
               {"flipInStart", p.flipInStart}}}}};
    };
    std::vector<nlohmann::ordered_json> children;
    // For each stretch, the index of its cage in `children`, or -1 until its first person arrives.
    // An index stays good when `children` grows, where a pointer would not.
    std::vector<int> cageOf(stretches.size(), -1);
    for (const Person& p : people) {
        const bool caged = p.upstairs && p.stretch >= 0 && p.stretch < int(stretches.size());
        if (!caged) {
            children.push_back(human(p, p.x, p.floorY));
            continue;
        }
        int& index = cageOf[p.stretch];
        if (index < 0) {
            const Stretch& s = stretches[p.stretch];
            // A stretch from 2 to 8 with sideRoom 0.35 gives centre 5 and half 3.35, so the walls
            // stand at 1.65 and 8.35.
            const double half = (s.x1 - s.x0) / 2 + cage.sideRoom, centre = (s.x0 + s.x1) / 2;
            const double h = Round(half), top = cage.wallHeight, sink = -cage.floorSink;
            // The cage is numbered by its place among all children, so after three free people the
            // first one is HumanCage4.
            index = int(children.size());
            children.push_back(
                {{"base", "Human/HumanCage"},
                 {"name", "HumanCage" + std::to_string(index + 1)},
                 {"position", {Round(centre), Round(s.y), 0}},
                 {"children",
                  {{{"name", "wallOfCage"},
                    {"components",
                     {{{"type", "EdgeCollider2D"},
                       {"points", {{-h, top}, {-h, sink}, {h, sink}, {h, top}}}}}}},
                   {{"name", "HumanHolder"}, {"children", nlohmann::ordered_json::array()}}}}});
        }
        nlohmann::ordered_json& cageJson = children[index];
        // The centre is read back as written, already rounded, so that cage position plus offset
        // gives the person's planned x to within the offset's own rounding.
        const double centre = cageJson["position"][0].get<double>();
        // HumanHolder is found by position, so it must stay the second child of the cage built
        // above.
        cageJson["children"][1]["children"].push_back(human(p, p.x - centre, 0));
    }
    for (size_t i = 0; i < extras.seats.size(); ++i) {
        const Seat& seat = extras.seats[i];
        children.push_back({{"base", "Human/HumanInChair"},
                            {"name", "HumanInChair" + std::to_string(i + 1)},
                            {"position", {Round(seat.x), Round(seat.floorY), 0}},
                            {"scale", {seat.facing, 1, 1}}});
    }
    for (size_t i = 0; i < extras.drivers.size(); ++i) {
        const Driver& d = extras.drivers[i];
        children.push_back({{"base", d.base},
                            {"name", "MovingVehicle" + std::to_string(i + 1)},
                            {"position", {Round(d.x), Round(d.y), 0}},
                            {"components", {{{"type", "VehicleControl"}, {"isMove", true}}}}});
    }

    std::string text = "{\"name\": \"" + name + "\", \"children\": [";
    // dump() without an indent puts each child on a single line; the comma goes before each child
    // but the first, so none trails.
    for (size_t i = 0; i < children.size(); ++i)
        text += (i == 0 ? "\n  " : ",\n  ") + children[i].dump();
    return text + "\n]}\n";
}

}  // namespace peoplegen
