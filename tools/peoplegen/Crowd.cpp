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
    size_t Below(size_t n) { return static_cast<size_t>(Uniform() * static_cast<double>(n)); }

private:
    std::mt19937 engine_;
};

double Round(double v) {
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
        for (double x = s.x0 + draw.Uniform() * std::min(rules.spacing, s.x1 - s.x0); x <= s.x1;
             x += rules.spacing)
            (s.street ? street : upstairs).push_back({i, x});
    }
    for (auto* spots : {&upstairs, &street})
        for (size_t i = spots->size(); i > 1; --i)
            std::swap((*spots)[i - 1], (*spots)[draw.Below(i)]);

    int wanted = std::clamp(static_cast<int>(std::lround(floor / rules.floorPerPerson)),
                            rules.fewest, rules.most);
    // Spots on a stretch lie the spacing apart already.
    std::vector<Spot> chosen;
    auto take = [&](const std::vector<Spot>& spots, int until) {
        for (const Spot& spot : spots) {
            if (static_cast<int>(chosen.size()) >= until) return;
            if (std::none_of(chosen.begin(), chosen.end(), [&](const Spot& c) {
                    return c.stretch == spot.stretch && c.x == spot.x;
                }))
                chosen.push_back(spot);
        }
    };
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
        bool still = draw.Uniform() < rules.dontWalkShare || !s.roomy;
        bool flip = draw.Uniform() < rules.flipShare;
        // A walker sets off left, or right when turned; the wall ray sees no furniture, so
        // one that sets off towards a nearby cupboard would push against it for good.
        if (!still && !flip && spot.x - s.x0 < rules.walkOff) flip = true;
        if (!still && flip && s.x1 - spot.x < rules.walkOff) flip = false;
        people.push_back({Round(spot.x), s.y, !s.street, still, flip});
    }
    if (people.size() >= 2) {
        auto none = [&](bool Person::*flag) {
            return std::none_of(people.begin(), people.end(),
                                [&](const Person& p) { return p.*flag; });
        };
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
                          const std::vector<Person>& people, double feetBelowRoot) {
    std::string text = "{\"name\": \"" + name + "\", \"children\": [";
    for (size_t i = 0; i < people.size(); ++i) {
        const Person& p = people[i];
        nlohmann::ordered_json child = {
            {"base", base},
            {"name", "Human" + std::to_string(i + 1)},
            {"position", {p.x, Round(p.floorY + kDrop + feetBelowRoot), 0}},
            {"components",
             {{{"type", "HumanControl"},
               {"dontWalk", p.dontWalk},
               {"flipInStart", p.flipInStart}}}}};
        text += (i == 0 ? "\n  " : ",\n  ") + child.dump();
    }
    return text + "\n]}\n";
}

}  // namespace peoplegen
